/*
 * Counts, for one code line, the squares of the largest size that touch no side of the header's
 * rectangle. findLargestOffRim reads the line, rebuilds the squares only up to the last largest
 * one, then tests each largest placed square with touchesSide.
 */
#include "analysis/rim.h"

#include <algorithm>

#include "shared/skip_reason.h"

namespace quad {

std::int32_t largestSize(const BouwkampCode& code) {
  // Elements begin after the three header numbers (order, width, height).
  return *std::max_element(code.begin() + 3, code.end());
}

bool touchesSide(const PlacedSquare& square, std::int32_t width, std::int32_t height) {
  return square.top == 0 || square.left == 0 || square.bottom == height || square.right == width;
}

SkipReason findLargestOffRim(std::string_view line, RimLineWork& work) {
  work.largestSize = 0;
  work.offRim = 0;
  const SkipReason skip = readCodeLine(line, Separators::kBlanked, 2, work.line);
  const BouwkampCode& code = work.line.code;
  // Returning here keeps largestSize from seeing an empty element range; offRim stays 0.
  if (!skip.empty() || code.size() <= 3) return skip;
  const std::int32_t largest = largestSize(code);
  // The squares after the last one of the largest size need not be placed.
  const auto pastLastLargest = std::find(code.rbegin(), code.rend() - 3, largest).base();
  // Counts elements through the last largest one: elements 5 9 9 3 give needed 3.
  const auto needed = static_cast<std::size_t>(pastLastLargest - (code.begin() + 3));
  if (!rebuildFirstSquares(code, needed, work.line.tiling)) return skip_reason::kBeyond32Bits;
  // Set only after a successful rebuild, so a kBeyond32Bits skip leaves it 0.
  work.largestSize = largest;
  for (const PlacedSquare& square : work.line.tiling.squares) {
    if (square.size == largest && !touchesSide(square, code[1], code[2])) ++work.offRim;
  }
  return skip;
}

}  // namespace quad
