// The eight orientation codes by transforming coordinates, for the fuzz
// targets of quadnorm and quadorbit: any placed squares, overlapping or of
// side 0 or below, which no unit grid could hold. Each square's top-left
// corner in the turned or mirrored picture is worked out from its edges
// (a mirrored axis negated, so no width or height is needed, then the axes
// swapped where the picture is transposed), and the squares are listed by
// that corner, top then left, squares sharing it in code order.
#ifndef QUAD_FUZZ_COORDINATE_ORIENTATION_MODEL_H_
#define QUAD_FUZZ_COORDINATE_ORIENTATION_MODEL_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad::fuzz {

// The code that orientation `r` (1 to 8) reads from `code` rebuilt as
// `tiling`: 1 the tiling itself, 2 mirrored left to right, 3 the half turn,
// 4 mirrored top to bottom, and 5 to 8 the same four transposed after.
inline BouwkampCode orientationByModel(int r, const BouwkampCode& code, const Tiling& tiling) {
  const int mirrors = (r - 1) % 4;
  const bool leftToRight = mirrors == 1 || mirrors == 2;
  const bool topToBottom = mirrors == 2 || mirrors == 3;
  const bool transposed = r > 4;
  // (top, left, code position) of every square in the picture.
  std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> corners;
  for (std::size_t i = 0; i < tiling.squares.size(); ++i) {
    const PlacedSquare& s = tiling.squares[i];
    std::int64_t left = leftToRight ? -std::int64_t{s.right} : s.left;
    std::int64_t top = topToBottom ? -std::int64_t{s.bottom} : s.top;
    if (transposed) std::swap(left, top);
    corners.emplace_back(top, left, i);
  }
  std::sort(corners.begin(), corners.end());
  BouwkampCode listed = {code[0], transposed ? code[2] : code[1], transposed ? code[1] : code[2]};
  for (const auto& corner : corners) listed.push_back(tiling.squares[std::get<2>(corner)].size);
  return listed;
}

}  // namespace quad::fuzz

#endif  // QUAD_FUZZ_COORDINATE_ORIENTATION_MODEL_H_
