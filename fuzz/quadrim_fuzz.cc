// quadrim's work on one line: read, rebuild and count the largest squares
// that touch no side, checked against a count of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/rim.h"
#include "shared/tiling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::RimLineWork work;
  if (!quad::findLargestOffRim(line, work).empty()) {
    if (work.offRim != 0) std::abort();
    return 0;
  }
  const quad::BouwkampCode& code = work.line.code;
  if (code.size() < 2) std::abort();
  if (code.size() <= 3) {
    if (work.offRim != 0) std::abort();
    return 0;
  }
  const std::int32_t largest = *std::max_element(code.begin() + 3, code.end());
  if (work.largestSize != largest) std::abort();
  std::size_t offRim = 0;
  for (const quad::PlacedSquare& s : work.line.tiling.squares) {
    const bool onSide = s.left == 0 || s.top == 0 || s.right == code[1] || s.bottom == code[2];
    if (s.size == largest && !onSide) ++offRim;
  }
  if (offRim != work.offRim) std::abort();
  return 0;
}
