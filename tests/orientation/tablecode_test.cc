#include "orientation/tablecode.h"

#include <random>

#include "gtest/gtest.h"
#include "shared/tiling.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

TEST(TopLeftLister, OrdersByTopThenLeftThenGivenOrder) {
  const std::vector<CornerSquare> squares = {
      {5, 10, 0}, {6, -3, 4},
      {7, 0, 0},  {8, -2147483647 - 1, 4},
      {9, 0, 0},  {1, 2147483647, -2147483647 - 1},
  };
  BouwkampCode listed;
  TopLeftLister lister;
  lister.list(6, 20, 20, squares, listed);
  EXPECT_EQ(listed, (BouwkampCode{6, 20, 20, 1, 7, 9, 5, 8, 6}));
}

// A true tiling, rebuilt and listed again, gives its own code back.
TEST(TopLeftLister, ReproducesTheCodeOfRandomTilings) {
  std::mt19937 rng(7);
  Tiling tiling;
  std::vector<CornerSquare> squares;
  BouwkampCode listed;
  TopLeftLister lister;
  for (int round = 0; round < 1000; ++round) {
    testing::ModelTiling model = testing::randomTiling(rng, 1 + round % 19, 1 + round % 23);
    BouwkampCode code = model.code();
    ASSERT_TRUE(rebuildTiling(code, tiling));
    // Listed from the last square to the first, which the sort must undo.
    squares.clear();
    for (auto s = tiling.squares.rbegin(); s != tiling.squares.rend(); ++s) {
      squares.push_back({s->size, s->left, s->top});
    }
    lister.list(code[0], code[1], code[2], squares, listed);
    ASSERT_EQ(listed, code) << model.tablecode();
  }
}

}  // namespace
}  // namespace quad
