// CrossFinder counts corners in a hash table; here it is checked against the
// straightforward count (sort the corners, look for a run of exactly four)
// over random squares, true tilings or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/cross.h"

namespace quad {
namespace {

bool straightforwardHasCross(const Tiling& tiling, const PlacedSquare& enclosing) {
  std::vector<CornerPoint> corners;
  auto add = [&corners](const PlacedSquare& s) {
    corners.push_back(cornerPoint(s.top, s.left));
    corners.push_back(cornerPoint(s.top, s.right));
    corners.push_back(cornerPoint(s.bottom, s.left));
    corners.push_back(cornerPoint(s.bottom, s.right));
  };
  for (const PlacedSquare& s : tiling.squares) add(s);
  add(enclosing);
  std::sort(corners.begin(), corners.end());
  for (std::size_t begin = 0; begin < corners.size();) {
    std::size_t end = begin;
    while (end < corners.size() && corners[end] == corners[begin]) ++end;
    if (end - begin == 4) return true;
    begin = end;
  }
  return false;
}

TEST(CrossFinderStraightforward, AgreesOnRandomSquares) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> count(0, 300);
  std::uniform_int_distribution<std::int32_t> coordinate(-3, 6);
  std::uniform_int_distribution<std::int32_t> size(0, 3);
  CrossFinder finder;  // reused, as quadmeet reuses it
  int crossed = 0;
  for (int i = 0; i < 3000; ++i) {
    Tiling tiling;
    for (int n = count(rng) / (i % 7 == 0 ? 1 : 10); n > 0; --n) {
      const std::int32_t left = coordinate(rng);
      const std::int32_t top = coordinate(rng);
      const std::int32_t s = size(rng);
      tiling.squares.push_back({s, left, top, left + s, top + s, false, false});
    }
    const PlacedSquare enclosing = {4, 0, 0, 4, 4, false, false};
    const bool expected = straightforwardHasCross(tiling, enclosing);
    crossed += expected;
    ASSERT_EQ(finder.hasCross(tiling, enclosing), expected) << "case " << i;
  }
  // Both answers occur often enough to matter.
  EXPECT_GT(crossed, 300);
  EXPECT_LT(crossed, 2700);
}

}  // namespace
}  // namespace quad
