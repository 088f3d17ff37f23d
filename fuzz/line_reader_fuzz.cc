// Arbitrary bytes through the code file reader and the line splitting and
// parsing every program shares; the parse checked against converting the
// tokens one by one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/code_file.h"
#include "shared/code_line.h"
#include "support/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t shortest = data[0] % 2 == 0 ? quad::kShortestCodeLine : 8;
  // The bytes come whole, or a few at a time as from a pipe.
  const std::size_t piece = data[0] / 2 % 8;
  quad::testing::TextSource in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                               piece == 0 ? quad::testing::TextSource::kNever : piece);
  quad::CodeFileReader reader(in, shortest);
  quad::BouwkampCode code;
  static quad::BouwkampCode tokens;
  std::string blanked;
  int expectedNumber = 0;
  while (reader.next()) {
    const std::string_view line = reader.line();
    if (reader.tooLong()) std::abort();
    if (++expectedNumber != reader.lineNumber()) std::abort();
    if (line.size() < shortest || line.find('\n') != std::string_view::npos) std::abort();
    quad::CodeLine parts = quad::splitAtStar(line);
    if (parts.codePart.data() != line.data() || parts.codePart.size() > line.size()) std::abort();
    quad::parseCodeLine(parts.codePart, quad::Separators::kBlanked, code);
    // The fast parse gives what converting token by token gives.
    tokens.clear();
    quad::forEachToken(parts.codePart, quad::Separators::kBlanked,
                       [](std::string_view token) { tokens.push_back(quad::convertToken(token)); });
    if (tokens != code) std::abort();
    // Blanking the separators first must give the same numbers.
    blanked.assign(parts.codePart);
    quad::blankSeparators(blanked);
    quad::BouwkampCode again;
    quad::parseCodeLine(blanked, quad::Separators::kKept, again);
    if (again != code) std::abort();
  }
  return 0;
}
