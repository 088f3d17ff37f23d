// True tilings with sides between 10^9 and 2^31 - 1, for the tests of the
// rebuild and of the programs: a small model tiling with every number times a
// factor (its squares' positions then times the same factor), and Euclid's
// tiling of a rectangle of any size, made with few squares.
#ifndef QUAD_TESTS_SUPPORT_SCALED_TILING_H_
#define QUAD_TESTS_SUPPORT_SCALED_TILING_H_

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "support/tiling_model.h"

namespace quad::testing {

inline constexpr std::int64_t kBillion = 1000000000;
inline constexpr std::int64_t kLargestSide = 2147483647;

// `tiling` with its sides, sizes and positions times `factor`; the products
// must fit 32 bits. Its owners() would take a cell a unit: never asked.
inline ModelTiling scaledTiling(const ModelTiling& tiling, std::int64_t factor) {
  ModelTiling scaled;
  scaled.width = static_cast<int>(tiling.width * factor);
  scaled.height = static_cast<int>(tiling.height * factor);
  for (const ModelSquare& s : tiling.squares) {
    scaled.squares.push_back({static_cast<int>(s.size * factor), static_cast<int>(s.left * factor),
                              static_cast<int>(s.top * factor)});
  }
  return scaled;
}

// A factor, picked by `rng`, that puts the longer side of `tiling` between
// `least` and `most`, both included; the range must hold a multiple of it.
inline std::int64_t factorBetween(std::mt19937& rng, const ModelTiling& tiling, std::int64_t least,
                                  std::int64_t most) {
  const std::int64_t side = std::max(tiling.width, tiling.height);
  std::uniform_int_distribution<std::int64_t> factor((least + side - 1) / side, most / side);
  return factor(rng);
}

// Euclid's tiling of `width` x `height` (both at least 1): squares of the
// shorter side along the longer one, then the same in the rectangle left over,
// in tablecode order. The squares number the sum of the quotients of Euclid's
// algorithm on the two sides.
inline ModelTiling euclidTiling(int width, int height) {
  ModelTiling tiling;
  tiling.width = width;
  tiling.height = height;
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t w = width;
  std::int64_t h = height;
  while (w > 0 && h > 0) {
    const std::int64_t side = std::min(w, h);
    for (; w >= side && h >= side; w >= h ? (left += side, w -= side) : (top += side, h -= side)) {
      tiling.squares.push_back(
          {static_cast<int>(side), static_cast<int>(left), static_cast<int>(top)});
    }
  }
  std::sort(tiling.squares.begin(), tiling.squares.end(),
            [](const ModelSquare& a, const ModelSquare& b) {
              return std::tie(a.top, a.left) < std::tie(b.top, b.left);
            });
  return tiling;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_SCALED_TILING_H_
