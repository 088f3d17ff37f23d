#include "analysis/cross.h"

#include <algorithm>

namespace quad {

bool CrossFinder::hasCross(const Tiling& tiling, const PlacedSquare& enclosing) {
  // The corners sorted, so that the corners at one point stand together:
  // 8 bytes a corner, where a table of counts would need several times that.
  const std::size_t count = 4 * (tiling.squares.size() + 1);
  if (corners_.capacity() < count) {
    corners_ = {};
    corners_.reserve(count);
  }
  corners_.clear();
  auto addCorners = [this](const PlacedSquare& square) {
    corners_.push_back(cornerPoint(square.top, square.left));
    corners_.push_back(cornerPoint(square.top, square.right));
    corners_.push_back(cornerPoint(square.bottom, square.left));
    corners_.push_back(cornerPoint(square.bottom, square.right));
  };
  for (const PlacedSquare& square : tiling.squares) addCorners(square);
  addCorners(enclosing);
  std::sort(corners_.begin(), corners_.end());
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && corners_[j] == corners_[i]) ++j;
    if (j - i == 4) return true;
    i = j;
  }
  return false;
}

SkipReason findCross(std::string_view line, CrossLineWork& work) {
  work.crossed = false;
  RebuildFindings findings;
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 2, work.line, &findings);
  // Order and width alone: not even the enclosing square's corners are counted.
  if (!skip.empty() || work.line.code.size() < 3) return skip;
  // In a true tiling a point on the rim is a corner of at most three of the
  // squares and the enclosing one, so the rebuild's finding is the answer;
  // for any other code the corners are counted.
  work.crossed = findings.tilesRectangle
                     ? findings.fourSquaresMeet
                     : work.finder.hasCross(work.line.tiling, enclosingSquare(work.line.code));
  return skip;
}

}  // namespace quad
