// Sub-tilings: the regions of a tiling that are exact unions of its squares.
//
// A squared rectangle or squared square is compound when a rectangle or
// square smaller than the whole is itself tiled by two or more of its
// squares, and simple otherwise. The count takes every ordered pair (i, m) of
// squares, i = m included, as a candidate region R: from the top-left corner
// of square i to the bottom-right corner of square m. R counts when
//   - it is not empty (right(m) > left(i) and bottom(m) > top(i)),
//   - a square has its bottom-left corner at R's bottom-left corner and a
//     square its top-right corner at R's top-right corner, and
//   - each side of R is covered by edges lying on that side's line: its left
//     side by left edges, its right side by right edges, its top side by top
//     edges, its bottom side by bottom edges.
// Square regions add to the square count, the others to the rectangle count.
// For a true tiling these are exactly the regions that are unions of its
// squares, each met once; every square is one and the whole is one. For any
// other code the same rules give the counts, pair by pair, so squares sharing
// a corner are counted once for each pair. A square of size 0 or less covers
// no side but can hold a corner.
#ifndef QUAD_ANALYSIS_SUB_TILING_H_
#define QUAD_ANALYSIS_SUB_TILING_H_

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The regions found by countSubTilings. 64-bit: a line of n squares can
// have n * n of them.
struct SubTilingCounts {
  std::int64_t squareCount = 0;     // s: square regions, the single squares included
  std::int64_t rectangleCount = 0;  // r: regions that are not square
};

// The work storage of countSubTilings and sieveCodeLine, kept from tiling to
// tiling: the squares' edges merged line by line, the chains of squares that
// touch in a true tiling, and the rows of squares of one. Its size follows
// the number of squares only, never their coordinates. Its parts are the
// count's own (analysis/sub_tiling_internal.h).
class SideCoverage {
 public:
  SideCoverage();
  ~SideCoverage();
  SideCoverage(const SideCoverage&) = delete;
  SideCoverage& operator=(const SideCoverage&) = delete;

  // The storage itself, which only the count and the tests of its line
  // index look into.
  struct Parts;
  Parts& parts() { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

// Counts the regions of `tiling` that are unions of its squares (see the top
// of this file), using `coverage` for its work: a true tiling is counted
// along the chains of touching squares, any other code through the line
// index. Memory follows the number n of squares, time that and the number
// of regions found (at worst about n * n * log n); neither depends on the
// sizes. With `stopAbove`, the count may stop as soon as one of its counts
// exceeds the one given there; it then holds that count, too high, and the
// other as far as it got.
inline constexpr SubTilingCounts kCountAll = {std::numeric_limits<std::int64_t>::max(),
                                              std::numeric_limits<std::int64_t>::max()};
SubTilingCounts countSubTilings(const Tiling& tiling, SideCoverage& coverage,
                                const SubTilingCounts& stopAbove = kCountAll);

// Simple or compound.
enum class TilingKind { kSimple, kCompound };

// Simple when s = order and r = 1 (a squared rectangle) or s = order + 1 and
// r = 0 (a squared square); compound otherwise. `order` is the order token as
// parsed, so a wrong order makes a simple tiling compound.
TilingKind classifyCode(std::int32_t order, const SubTilingCounts& counts);

// True when every square of `tiling` lies within the rectangle of `code`'s
// header: no edge left of 0, above 0, right of the width or below the height.
// A code with squares and a width or height below 1 is outside.
bool squaresInsideRectangle(const BouwkampCode& code, const Tiling& tiling);

// One code line's work for quadsieve and its finding, reused from line to line.
struct SieveWork {
  CodeLineWork line;
  SideCoverage coverage;
  TilingKind kind = TilingKind::kSimple;  // what the line used last is
};

// Reads one code line (Bouwkamp code or tablecode, with or without a title)
// and decides whether its tiling is simple or compound, setting work.kind.
// Skips a line of fewer than three numbers, with sizes beyond 32 bits or with
// squares outside the rectangle. A line of exactly three numbers holds no
// squares, so s = r = 0: compound, but simple with an order token of -1.
SkipReason sieveCodeLine(std::string_view line, SieveWork& work);

}  // namespace quad

#endif  // QUAD_ANALYSIS_SUB_TILING_H_
