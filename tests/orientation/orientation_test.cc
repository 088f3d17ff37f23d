/*
 * Checks that OrientationLister lists a rebuilt tiling's squares in the order each turn or mirror
 * of the rectangle would give. It checks this three ways: against fixed codes, against a plain
 * scan over the edge levels, and against random tilings turned on the unit grid. Every check first
 * turns a code into a Tiling with rebuildTiling, because the lister reads placed squares with
 * their four edges rather than the code. Orientations are numbered from 1; numbers 1 to 4 keep the
 * width before the height, and from 5 on the two are swapped.
 */
#include "orientation/orientation.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "shared/tablecode_line.h"
#include "support/all_orientation_codes.h"
#include "support/edge_levels.h"
#include "support/grid_orientation_model.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

// Only renders a code for failure messages.
std::string text(const BouwkampCode& code) {
  std::string out;
  writeTablecode(code, out);
  return out;
}

// A code that rebuildTiling refuses is reported as a failure here rather than stopping the calling
// test.
OrientationCodes orientationsOf(const BouwkampCode& code) {
  Tiling tiling;
  EXPECT_TRUE(rebuildTiling(code, tiling));
  OrientationLister lister;
  OrientationCodes codes;
  testing::orientationCodes(lister, code, tiling, codes);
  return codes;
}

TEST(OrientationCodes, TheRectangle33By32) {
  const OrientationCodes codes = orientationsOf({9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9});
  // Orientation 1 is the code itself. Orientation 2 mirrors it left to right, so the top row 18 15
  // is read as 15 18. From orientation 5 on the header turns into 32 by 33, because the rectangle
  // lies on its side.
  const BouwkampCode expected[] = {
      {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}, {9, 33, 32, 15, 18, 8, 7, 4, 14, 1, 10, 9},
      {9, 33, 32, 9, 10, 14, 8, 1, 7, 4, 18, 15}, {9, 33, 32, 14, 10, 9, 1, 8, 4, 7, 18, 15},
      {9, 32, 33, 18, 14, 4, 10, 15, 7, 1, 9, 8}, {9, 32, 33, 15, 8, 9, 7, 1, 10, 18, 4, 14},
      {9, 32, 33, 9, 8, 15, 1, 7, 10, 4, 18, 14}, {9, 32, 33, 14, 18, 10, 4, 7, 15, 9, 1, 8},
  };
  for (int r = 0; r < kOrientationCount; ++r) {
    EXPECT_EQ(codes[r], expected[r]) << "orientation " << r + 1;
  }
}

TEST(OrientationCodes, TheSquare112) {
  const BouwkampCode square = {21, 112, 112, 50, 35, 27, 8,  19, 15, 17, 11, 6,
                               24, 29,  25,  9,  2,  7,  18, 16, 42, 4,  37, 33};
  const OrientationCodes codes = orientationsOf(square);
  // Orientation 1 gives the square's own code back unchanged.
  EXPECT_EQ(codes[0], square);
  EXPECT_EQ(codes[2], (BouwkampCode{21, 112, 112, 42, 37, 33, 4,  29, 16, 25, 24, 18,
                                    7,  9,   6,   17, 2,  15, 50, 19, 11, 8,  35, 27}));
  EXPECT_EQ(codes[4], (BouwkampCode{21, 112, 112, 50, 29, 33, 25, 4, 37, 35, 15, 9,
                                    16, 2,   7,   17, 18, 42, 11, 6, 27, 8,  24, 19}));
}

TEST(OrientationCodes, SymmetricTilingAndHeaderAlone) {
  // Four unit squares in a 2 by 2 square look the same whichever way they are turned, so every
  // orientation gives the same code.
  for (const BouwkampCode& code : orientationsOf({4, 2, 2, 1, 1, 1, 1})) {
    EXPECT_EQ(code, (BouwkampCode{4, 2, 2, 1, 1, 1, 1}));
  }
  // A header with no squares still has its width and height swapped from orientation 5 on, which
  // is index 4 here.
  const OrientationCodes header = orientationsOf({5, 7, 3});
  for (int r = 0; r < kOrientationCount; ++r) {
    EXPECT_EQ(header[r], (r < 4 ? BouwkampCode{5, 7, 3} : BouwkampCode{5, 3, 7})) << r + 1;
  }
}

TEST(EdgeLevels, DistinctEdgesAscending) {
  Tiling tiling;
  ASSERT_TRUE(rebuildTiling({9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}, tiling));
  testing::EdgeLevels levels;
  testing::edgeLevels(tiling, levels);
  // Levels are the distinct values one edge takes over all squares, in ascending order. The nine
  // squares of the 33 by 32 tiling share their tops on five levels, 0 to 23.
  EXPECT_EQ(levels.topLevels, (std::vector<std::int32_t>{0, 15, 18, 22, 23}));
  EXPECT_EQ(levels.leftLevels, (std::vector<std::int32_t>{0, 14, 18, 24, 25}));
  EXPECT_EQ(levels.rightLevels, (std::vector<std::int32_t>{14, 18, 24, 25, 33}));
  EXPECT_EQ(levels.bottomLevels, (std::vector<std::int32_t>{15, 18, 22, 23, 32}));
  // The lists were filled by the call before, so coming back empty shows that edgeLevels replaces
  // their contents rather than appending.
  ASSERT_TRUE(rebuildTiling({5, 7, 3}, tiling));
  testing::edgeLevels(tiling, levels);
  EXPECT_TRUE(levels.topLevels.empty() && levels.leftLevels.empty() && levels.rightLevels.empty() &&
              levels.bottomLevels.empty());
}

// Squares on one corner (a code that is no true tiling) stay in code order;
// one outer edge is ordered by the inner edge alone.
TEST(OrientationLister, TiesKeepCodeOrder) {
  // Read as size, left, top, right and bottom: sizes 7, 5 and 6 all sit at 4, 0, and the size 3
  // square lies left of them. The size 2 square has the extreme 32-bit values as its left and
  // right edges.
  const std::vector<PlacedSquare> squares = {
      {7, 4, 0, 4, 0, false, false},  {5, 4, 0, 4, 0, false, false},
      {3, -2, 0, 1, 3, false, false}, {2, -2147483647 - 1, 9, 2147483647, 9, false, false},
      {6, 4, 0, 4, 0, false, false},
  };
  OrientationLister lister;
  BouwkampCode listed;
  // Orientation 1 orders by top, then left. Size 3, at left -2, comes first; 7, 5 and 6 follow in
  // their code order; 2, at top 9, comes last.
  lister.list(1, 5, 9, 8, squares, listed);
  EXPECT_EQ(listed, (BouwkampCode{5, 9, 8, 3, 7, 5, 6, 2}));
  // Orientation 7 scans the right edges downward, so 2, with the largest right edge, comes first
  // and 3, with right edge 1, comes last. The header swaps to 8 by 9.
  lister.list(7, 5, 9, 8, squares, listed);
  EXPECT_EQ(listed, (BouwkampCode{5, 8, 9, 2, 7, 5, 6, 3}));
}

// The listing as a scan over the edge levels: every outer level in its
// direction, every inner level in its direction, every element in code order.
BouwkampCode scanByLevels(Orientation r, const BouwkampCode& code, const Tiling& tiling) {
  // Each level list holds the values of one edge, so a square is listed at the one outer and inner
  // pair that matches both of its edges.
  testing::EdgeLevels levels;
  testing::edgeLevels(tiling, levels);
  using Edge = std::int32_t PlacedSquare::*;
  // One orientation's scan: the edge whose levels are walked outermost, the edge that orders
  // squares within one outer level, and whether each is walked from the high end.
  struct Row {
    const std::vector<std::int32_t>* outer;
    Edge outerEdge;
    bool outerDescending;
    const std::vector<std::int32_t>* inner;
    Edge innerEdge;
    bool innerDescending;
  };
  const Row rows[] = {
      {&levels.topLevels, &PlacedSquare::top, false, &levels.leftLevels, &PlacedSquare::left,
       false},
      {&levels.topLevels, &PlacedSquare::top, false, &levels.rightLevels, &PlacedSquare::right,
       true},
      {&levels.bottomLevels, &PlacedSquare::bottom, true, &levels.rightLevels, &PlacedSquare::right,
       true},
      {&levels.bottomLevels, &PlacedSquare::bottom, true, &levels.leftLevels, &PlacedSquare::left,
       false},
      {&levels.leftLevels, &PlacedSquare::left, false, &levels.topLevels, &PlacedSquare::top,
       false},
      {&levels.rightLevels, &PlacedSquare::right, true, &levels.topLevels, &PlacedSquare::top,
       false},
      {&levels.rightLevels, &PlacedSquare::right, true, &levels.bottomLevels, &PlacedSquare::bottom,
       true},
      {&levels.leftLevels, &PlacedSquare::left, false, &levels.bottomLevels, &PlacedSquare::bottom,
       true},
  };
  const Row& row = rows[r - 1];
  // Orientations 1 to 4 keep the width before the height; from 5 on the rectangle is transposed,
  // so the two header numbers swap.
  BouwkampCode listed = {code[0], r <= 4 ? code[1] : code[2], r <= 4 ? code[2] : code[1]};
  const std::size_t outerCount = row.outer->size();
  const std::size_t innerCount = row.inner->size();
  for (std::size_t a = 0; a < outerCount; ++a) {
    // A descending scan walks the ascending level list from its end.
    const std::int32_t u = (*row.outer)[row.outerDescending ? outerCount - 1 - a : a];
    for (std::size_t b = 0; b < innerCount; ++b) {
      const std::int32_t v = (*row.inner)[row.innerDescending ? innerCount - 1 - b : b];
      // Squares that share both the outer and the inner edge come out in code order, which is the
      // tie rule the lister must match.
      for (const PlacedSquare& square : tiling.squares) {
        if (square.*row.outerEdge == u && square.*row.innerEdge == v) listed.push_back(square.size);
      }
    }
  }
  return listed;
}

// Codes that are mostly no tilings: zero and negative sizes, sizes wider than
// the rectangle, repeated corners.
TEST(OrientationLister, EqualsTheLevelScanOnMalformedCodes) {
  // A fixed seed keeps the 3000 codes the same on every run.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<std::int32_t> small(-4, 12);
  Tiling tiling;
  OrientationLister lister;
  OrientationCodes codes;
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    // Order, width and height are drawn from -4 to 12 like the sizes, so a header can be zero,
    // negative or at odds with its squares.
    BouwkampCode code = {small(rng), small(rng), small(rng)};
    // Between 0 and 40 sizes follow the header.
    for (int k = count(rng); k > 0; --k) code.push_back(small(rng));
    // Codes that rebuildTiling refuses leave nothing to compare and are passed over.
    if (!rebuildTiling(code, tiling)) continue;
    testing::orientationCodes(lister, code, tiling, codes);
    for (Orientation r = 1; r <= kOrientationCount; ++r) {
      ASSERT_EQ(codes[r - 1], scanByLevels(r, code, tiling)) << text(code) << "orientation " << r;
    }
    ++compared;
  }
  // More than 2500 of the 3000 codes must be compared, so the test cannot pass merely because
  // rebuildTiling refuses most of them.
  EXPECT_GT(compared, 2500);
}

// Each orientation code is the tablecode of the tiling turned or mirrored on
// the unit grid, and rebuilding it and listing it again gives it back.
TEST(OrientationLister, MatchesTheTurnedPicturesOfRandomTilings) {
  std::mt19937 rng(5);
  Tiling tiling;
  Tiling again;
  OrientationLister lister;
  OrientationCodes codes;
  BouwkampCode relisted;
  for (int round = 0; round < 600; ++round) {
    const testing::ModelTiling model =
        testing::randomTiling(rng, 1 + round % 17, 1 + (round * 7) % 13, round % 3 == 0 ? 3 : 0);
    const BouwkampCode code = model.code();
    ASSERT_TRUE(rebuildTiling(code, tiling));
    testing::orientationCodes(lister, code, tiling, codes);
    for (Orientation r = 1; r <= kOrientationCount; ++r) {
      const BouwkampCode& oriented = codes[r - 1];
      ASSERT_EQ(oriented, testing::orientedTiling(model, r).code())
          << model.tablecode() << " orientation " << r;
      ASSERT_TRUE(rebuildTiling(oriented, again));
      // Listing the rebuilt oriented tiling in orientation 1 must give the oriented code back, so
      // each oriented code is itself an ordinary top-then-left listing.
      lister.list(1, oriented[0], oriented[1], oriented[2], again.squares, relisted);
      ASSERT_EQ(relisted, oriented) << model.tablecode() << " orientation " << r;
    }
  }
}

}  // namespace
}  // namespace quad
