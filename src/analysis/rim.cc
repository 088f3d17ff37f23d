#include "analysis/rim.h"

#include <algorithm>

namespace quad {

std::int32_t largestSize(const BouwkampCode& code) {
  return *std::max_element(code.begin() + 3, code.end());
}

bool touchesSide(const PlacedSquare& square, std::int32_t width, std::int32_t height) {
  return square.top == 0 || square.left == 0 || square.bottom == height || square.right == width;
}

SkipReason findLargestOffRim(std::string_view line, RimLineWork& work) {
  work.largestSize = 0;
  work.offRim = 0;
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 2, work.line);
  const BouwkampCode& code = work.line.code;
  if (!skip.empty() || code.size() <= 3) return skip;
  work.largestSize = largestSize(code);
  for (const PlacedSquare& square : work.line.tiling.squares) {
    if (square.size == work.largestSize && !touchesSide(square, code[1], code[2])) ++work.offRim;
  }
  return skip;
}

}  // namespace quad
