#include "analysis/cross.h"

namespace quad {

void CrossFinder::add(CornerPoint point) {
  bool added;
  std::uint32_t& count = corners_.findOrAdd(point, 0, added);
  // Points of exactly four corners so far: a fifth corner takes one away.
  ++count;
  if (count == 4) ++fours_;
  if (count == 5) --fours_;
}

bool CrossFinder::hasCross(const Tiling& tiling, const PlacedSquare& enclosing) {
  // At most half the slots in use keeps the probes short.
  corners_.startRound(2 * 4 * (tiling.squares.size() + 1));
  fours_ = 0;
  auto addCorners = [this](const PlacedSquare& square) {
    add(cornerPoint(square.top, square.left));
    add(cornerPoint(square.top, square.right));
    add(cornerPoint(square.bottom, square.left));
    add(cornerPoint(square.bottom, square.right));
  };
  for (const PlacedSquare& square : tiling.squares) addCorners(square);
  addCorners(enclosing);
  return fours_ > 0;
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
