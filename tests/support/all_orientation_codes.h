// All eight orientation codes of one tiling at once, and the orbit block they
// make: for the tests, which compare the programs' work on one orientation at
// a time, or on a block written in parts, with them.
#ifndef QUAD_TESTS_SUPPORT_ALL_ORIENTATION_CODES_H_
#define QUAD_TESTS_SUPPORT_ALL_ORIENTATION_CODES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "orientation/orientation.h"
#include "shared/code_line.h"
#include "shared/tablecode_line.h"
#include "shared/tiling.h"

namespace quad::testing {

// Replaces `codes` by the eight orientation codes of `code` (at least three
// numbers) rebuilt as `tiling`: the squares, taken as placed anyhow, in the
// reading orders `lister` gives for orientations 1 to 8 after one
// startReading. Every code has as many entries as `code`.
inline void orientationCodes(OrientationLister& lister, const BouwkampCode& code,
                             const Tiling& tiling, OrientationCodes& codes) {
  const std::vector<PlacedSquare>& squares = tiling.squares;
  lister.startReading(squares);
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    // Orientations 5 to 8 read the height first.
    const bool transposed = r > 4;
    BouwkampCode& listed = codes[r - 1];
    listed = {code[0], transposed ? code[2] : code[1], transposed ? code[1] : code[2]};
    for (std::uint32_t index : lister.readingOrder(r)) listed.push_back(squares[index].size);
  }
}

// Appends the orbit block of `codes` to `out`: their TablecodeLines in order,
// then an empty line.
inline void writeOrbitBlock(const OrientationCodes& codes, std::string& out) {
  for (const BouwkampCode& code : codes) writeTablecode(code, out);
  out.push_back('\n');
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_ALL_ORIENTATION_CODES_H_
