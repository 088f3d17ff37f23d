// Code lines for tests of the PostScript programs: true tilings from the
// unit-grid model, in tablecode or Bouwkamp code, with titles of every shape,
// and lines that break each limit of a catalogue's drawing (letters, signs,
// points and stars among the numbers, zeros, orders that differ from the
// count of sizes, title elements of 29 to 32 and 254 to 257 characters,
// lines that begin with "*", junk).
#ifndef QUAD_TESTS_SUPPORT_CATALOGUE_LINES_H_
#define QUAD_TESTS_SUPPORT_CATALOGUE_LINES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace quad::testing {

struct GeneratedCatalogue {
  std::string text;                // the file: every line with its newline
  std::vector<std::string> lines;  // the lines, short ones included
};

// `count` code lines, the same for the same `seed`. With `shortLines`, a
// line shorter than 2 characters stands before about one in forty of them.
GeneratedCatalogue generateCatalogue(std::uint32_t seed, int count, bool shortLines);

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_CATALOGUE_LINES_H_
