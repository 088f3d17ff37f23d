// quadnorm's work on one line: split, parse, rebuild, orient and choose.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orientation/canonical_code.h"
#include "shared/code_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::CanonicalCoder coder;
  static std::string record;
  static quad::BouwkampCode input;
  static quad::BouwkampCode written;
  if (!coder.canonicalLine(line, record).empty()) return 0;
  // The line written holds the input's order, its two sides in either order
  // and the same elements, each number followed by one blank.
  if (record.size() < 2 || record.substr(record.size() - 2) != " \n") std::abort();
  quad::parseCodeLine(quad::splitAtStar(line).codePart, quad::Separators::kBlanked, input);
  quad::parseCodeLine(record, quad::Separators::kKept, written);
  if (written.size() != input.size() || written[0] != input[0]) std::abort();
  if (std::minmax(written[1], written[2]) != std::minmax(input[1], input[2])) std::abort();
  std::sort(input.begin() + 3, input.end());
  std::sort(written.begin() + 3, written.end());
  if (!std::equal(input.begin() + 3, input.end(), written.begin() + 3)) std::abort();
  return 0;
}
