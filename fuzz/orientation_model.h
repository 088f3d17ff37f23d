// A plain model of the eight orientation codes for the fuzz targets of
// quadnorm and quadorbit: every square's two reading edges, sign-flipped
// where an orientation reads them descending, sorted stably, so that squares
// sharing both stay in code order.
#ifndef QUAD_FUZZ_ORIENTATION_MODEL_H_
#define QUAD_FUZZ_ORIENTATION_MODEL_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad::fuzz {

// The code that orientation `r` (1 to 8) reads from `code` rebuilt as `tiling`.
inline BouwkampCode orientationByModel(int r, const BouwkampCode& code, const Tiling& tiling) {
  std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> keys;
  for (std::size_t i = 0; i < tiling.squares.size(); ++i) {
    const PlacedSquare& s = tiling.squares[i];
    const std::int64_t top = s.top, left = s.left, right = s.right, bottom = s.bottom;
    // Outer edge, then inner edge, each ascending or negated for descending.
    const std::array<std::pair<std::int64_t, std::int64_t>, 8> edges = {{
        {top, left},
        {top, -right},
        {-bottom, -right},
        {-bottom, left},
        {left, top},
        {-right, top},
        {-right, -bottom},
        {left, -bottom},
    }};
    keys.emplace_back(edges[r - 1].first, edges[r - 1].second, i);
  }
  std::sort(keys.begin(), keys.end());
  BouwkampCode listed = {code[0], r <= 4 ? code[1] : code[2], r <= 4 ? code[2] : code[1]};
  for (const auto& key : keys) listed.push_back(tiling.squares[std::get<2>(key)].size);
  return listed;
}

}  // namespace quad::fuzz

#endif  // QUAD_FUZZ_ORIENTATION_MODEL_H_
