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
#include <string_view>
#include <vector>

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

// A candidate region: x from x0 to x1, y from y0 to y1 (y downward).
struct Region {
  std::int32_t x0;
  std::int32_t y0;
  std::int32_t x1;
  std::int32_t y1;
};

// The edges of one tiling's squares, merged line by line: on every vertical
// line the stretches covered by left edges and, apart, by right edges; on
// every horizontal line those covered by top edges and by bottom edges. Its
// size follows the number of squares only, never their coordinates. Reuse one
// for many tilings: it keeps its storage.
class SideCoverage {
 public:
  // Indexes the squares of `tiling`, which may be any rebuilt code.
  void index(const Tiling& tiling);

 private:
  friend bool isTiledRegion(const SideCoverage& coverage, const Region& region);
  friend SubTilingCounts countSubTilings(const Tiling& tiling, SideCoverage& coverage,
                                         const SubTilingCounts& stopAbove);

  enum Side { kLeft, kRight, kTop, kBottom, kSides };

  // One side of every square, grouped by the line it lies on (left edges by
  // their x, top edges by their y, ...). Within a line the edges are sorted
  // by their far end (bottom or right) and merged into stretches.
  class EdgeLines {
   public:
    // An edge from `from` to `to` along its line; `to` - `from` is the
    // square's size, so a square of size 0 or less has an edge that covers
    // nothing but still marks its corners.
    struct Edge {
      std::int32_t from;
      std::int32_t to;
      std::int32_t square;
    };
    // A maximal covered stretch [from, to) of one line.
    struct Stretch {
      std::int32_t from;
      std::int32_t to;
    };

    void build(const std::vector<PlacedSquare>& squares, Side side);
    // The line group of a square's edge.
    std::int32_t groupOf(std::size_t square) const { return groupOf_[square]; }
    // The group of the edges on `line`, or -1 when none lies there.
    std::int32_t findGroup(std::int32_t line) const;
    const Edge* begin(std::int32_t group) const { return edges_.data() + edgeBegin_[group]; }
    const Edge* end(std::int32_t group) const { return edges_.data() + edgeBegin_[group + 1]; }
    // The stretch of `group` covering the unit from `unit` to unit + 1, or nullptr.
    const Stretch* stretchAt(std::int32_t group, std::int64_t unit) const;
    // The stretch that holds a square's own edge (size 1 or more only).
    const Stretch& stretchOf(std::size_t square) const { return stretches_[stretchOf_[square]]; }
    // The first edge on the line of `square`'s edge that ends after `value`,
    // or the line's end.
    const Edge* firstEndingAfter(std::size_t square, std::int32_t value) const;

   private:
    struct Slot {
      std::int32_t line;
      std::int32_t group;
      std::uint32_t stamp;  // in use for this tiling when equal to stamp_
    };
    std::vector<Slot> slots_;  // open addressing: line -> group
    std::uint32_t stamp_ = 0;
    std::uint32_t shift_ = 0;
    std::vector<std::int32_t> edgeBegin_;     // per group, and one past the last
    std::vector<std::int32_t> stretchBegin_;  // per group, and one past the last
    std::vector<std::int32_t> groupOf_;       // per square
    std::vector<std::int32_t> positionOf_;    // per square: its edge in edges_
    std::vector<std::int32_t> stretchOf_;     // per square
    std::vector<std::int32_t> cursor_;
    std::vector<Edge> edges_;  // by group, each group by `to`
    std::vector<Edge> scratch_;
    std::vector<Stretch> stretches_;  // by group, each group farthest first
  };

  // The quick way for a true tiling. The squares are laid in code order onto
  // the lower outline of what is filled so far, each of them flat on it.
  // When all are, no two overlap and no gap lies above any of them, so that
  // every stretch is a chain of squares that touch end to end; each square
  // has met the squares it touches that way. A true tiling in code order is
  // always laid so, and a code that falls short of one at its end too.
  class TrueTiling {
   public:
    // False, leaving the counting to the line index, unless every square
    // has size 1 or more and lies flat on the outline, the tops never rising
    // in code order.
    bool link(const std::vector<PlacedSquare>& squares);
    // The counts of the squares that link() accepted (see countSubTilings).
    SubTilingCounts count(const std::vector<PlacedSquare>& squares,
                          const SubTilingCounts& stopAbove);

   private:
    // A piece [from, to) of the outline at depth `height`: the bottom edge of
    // square `owner`, or of the rectangle's top side (-1).
    struct Piece {
      std::int32_t from;
      std::int32_t to;
      std::int32_t height;
      std::int32_t owner;
    };
    void touch(const std::vector<PlacedSquare>& squares, std::int32_t before, std::int32_t after);

    std::vector<Piece> outline_;
    // Per square, the square touching it end to end, or -1: along its top
    // line to the right, along its left line downward, along its right line
    // upward, along its bottom line to the right.
    std::vector<std::int32_t> nextRight_, nextDown_, nextUp_, nextRightOnBottom_;
    std::vector<std::int32_t> rightLimit_, upLimit_;  // ends of the chains
  };

  EdgeLines lines_[kSides];
  TrueTiling trueTiling_;
  // Per square: how far a region can reach with its sides covered, to the
  // right (rightLimit) and down (downLimit) from the square's top-left
  // corner, to the left (leftLimit) and up (upLimit) from its bottom-right
  // corner.
  std::vector<std::int32_t> rightLimit_, downLimit_, leftLimit_, upLimit_;
};

// True when every side of `region` is covered by edges on its line, as
// indexed in `coverage` by its index(). An empty region is not tiled.
bool isTiledRegion(const SideCoverage& coverage, const Region& region);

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
