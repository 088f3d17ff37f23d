#include "analysis/cross.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

TEST(FindCross, WorkedLines) {
  struct Case {
    const char* line;
    std::string_view skipReason;
    bool crossed;
  };
  const Case cases[] = {
      {"4 2 2 1 1 1 1", {}, true},
      {"4 2 2 (1,1)(1,1) * a title", {}, true},
      // a 4 square framed by twenty unit squares: crosses at its corners
      {"21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1", {}, true},
      {"9 33 32 18 15 7 8 14 4 10 1 9", {}, false},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33", {}, false},
      // three corners at each end of the cut: two squares and the enclosing one
      {"2 2 4 2 2", {}, false},
      {"8 2 4 1 1 1 1 1 1 1 1", {}, true},
      // a 6 x 4 rectangle of a row of two, a row of one and a 2 square
      {"4 5 3 3 2 1 1", {}, false},
      {"4 2", {}, false},
      {"4 2 2", {}, false},
      {"4", skip_reason::kFewerThanTwo, false},
      {"  * title", skip_reason::kFewerThanTwo, false},
      {"2 9 9 2000000000 2000000000", skip_reason::kBeyond32Bits, false},
  };
  CrossLineWork work;
  for (const Case& c : cases) {
    EXPECT_EQ(findCross(c.line, work), c.skipReason) << c.line;
    EXPECT_EQ(work.crossed, c.crossed) << c.line;
  }
}

// A point of more than four corners is no cross: squares that are no tiling
// can pile their corners onto one point.
TEST(CrossFinder, CountsExactlyFourCorners) {
  CrossFinder finder;
  Tiling tiling;
  const PlacedSquare enclosing = {10, 0, 0, 10, 10, false, false};
  const PlacedSquare a = {1, 1, 1, 2, 2, false, false};
  tiling.squares = {a};
  EXPECT_FALSE(finder.hasCross(tiling, enclosing));
  const PlacedSquare b = {1, 2, 1, 3, 2, false, false};  // right of a
  const PlacedSquare c = {1, 1, 2, 2, 3, false, false};  // below a
  const PlacedSquare d = {1, 2, 2, 3, 3, false, false};  // below b
  tiling.squares = {a, b, c, d};
  EXPECT_TRUE(finder.hasCross(tiling, enclosing));
  tiling.squares = {a, b, c, d, d};
  EXPECT_FALSE(finder.hasCross(tiling, enclosing));
  tiling.squares = {a, b, c};
  EXPECT_FALSE(finder.hasCross(tiling, enclosing));
}

// On the unit grid: an inner grid point whose four cells belong to four
// different squares.
bool gridHasCross(const testing::ModelTiling& model) {
  const std::vector<int> owner = model.owners();
  const int w = model.width;
  for (int y = 1; y < model.height; ++y) {
    for (int x = 1; x < w; ++x) {
      const int a = owner[(y - 1) * w + x - 1];
      const int b = owner[(y - 1) * w + x];
      const int c = owner[y * w + x - 1];
      const int d = owner[y * w + x];
      if (a != b && a != c && a != d && b != c && b != d && c != d) return true;
    }
  }
  return false;
}

TEST(FindCross, AgreesWithTheUnitGridOnRandomTilings) {
  std::mt19937 rng(5);
  CrossLineWork work;
  int crossed = 0;
  const int rounds = 3000;
  for (int round = 0; round < rounds; ++round) {
    const int width = 1 + round % 17;
    const int height = 1 + (round / 17) % 13;
    testing::ModelTiling model = testing::randomTiling(rng, width, height, 1 + round % 7);
    ASSERT_EQ(findCross(model.tablecode(), work), "");
    ASSERT_EQ(work.crossed, gridHasCross(model)) << model.tablecode();
    crossed += work.crossed;
  }
  // Both answers must be well represented for the comparison to mean much.
  EXPECT_GT(crossed, rounds / 5);
  EXPECT_LT(crossed, rounds * 4 / 5);
}

}  // namespace
}  // namespace quad
