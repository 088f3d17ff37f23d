// The parts of SideCoverage, the work storage of the sub-tiling count: the
// line index that counts any code, the chains that count a true tiling, and
// the rows that tell whether a true tiling is simple.
// Only sub_tiling.cc and the tests that check the index include this header.
#ifndef QUAD_ANALYSIS_SUB_TILING_INTERNAL_H_
#define QUAD_ANALYSIS_SUB_TILING_INTERNAL_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/sub_tiling.h"
#include "shared/stamped_table.h"
#include "shared/tiling.h"

namespace quad {

// What countSubTilings keeps from tiling to tiling. The line index: on every
// vertical line the stretches covered by left edges and, apart, by right
// edges, on every horizontal line those of top and of bottom edges, and the
// limits they set each square; and the chains of a true tiling.
struct SideCoverage::Parts {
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
    // The group of each line, the line taken as unsigned.
    StampedTable<std::uint32_t, std::int32_t> groupOfLine_;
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

  // The quick verdict for a true tiling, which the rebuild lays in code
  // order by top, then left: the squares with one top are a run in code
  // order, and a line between two rows is crossed by no square exactly where
  // the lower row's top edges cover it. Regions are then looked up by code
  // position alone.
  class TrueTilingRows {
   public:
    // True when `squares`, a true tiling of width x height, has a region of
    // two or more squares other than the whole.
    bool hasProperRegion(const std::vector<PlacedSquare>& squares, std::int32_t width,
                         std::int32_t height);

   private:
    static constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
    // The square of the row at `y` that holds the unit from x to x + 1, or
    // -1; only squares from `after` on are looked at.
    std::int32_t rowSquareHolding(const std::vector<PlacedSquare>& squares, std::int32_t after,
                                  std::int32_t y, std::int32_t x) const;
    // Where the squares of `square`'s row that touch end to end from it end.
    std::int32_t runEnd(const std::vector<PlacedSquare>& squares, std::int32_t square);
    // True when the line of `square`'s right edge is covered by right edges
    // from its top down to y.
    bool rightCoveredTo(const std::vector<PlacedSquare>& squares, std::int32_t square,
                        std::int32_t y);

    // Per square, once found, or kUnknown: runEnd(), and how far down from
    // its top its right edge's line is covered.
    std::vector<std::int32_t> runEnd_, rightDown_;
    std::vector<std::int32_t> path_;
  };

  // Indexes the squares of `tiling`, which may be any rebuilt code, into
  // lines and the limits below.
  void index(const Tiling& tiling);

  EdgeLines lines[kSides];
  TrueTiling trueTiling;
  TrueTilingRows trueTilingRows;
  // Per square: how far a region can reach with its sides covered, to the
  // right (rightLimit) and down (downLimit) from the square's top-left
  // corner, to the left (leftLimit) and up (upLimit) from its bottom-right
  // corner.
  std::vector<std::int32_t> rightLimit, downLimit, leftLimit, upLimit;
};

}  // namespace quad

#endif  // QUAD_ANALYSIS_SUB_TILING_INTERNAL_H_
