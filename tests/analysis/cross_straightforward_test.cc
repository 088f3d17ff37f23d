// CrossFinder sorts the corners of the squares and looks for a run of four;
// here it is checked against a count taken point by point: every grid point
// of the squares' span, every square asked how many of its corners lie there.
// Over random squares (most of them no tiling, sizes 0 and below among them)
// and over true tilings of the unit-grid model.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "analysis/cross.h"
#include "gtest/gtest.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

// The corners of `square` at (y, x): one for each of its horizontal edges on
// y times one for each of its vertical edges on x, so a square of side 0 has
// all four at one point.
int cornersAt(const PlacedSquare& square, std::int64_t y, std::int64_t x) {
  return ((square.top == y) + (square.bottom == y)) * ((square.left == x) + (square.right == x));
}

// True when some grid point is the corner of exactly four of `squares`, each
// point from the least to the greatest edge on both axes tried in turn.
bool fourCornersMeet(const std::vector<PlacedSquare>& squares) {
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  std::int64_t most = std::numeric_limits<std::int64_t>::min();
  for (const PlacedSquare& s : squares) {
    least = std::min<std::int64_t>({least, s.left, s.top, s.right, s.bottom});
    most = std::max<std::int64_t>({most, s.left, s.top, s.right, s.bottom});
  }
  for (std::int64_t y = least; y <= most; ++y) {
    for (std::int64_t x = least; x <= most; ++x) {
      int corners = 0;
      for (const PlacedSquare& s : squares) corners += cornersAt(s, y, x);
      if (corners == 4) return true;
    }
  }
  return false;
}

PlacedSquare placed(std::int64_t size, std::int64_t left, std::int64_t top) {
  return {static_cast<std::int32_t>(size),
          static_cast<std::int32_t>(left),
          static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(left + size),
          static_cast<std::int32_t>(top + size),
          false,
          false};
}

// The finder's answer for `tiling` and `enclosing`, checked against the count.
bool checkedCross(CrossFinder& finder, const Tiling& tiling, const PlacedSquare& enclosing) {
  std::vector<PlacedSquare> all = tiling.squares;
  all.push_back(enclosing);
  const bool expected = fourCornersMeet(all);
  EXPECT_EQ(finder.hasCross(tiling, enclosing), expected);
  return expected;
}

// Squares piled anyhow on a small patch, sizes from -2 to 3, the same patch
// also moved to either end of the 32-bit range, where corners that differ
// only far from the patch must not be taken for one.
TEST(CrossFinderStraightforward, AgreesOnRandomSquares) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> count(0, 300);
  std::uniform_int_distribution<std::int64_t> coordinate(-3, 6);
  std::uniform_int_distribution<std::int64_t> size(-2, 3);
  const std::int64_t shifts[] = {0, std::numeric_limits<std::int32_t>::min() + 5,
                                 std::numeric_limits<std::int32_t>::max() - 9};
  CrossFinder finder;  // reused, as quadmeet reuses it
  int crossed = 0;
  const int rounds = 3000;
  for (int i = 0; i < rounds; ++i) {
    const std::int64_t shift = shifts[i % 3];
    Tiling tiling;
    for (int n = count(rng) / (i % 7 == 0 ? 1 : 10); n > 0; --n) {
      const std::int64_t left = coordinate(rng);
      const std::int64_t top = coordinate(rng);
      tiling.squares.push_back(placed(size(rng), left + shift, top + shift));
    }
    SCOPED_TRACE("case " + std::to_string(i));
    crossed += checkedCross(finder, tiling, placed(4, shift, shift));
    if (::testing::Test::HasFailure()) return;
  }
  // Both answers occur often enough to matter.
  EXPECT_GT(crossed, rounds / 10);
  EXPECT_LT(crossed, rounds * 9 / 10);
}

// True tilings, with the width's square that quadmeet adds: the squares are
// placed where the model put them, no rebuild between.
TEST(CrossFinderStraightforward, AgreesOnTrueTilings) {
  std::mt19937 rng(7);
  CrossFinder finder;
  int crossed = 0;
  const int rounds = 2000;
  for (int round = 0; round < rounds; ++round) {
    const testing::ModelTiling model =
        testing::randomTiling(rng, 1 + round % 17, 1 + (round / 17) % 13, 1 + round % 5);
    Tiling tiling;
    for (const testing::ModelSquare& s : model.squares) {
      tiling.squares.push_back(placed(s.size, s.left, s.top));
    }
    SCOPED_TRACE(model.tablecode());
    crossed += checkedCross(finder, tiling, placed(model.width, 0, 0));
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(crossed, rounds / 5);
  EXPECT_LT(crossed, rounds * 4 / 5);
}

}  // namespace
}  // namespace quad
