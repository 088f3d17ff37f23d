#include "analysis/cross.h"

namespace quad {

void CrossFinder::add(CornerPoint point) {
  std::size_t i = static_cast<std::size_t>((point * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  while (true) {
    Slot& slot = slots_[i];
    if (slot.stamp != stamp_) {
      slot = {point, 1, stamp_};
      return;
    }
    if (slot.point == point) {
      // Points of exactly four corners so far: a fifth corner takes one away.
      ++slot.count;
      if (slot.count == 4) ++fours_;
      if (slot.count == 5) --fours_;
      return;
    }
    i = (i + 1) & mask_;
  }
}

bool CrossFinder::hasCross(const Tiling& tiling, const PlacedSquare& enclosing) {
  // At most half the slots in use keeps the probes short.
  const std::size_t corners = 4 * (tiling.squares.size() + 1);
  std::size_t size = 256;
  while (size < 2 * corners) size *= 2;
  if (slots_.size() < size) slots_.assign(size, Slot{0, 0, 0});
  mask_ = size - 1;
  if (++stamp_ == 0) {
    for (Slot& slot : slots_) slot.stamp = 0;
    stamp_ = 1;
  }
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
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 2, work.line);
  // Order and width alone: not even the enclosing square's corners are counted.
  work.crossed = skip.empty() && work.line.code.size() >= 3 &&
                 work.finder.hasCross(work.line.tiling, enclosingSquare(work.line.code));
  return skip;
}

}  // namespace quad
