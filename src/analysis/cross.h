// Crosses: points where four squares of a tiling meet.
//
// quadmeet selects the lines whose tiling has a cross. It collects the
// corners of every placed square and of the enclosing square (the width's
// square at the top-left corner) and looks for a point that is the corner of
// exactly four of them. In a true tiling a point on the rim is the corner of
// at most three (two squares and one corner of the enclosing square), so the
// enclosing square neither makes nor hides a cross.
#ifndef QUAD_ANALYSIS_CROSS_H_
#define QUAD_ANALYSIS_CROSS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// A corner of a placed square, (y, x): y a top or bottom edge, x a left or
// right edge, packed into one number whose order is that of y, then x.
using CornerPoint = std::uint64_t;

constexpr CornerPoint cornerPoint(std::int32_t y, std::int32_t x) {
  // Flipping the sign bit makes the unsigned order of a 32-bit value its signed order.
  return std::uint64_t{static_cast<std::uint32_t>(y) ^ 0x80000000u} << 32 |
         (static_cast<std::uint32_t>(x) ^ 0x80000000u);
}

// Looks for crosses, keeping its corner list from call to call.
class CrossFinder {
 public:
  // True when some point is the corner of exactly four of the squares of
  // `tiling` and `enclosing`; a point of 1, 2, 3, 5 or more corners is none.
  // Nothing checks that the squares tile anything. O(n): the corners are
  // counted in a hash table.
  bool hasCross(const Tiling& tiling, const PlacedSquare& enclosing);

 private:
  struct Slot {
    CornerPoint point;
    std::uint32_t count;
    std::uint32_t stamp;  // the call that filled the slot; other slots are empty
  };
  void add(CornerPoint point);

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::uint32_t stamp_ = 0;
  std::size_t fours_ = 0;  // points of this call with exactly four corners
};

// The storage and the finding of findCross, reused from line to line.
struct CrossLineWork {
  CodeLineWork line;
  CrossFinder finder;
  bool crossed = false;  // whether the tiling of the line used last has a cross
};

// Reads one input line (brackets and commas count as blanks, the title is
// dropped), rebuilds its tiling and looks for a cross, setting work.crossed.
// A line of fewer than two numbers, or whose squares leave 32 bits, is
// skipped; a line of order and width only has no cross.
SkipReason findCross(std::string_view line, CrossLineWork& work);

}  // namespace quad

#endif  // QUAD_ANALYSIS_CROSS_H_
