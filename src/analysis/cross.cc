#include "analysis/cross.h"

#include <algorithm>

namespace quad {
namespace {

void addCorners(const PlacedSquare& square, std::vector<CornerPoint>& corners) {
  corners.push_back(cornerPoint(square.top, square.left));
  corners.push_back(cornerPoint(square.top, square.right));
  corners.push_back(cornerPoint(square.bottom, square.left));
  corners.push_back(cornerPoint(square.bottom, square.right));
}

}  // namespace

bool CrossFinder::hasCross(const Tiling& tiling, const PlacedSquare& enclosing) {
  corners_.clear();
  for (const PlacedSquare& square : tiling.squares) addCorners(square, corners_);
  addCorners(enclosing, corners_);
  std::sort(corners_.begin(), corners_.end());
  for (std::size_t begin = 0; begin < corners_.size();) {
    std::size_t end = begin + 1;
    while (end < corners_.size() && corners_[end] == corners_[begin]) ++end;
    if (end - begin == 4) return true;
    begin = end;
  }
  return false;
}

CrossResult findCross(std::string_view line, CrossLineWork& work) {
  std::string_view skip = readTilingLine(line, Separators::kBlanked, 2, work.line);
  if (!skip.empty()) return {skip, false};
  // Order and width alone: not even the enclosing square's corners are counted.
  if (work.line.code.size() < 3) return {{}, false};
  const bool crossed = work.finder.hasCross(work.line.tiling, enclosingSquare(work.line.code));
  return {{}, crossed};
}

}  // namespace quad
