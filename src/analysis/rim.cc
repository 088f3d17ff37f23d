#include "analysis/rim.h"

#include <algorithm>

#include "shared/console.h"

namespace quad {

std::int32_t largestSize(const BouwkampCode& code) {
  return *std::max_element(code.begin() + 3, code.end());
}

bool touchesSide(const PlacedSquare& square, std::int32_t width, std::int32_t height) {
  return square.top == 0 || square.left == 0 || square.bottom == height || square.right == width;
}

RimResult findLargestOffRim(std::string_view line, CodeLineWork& work) {
  std::string_view skip = readCodeLine(line, Separators::kBlanked, 2, work);
  if (!skip.empty()) return {skip, 0, 0};
  const BouwkampCode& code = work.code;
  if (code.size() <= 3) return {{}, 0, 0};
  const std::int32_t largest = largestSize(code);
  // The squares after the last one of the largest size need not be placed.
  const auto pastLastLargest = std::find(code.rbegin(), code.rend() - 3, largest).base();
  const auto needed = static_cast<std::size_t>(pastLastLargest - (code.begin() + 3));
  if (!rebuildFirstSquares(code, needed, work.tiling)) {
    return {skip_reason::kBeyond32Bits, 0, 0};
  }
  std::size_t offRim = 0;
  for (const PlacedSquare& square : work.tiling.squares) {
    if (square.size == largest && !touchesSide(square, code[1], code[2])) ++offRim;
  }
  return {{}, largest, offRim};
}

}  // namespace quad
