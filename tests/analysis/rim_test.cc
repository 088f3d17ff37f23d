#include "analysis/rim.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

TEST(FindLargestOffRim, WorkedLines) {
  struct Case {
    const char* line;
    std::string_view skipReason;
    std::int32_t largest;
    std::size_t offRim;
  };
  const Case cases[] = {
      {"21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1", {}, 4, 1},
      {"21 6 6 (1,1,1,1,1,1)(1,4,1)(1)(1)(1)(1)(1)(1)(1,1,1,1,1,1) * 21 : 6", {}, 4, 1},
      {"9 33 32 18 15 7 8 14 4 10 1 9", {}, 18, 0},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33", {}, 50, 0},
      {"4 2 2 1 1 1 1", {}, 1, 0},
      // two 2 squares side by side inside a frame of unit squares
      {"18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1", {}, 2, 2},
      // one of them in the top-left corner
      {"18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1", {}, 2, 1},
      {"1 5 5 5", {}, 5, 0},
      // the sides are the header's, not the squares' extent: in a 3 x 3 grid of
      // unit squares, a bottom side at 2 puts the centre on the rim and the
      // square below it off; a bottom side at 4 puts both off
      {"9 3 3 1 1 1 1 1 1 1 1 1", {}, 1, 1},
      {"9 3 2 1 1 1 1 1 1 1 1 1", {}, 1, 1},
      {"9 3 4 1 1 1 1 1 1 1 1 1", {}, 1, 2},
      {"4 2", {}, 0, 0},
      {"3 5 5", {}, 0, 0},
      {"4", skip_reason::kFewerThanTwo, 0, 0},
      {"2 9 9 2000000000 2000000000", skip_reason::kBeyond32Bits, 0, 0},
      // The edge beyond 32 bits belongs to a square after the largest one.
      {"3 10 10 1500000000 1000000000 1000000000", skip_reason::kBeyond32Bits, 0, 0},
      {"3 10 10 -1500000000 -1000000000 -1000000000", skip_reason::kBeyond32Bits, 0, 0},
  };
  RimLineWork work;
  for (const Case& c : cases) {
    EXPECT_EQ(findLargestOffRim(c.line, work), c.skipReason) << c.line;
    EXPECT_EQ(work.offRim, c.offRim) << c.line;
    if (c.offRim != 0) {
      EXPECT_EQ(work.largestSize, c.largest) << c.line;
    }
  }
}

// On the unit grid: the squares of the largest size that own no cell of the
// outer ring.
std::size_t gridLargestOffRim(const testing::ModelTiling& model) {
  const std::vector<int> owner = model.owners();
  std::vector<bool> onRim(model.squares.size(), false);
  for (int y = 0; y < model.height; ++y) {
    for (int x = 0; x < model.width; ++x) {
      if (x == 0 || y == 0 || x == model.width - 1 || y == model.height - 1) {
        onRim[owner[y * model.width + x]] = true;
      }
    }
  }
  int largest = 0;
  for (const testing::ModelSquare& s : model.squares) largest = std::max(largest, s.size);
  std::size_t count = 0;
  for (std::size_t i = 0; i < model.squares.size(); ++i) {
    count += model.squares[i].size == largest && !onRim[i];
  }
  return count;
}

TEST(FindLargestOffRim, AgreesWithTheUnitGridOnRandomTilings) {
  std::mt19937 rng(3);
  RimLineWork work;
  int lines = 0;
  for (int round = 0; round < 3000; ++round) {
    const int width = 1 + round % 19;
    const int height = 1 + (round / 19) % 16;
    testing::ModelTiling model = testing::randomTiling(rng, width, height, 1 + round % 5);
    ASSERT_EQ(findLargestOffRim(model.tablecode(), work), "");
    const std::size_t expected = gridLargestOffRim(model);
    ASSERT_EQ(work.offRim, expected) << model.tablecode();
    lines += expected != 0;
  }
  EXPECT_GT(lines, 300);
}

}  // namespace
}  // namespace quad
