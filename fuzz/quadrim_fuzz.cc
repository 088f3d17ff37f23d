// quadrim's work on one line: read, rebuild and count the largest squares
// that touch no side, checked against a count of its own over every square of
// the whole rebuild (quadrim places only the squares up to the last of the
// largest size).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/rim.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::RimLineWork work;
  static quad::Tiling whole;
  const quad::SkipReason skip = quad::findLargestOffRim(line, work);
  const quad::BouwkampCode& code = work.line.code;
  // Squares beyond 32 bits anywhere in the code, placed or not, skip the line.
  const bool beyond = code.size() >= 2 && !quad::rebuildTiling(code, whole);
  if ((skip == quad::skip_reason::kBeyond32Bits) != beyond) std::abort();
  if (!skip.empty()) {
    if (work.offRim != 0) std::abort();
    return 0;
  }
  if (code.size() < 2) std::abort();
  if (code.size() <= 3) {
    if (work.offRim != 0) std::abort();
    return 0;
  }
  const std::int32_t largest = *std::max_element(code.begin() + 3, code.end());
  if (work.largestSize != largest) std::abort();
  std::size_t offRim = 0;
  for (const quad::PlacedSquare& s : whole.squares) {
    const bool onSide = s.left == 0 || s.top == 0 || s.right == code[1] || s.bottom == code[2];
    if (s.size == largest && !onSide) ++offRim;
  }
  if (offRim != work.offRim) std::abort();
  return 0;
}
