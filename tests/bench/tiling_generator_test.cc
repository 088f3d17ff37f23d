// The benchmark inputs must be true tilings that every program reads back.
#include "bench/tiling_generator.h"

#include <algorithm>
#include <set>

#include "gtest/gtest.h"
#include "support/tiling_model.h"

namespace quad::bench {
namespace {

// The unit-grid model places the sizes at the highest, then leftmost, empty
// cell; it must find the same squares at the same places.
void expectTrueTiling(const BouwkampCode& code, const std::vector<Square>& squares) {
  // A code's first three numbers are the order, width and height; only the numbers after them are
  // the square sizes.
  std::vector<int> sizes(code.begin() + 3, code.end());
  const testing::ModelTiling model = testing::tilingFromSizes(code[1], code[2], sizes);
  // Checking the count before the loop keeps model.squares[i] in range; a shorter model means the
  // sizes left a gap or overran the rectangle.
  ASSERT_EQ(model.squares.size(), sizes.size()) << "no tiling: " << model.tablecode();
  for (std::size_t i = 0; i < squares.size(); ++i) {
    EXPECT_EQ(model.squares[i].left, squares[i].left) << "square " << i;
    EXPECT_EQ(model.squares[i].top, squares[i].top) << "square " << i;
  }
}

TEST(RectangleGeneratorTest, MakesTrueTilingsOfOrdersTwentyToSixty) {
  RectangleGenerator generator(7);
  BouwkampCode code;
  std::vector<Square> squares;
  for (int i = 0; i < 40; ++i) {
    generator.next(code, squares);
    SCOPED_TRACE(i);
    // The order must equal the count of sizes, so a 12-number code has order 9.
    EXPECT_EQ(code[0], static_cast<std::int32_t>(code.size()) - 3);
    EXPECT_GE(code[0], 20);
    EXPECT_LE(code[0], 60);
    EXPECT_LE(std::max(code[1], code[2]), 1000);
    expectTrueTiling(code, squares);
  }
}

// Two generators seeded alike must give equal codes call by call; the squares are shared because
// only the codes are compared.
TEST(RectangleGeneratorTest, IsDeterministicForASeed) {
  RectangleGenerator first(11);
  RectangleGenerator second(11);
  BouwkampCode a, b;
  std::vector<Square> squares;
  for (int i = 0; i < 20; ++i) {
    first.next(a, squares);
    second.next(b, squares);
    EXPECT_EQ(a, b);
  }
}

TEST(OrientTest, EveryOrientationIsATrueTilingOfTheTurnedRectangle) {
  RectangleGenerator generator(3);
  BouwkampCode code;
  std::vector<Square> made;
  generator.next(code, made);
  // Each odd orientation swaps the sides, so a 33 by 32 rectangle becomes 32 by 33, while each
  // even one keeps them.
  for (int orientation = 0; orientation < 8; ++orientation) {
    SCOPED_TRACE(orientation);
    std::vector<Square> squares = made;
    std::int32_t width = code[1];
    std::int32_t height = code[2];
    orient(orientation, width, height, squares);
    EXPECT_EQ(
        orientation % 2 == 1 ? std::make_pair(code[2], code[1]) : std::make_pair(code[1], code[2]),
        std::make_pair(width, height));
    BouwkampCode turned;
    // The tablecode is rebuilt from the turned squares so that the model checks them at their new
    // places.
    listTablecode(width, height, squares, turned);
    expectTrueTiling(turned, squares);
  }
}

TEST(PerfectCompoundSquaresTest, AreTruePerfectSquaredSquares) {
  const std::vector<BouwkampCode> codes = perfectCompoundSquares(3, 5);
  ASSERT_EQ(codes.size(), 3u);
  for (const BouwkampCode& code : codes) {
    EXPECT_EQ(code[1], code[2]);
    std::set<std::int32_t> sizes(code.begin() + 3, code.end());
    // A set drops repeated sizes, so equal counts mean that every size differs, as a perfect
    // square needs.
    EXPECT_EQ(sizes.size(), code.size() - 3) << "a size repeats";
    Tiling tiling;
    ASSERT_TRUE(rebuildTiling(code, tiling));
    std::vector<Square> squares;
    // Each rebuilt square's size, left and top are copied into the Square form that
    // expectTrueTiling compares.
    for (const PlacedSquare& s : tiling.squares) squares.push_back({s.size, s.left, s.top});
    expectTrueTiling(code, squares);
  }
}

}  // namespace
}  // namespace quad::bench
