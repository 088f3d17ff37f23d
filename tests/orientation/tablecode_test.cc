#include "orientation/tablecode.h"

#include <random>

#include "gtest/gtest.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

TEST(TopLeftLister, OrdersByTopThenLeftThenGivenOrder) {
  std::vector<PlacedSquare> squares = {
      {5, 10, 0, 0, 0, false, false}, {6, -3, 4, 0, 0, false, false},
      {7, 0, 0, 0, 0, false, false},  {8, -2147483647 - 1, 4, 0, 0, false, false},
      {9, 0, 0, 0, 0, false, false},  {1, 2147483647, -2147483647 - 1, 0, 0, false, false},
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
  BouwkampCode listed;
  TopLeftLister lister;
  for (int round = 0; round < 1000; ++round) {
    testing::ModelTiling model = testing::randomTiling(rng, 1 + round % 19, 1 + round % 23);
    BouwkampCode code = model.code();
    ASSERT_TRUE(rebuildTiling(code, tiling));
    lister.list(code[0], code[1], code[2], tiling.squares, listed);
    ASSERT_EQ(listed, code) << model.tablecode();
  }
}

}  // namespace
}  // namespace quad
