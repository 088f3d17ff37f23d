// isTiledRegion: the side test of one candidate region of the sub-tiling
// count, asked of the count's line index, so that the tests can check that
// index region by region against a plain scan of the squares.
#ifndef QUAD_TESTS_SUPPORT_TILED_REGION_H_
#define QUAD_TESTS_SUPPORT_TILED_REGION_H_

#include <cstddef>
#include <cstdint>

#include "analysis/sub_tiling.h"
#include "analysis/sub_tiling_internal.h"
#include "shared/tiling.h"

namespace quad::testing {

// A candidate region: x from x0 to x1, y from y0 to y1 (y downward).
struct Region {
  std::int32_t x0;
  std::int32_t y0;
  std::int32_t x1;
  std::int32_t y1;
};

// Indexes `tiling` in `coverage` and returns true when every side of `region`
// is covered by the edges on its line, as the index's stretches say. An
// empty region is not tiled.
inline bool isTiledRegion(const Tiling& tiling, const Region& region, SideCoverage& coverage) {
  using Parts = SideCoverage::Parts;
  Parts& parts = coverage.parts();
  parts.index(tiling);
  const auto [x0, y0, x1, y1] = region;
  if (x1 <= x0 || y1 <= y0) return false;
  // The stretch over `unit` on the line `line` of `side`: the index groups
  // edges by line, so any square with its edge there names the line's group.
  using SquareEdge = std::int32_t PlacedSquare::*;
  auto stretch = [&](Parts::Side side, SquareEdge edge, std::int32_t line, std::int64_t unit) {
    const Parts::EdgeLines& lines = parts.lines[side];
    for (std::size_t q = 0; q < tiling.squares.size(); ++q) {
      if (tiling.squares[q].*edge == line) return lines.stretchAt(lines.groupOf(q), unit);
    }
    return static_cast<const Parts::EdgeLines::Stretch*>(nullptr);
  };
  const auto* left = stretch(Parts::kLeft, &PlacedSquare::left, x0, y0);
  const auto* top = stretch(Parts::kTop, &PlacedSquare::top, y0, x0);
  const auto* right = stretch(Parts::kRight, &PlacedSquare::right, x1, std::int64_t{y1} - 1);
  const auto* bottom = stretch(Parts::kBottom, &PlacedSquare::bottom, y1, std::int64_t{x1} - 1);
  return left && left->to >= y1 && top && top->to >= x1 && right && right->from <= y0 && bottom &&
         bottom->from <= x0;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_TILED_REGION_H_
