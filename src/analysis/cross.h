// Crosses: points where four squares of a tiling meet.
//
// quadmeet selects the lines whose tiling has a cross: a point that is the
// corner of exactly four of the placed squares and the enclosing square (the
// width's square at the top-left corner). In a true tiling a point on the rim
// is the corner of at most three (two squares and one corner of the
// enclosing square), so the enclosing square neither makes nor hides a
// cross, and the rebuild itself sees where four squares meet; for any other
// code the corners are counted.
#ifndef QUAD_ANALYSIS_CROSS_H_
#define QUAD_ANALYSIS_CROSS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/skip_reason.h"
#include "shared/sort_keys.h"
#include "shared/tiling.h"

namespace quad {

// A corner of a placed square, (y, x): y a top or bottom edge, x a left or
// right edge, packed into one number whose order is that of y, then x.
using CornerPoint = std::uint64_t;

constexpr CornerPoint cornerPoint(std::int32_t y, std::int32_t x) { return pointKey(y, x); }

// Looks for crosses, keeping its corner list from call to call.
class CrossFinder {
 public:
  // True when some point is the corner of exactly four of the squares of
  // `tiling` and `enclosing`; a point of 1, 2, 3, 5 or more corners is none.
  // Nothing checks that the squares tile anything. O(n log n): the corners
  // are sorted.
  bool hasCross(const Tiling& tiling, const PlacedSquare& enclosing);

 private:
  std::vector<CornerPoint> corners_;
};

// The storage and the finding of findCross, reused from line to line.
struct CrossLineWork {
  CodeLineWork line;
  CrossFinder finder;
  bool crossed = false;  // whether the tiling of the line used last has a cross
};

// Reads one input line (brackets and commas count as blanks, the title is
// dropped), rebuilds its tiling and looks for a cross, setting work.crossed:
// the rebuild's finding for a true tiling, hasCross for any other code. A
// line of fewer than two numbers, or whose squares leave 32 bits, is skipped;
// a line of order and width only has no cross.
SkipReason findCross(std::string_view line, CrossLineWork& work);

}  // namespace quad

#endif  // QUAD_ANALYSIS_CROSS_H_
