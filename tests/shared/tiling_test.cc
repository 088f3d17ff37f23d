#include "shared/tiling.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/scaled_tiling.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

std::string describe(const BouwkampCode& code) {
  std::string text;
  for (std::int32_t n : code) text += std::to_string(n) + " ";
  return text;
}

BouwkampCode parse(const std::string& text) {
  BouwkampCode code;
  parseCodeLine(text, Separators::kBlanked, code);
  return code;
}

TEST(RebuildTiling, RectangleOf33By32) {
  Tiling tiling;
  ASSERT_TRUE(rebuildTiling(parse("9 33 32 18 15 7 8 14 4 10 1 9"), tiling));
  struct Where {
    int size, left, top;
  };
  const Where expected[] = {{18, 0, 0},  {15, 18, 0},  {7, 18, 15}, {8, 25, 15}, {14, 0, 18},
                            {4, 14, 18}, {10, 14, 22}, {1, 24, 22}, {9, 24, 23}};
  ASSERT_EQ(tiling.squares.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const PlacedSquare& s = tiling.squares[i];
    EXPECT_EQ(s.size, expected[i].size) << i;
    EXPECT_EQ(s.left, expected[i].left) << i;
    EXPECT_EQ(s.top, expected[i].top) << i;
    EXPECT_EQ(s.right, s.left + s.size);
    EXPECT_EQ(s.bottom, s.top + s.size);
  }
}

TEST(RebuildTiling, CodesThatAreNoTilingStillPlaceEverySquare) {
  Tiling tiling;
  // 1 x 1 is full after the first square; the second goes under it.
  ASSERT_TRUE(rebuildTiling(parse("2 1 1 1 1"), tiling));
  EXPECT_EQ(tiling.squares[1].left, 0);
  EXPECT_EQ(tiling.squares[1].top, 1);
  // A group that never closes goes on to the right at the same height.
  ASSERT_TRUE(rebuildTiling(parse("2 1 1 5 5"), tiling));
  EXPECT_EQ(tiling.squares[1].left, 5);
  EXPECT_EQ(tiling.squares[1].top, 0);
}

// Gaps as deep as 10^9 and deeper, up to the end of the 32-bit range: every
// square goes where the tiling has it.
TEST(RebuildTiling, GapsBetween10To9And2To31) {
  struct Case {
    std::string code;
    std::vector<std::pair<std::int64_t, std::int64_t>> corners;  // left, top
  };
  std::vector<Case> cases = {
      {"2 999999999 1999999998 999999999 999999999", {{0, 0}, {0, 999999999}}},
      {"2 1000000000 5 1000000000 1", {{0, 0}, {0, 1000000000}}},
      {"2 1000000001 2000000002 1000000001 1000000001", {{0, 0}, {0, 1000000001}}},
      {"2 1073741823 2147483646 1073741823 1073741823", {{0, 0}, {0, 1073741823}}},
      // Right of a square of 10^9 + 1 at the height of 10^9, then under it.
      {"4 2000000001 2000000002 1000000001 1000000000 1000000000 1000000001",
       {{0, 0}, {1000000001, 0}, {1000000001, 1000000000}, {0, 1000000001}}},
  };
  // Eight squares of 143000000 in a column, their sizes adding up to so
  // little that no edge is checked: the last one's top lies past 10^9.
  Case column{"8 143000000 1144000000", {}};
  for (int i = 0; i < 8; ++i) {
    column.code += " 143000000";
    column.corners.push_back({0, std::int64_t{143000000} * i});
  }
  cases.push_back(column);
  // The 33 x 32 rectangle scaled, its right edge at 2^31 - 2 at the most.
  const testing::ModelTiling rectangle =
      testing::tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9});
  for (std::int64_t factor : {50000000, 60000000, 65075262}) {
    Case c{testing::scaledTiling(rectangle, factor).tablecode(), {}};
    for (const testing::ModelSquare& s : rectangle.squares) {
      c.corners.push_back({s.left * factor, s.top * factor});
    }
    cases.push_back(c);
  }
  // 93 squares, the last of them ending at x = 2^31 - 1.
  const testing::ModelTiling euclid = testing::euclidTiling(2147483647, 1327217884);
  cases.push_back({euclid.tablecode(), {}});
  for (const testing::ModelSquare& s : euclid.squares) {
    cases.back().corners.push_back({s.left, s.top});
  }

  Tiling tiling;
  for (const Case& c : cases) {
    ASSERT_TRUE(rebuildTiling(parse(c.code), tiling)) << c.code;
    ASSERT_EQ(tiling.squares.size(), c.corners.size()) << c.code;
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
      EXPECT_EQ(tiling.squares[i].left, c.corners[i].first) << c.code << " #" << i;
      EXPECT_EQ(tiling.squares[i].top, c.corners[i].second) << c.code << " #" << i;
    }
  }
}

TEST(RebuildTiling, EdgesBeyond32BitsAreReported) {
  Tiling tiling;
  EXPECT_FALSE(rebuildTiling(parse("2 4 4 2147483647 2147483647"), tiling));
  EXPECT_FALSE(rebuildTiling(parse("1 -5 4 -2147483648 -2147483648"), tiling));
  EXPECT_TRUE(rebuildTiling(parse("1 2147483647 2147483647 2147483647"), tiling));
  // Squares under the largest one, or stacked three of 10^9 high.
  EXPECT_FALSE(rebuildTiling(parse("4 2147483647 2147483647 2147483647 1 1 1"), tiling));
  EXPECT_FALSE(rebuildTiling(parse("3 1000000000 1 1000000000 1000000000 1000000000"), tiling));
  EXPECT_TRUE(rebuildTiling(parse("3 1000000000 1 1000000000 1000000000 147483647"), tiling));
}

// Differential: every random tiling of the unit-grid model rebuilds to the
// positions at which the model placed its squares.
TEST(RebuildTiling, MatchesTheUnitGridModel) {
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> side(1, 24);
  Tiling tiling;
  for (int round = 0; round < 3000; ++round) {
    int width = side(rng);
    int height = round % 3 == 0 ? width : side(rng);
    testing::ModelTiling model = testing::randomTiling(rng, width, height, round % 5 == 0 ? 2 : 0);
    ASSERT_TRUE(rebuildTiling(model.code(), tiling));
    ASSERT_EQ(tiling.squares.size(), model.squares.size());
    for (std::size_t i = 0; i < model.squares.size(); ++i) {
      ASSERT_EQ(tiling.squares[i].left, model.squares[i].left) << model.tablecode() << " #" << i;
      ASSERT_EQ(tiling.squares[i].top, model.squares[i].top) << model.tablecode() << " #" << i;
    }
    // A true tiling closes its last group.
    ASSERT_TRUE(tiling.squares.back().closesGroup) << model.tablecode();
  }
}

// Differential: random tilings scaled so that their longer side lies between
// 10^9 and 2^31 - 1 rebuild to the model's positions scaled, with the groups
// and findings of the tiling before it was scaled.
TEST(RebuildTiling, ScaledTilingsMatchTheUnitGridModelScaled) {
  std::mt19937 rng(1014);
  std::uniform_int_distribution<int> side(1, 30);
  Tiling small;
  Tiling scaled;
  for (int round = 0; round < 1000; ++round) {
    const testing::ModelTiling model =
        testing::randomTiling(rng, side(rng), side(rng), round % 4 == 0 ? 3 : 0);
    const std::int64_t factor =
        testing::factorBetween(rng, model, testing::kBillion, testing::kLargestSide);
    const testing::ModelTiling large = testing::scaledTiling(model, factor);
    RebuildFindings smallFindings;
    RebuildFindings findings;
    ASSERT_TRUE(rebuildTiling(model.code(), small, smallFindings));
    ASSERT_TRUE(rebuildTiling(large.code(), scaled, findings)) << large.tablecode();
    ASSERT_EQ(scaled.squares.size(), large.squares.size());
    for (std::size_t i = 0; i < large.squares.size(); ++i) {
      const PlacedSquare& s = scaled.squares[i];
      ASSERT_EQ(s.left, large.squares[i].left) << large.tablecode() << " #" << i;
      ASSERT_EQ(s.top, large.squares[i].top) << large.tablecode() << " #" << i;
      ASSERT_EQ(s.opensGroup, small.squares[i].opensGroup) << large.tablecode() << " #" << i;
      ASSERT_EQ(s.closesGroup, small.squares[i].closesGroup) << large.tablecode() << " #" << i;
    }
    ASSERT_TRUE(findings.tilesRectangle) << large.tablecode();
    ASSERT_EQ(findings.fourSquaresMeet, smallFindings.fourSquaresMeet) << large.tablecode();
  }
}

// Differential, on shapes far from the random ones: a staircase of squares
// 1, 2, ..., n side by side over unit squares (exposed edges at many heights
// side by side, each unit square going in before most of them) and grids of
// unit squares that are long rows (every row one group).
TEST(RebuildTiling, StaircasesAndLongRowsMatchTheUnitGridModel) {
  std::vector<testing::ModelTiling> models;
  for (int steps : {3, 40, 70}) {
    std::vector<int> sizes;
    for (int size = 1; size <= steps; ++size) sizes.push_back(size);
    const int width = steps * (steps + 1) / 2;
    int units = width * steps;
    for (int size : sizes) units -= size * size;
    sizes.insert(sizes.end(), units, 1);
    models.push_back(testing::tilingFromSizes(width, steps, sizes));
  }
  for (auto [width, height] : {std::pair{3000, 3}, std::pair{1, 500}, std::pair{40, 40}}) {
    models.push_back(testing::tilingFromSizes(width, height, std::vector<int>(width * height, 1)));
  }
  Tiling tiling;
  for (const testing::ModelTiling& model : models) {
    ASSERT_FALSE(model.squares.empty());
    ASSERT_TRUE(rebuildTiling(model.code(), tiling));
    ASSERT_EQ(tiling.squares.size(), model.squares.size());
    for (std::size_t i = 0; i < model.squares.size(); ++i) {
      ASSERT_EQ(tiling.squares[i].left, model.squares[i].left) << model.width << " #" << i;
      ASSERT_EQ(tiling.squares[i].top, model.squares[i].top) << model.width << " #" << i;
    }
    ASSERT_TRUE(tiling.squares.back().closesGroup);
  }
}

// A code of more than 65536 squares gives the rebuild's work list back; the
// codes after it, small and large, take new room and rebuild as before.
TEST(RebuildTiling, GridsOfUnitSquaresBeforeAndAfterAWideOne) {
  Tiling tiling;
  for (auto [width, height] : {std::pair{300, 230}, std::pair{5, 4}, std::pair{300, 230}}) {
    BouwkampCode code = {width * height, width, height};
    code.resize(3 + static_cast<std::size_t>(width * height), 1);
    ASSERT_TRUE(rebuildTiling(code, tiling));
    ASSERT_EQ(tiling.squares.size(), static_cast<std::size_t>(width * height));
    for (int i = 0; i < width * height; ++i) {
      ASSERT_EQ(tiling.squares[i].left, i % width) << width << " #" << i;
      ASSERT_EQ(tiling.squares[i].top, i / width) << width << " #" << i;
    }
  }
}

// The work list keeps its room from code to code, so that narrow codes take
// no new memory, but not the room of a wide code (more than kWideCode
// squares), which the caller's next step on the same line can use.
TEST(RebuildTiling, KeepsTheWorkListRoomOfNarrowCodesOnly) {
  struct Case {
    std::size_t squares;
    std::size_t room;  // edges the work list has room for after the rebuild
  };
  const Case cases[] = {
      {5, 5},
      {kWideCode, kWideCode},  // the widest narrow code
      {3, kWideCode},          // kept for the next code
      {kWideCode + 1, 0},      // given back
      {5, 5},
  };
  Tiling tiling;
  for (const Case& c : cases) {
    // A row of unit squares.
    BouwkampCode code = {static_cast<std::int32_t>(c.squares), static_cast<std::int32_t>(c.squares),
                         1};
    code.resize(3 + c.squares, 1);
    ASSERT_TRUE(rebuildTiling(code, tiling));
    EXPECT_EQ(tiling.exposed.capacity(), c.room) << c.squares << " squares";
  }
}

// Whether `squares` fill the width x height rectangle, one unit cell at a time.
bool fillsRectangle(const std::vector<PlacedSquare>& squares, int width, int height) {
  if (squares.empty() || width <= 0 || height <= 0) return false;
  std::vector<int> cover(static_cast<std::size_t>(width * height), 0);
  for (const PlacedSquare& s : squares) {
    if (s.size <= 0 || s.left < 0 || s.top < 0 || s.right > width || s.bottom > height)
      return false;
    for (int y = s.top; y < s.bottom; ++y) {
      for (int x = s.left; x < s.right; ++x) ++cover[static_cast<std::size_t>(y * width + x)];
    }
  }
  return std::all_of(cover.begin(), cover.end(), [](int n) { return n == 1; });
}

// Whether some point is a corner of exactly four of `squares`.
bool fourCornersMeet(const std::vector<PlacedSquare>& squares) {
  std::map<std::pair<int, int>, int> corners;
  for (const PlacedSquare& s : squares) {
    for (int y : {s.top, s.bottom}) {
      for (int x : {s.left, s.right}) ++corners[{y, x}];
    }
  }
  return std::any_of(corners.begin(), corners.end(), [](const auto& c) { return c.second == 4; });
}

// Differential: what the rebuild finds out against a cell-by-cell check, on
// true tilings and on codes made from them by changing one number.
TEST(RebuildFindings, MatchCellByCellChecks) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> side(1, 16);
  Tiling tiling;
  int tilings = 0;
  int meetings = 0;
  for (int round = 0; round < 4000; ++round) {
    const testing::ModelTiling model =
        testing::randomTiling(rng, side(rng), side(rng), round % 3 == 0 ? 3 : 0);
    BouwkampCode code = model.code();
    if (round % 2 == 1) {
      std::uniform_int_distribution<std::size_t> entry(1, code.size() - 1);
      std::uniform_int_distribution<int> change(-2, 2);
      code[entry(rng)] += change(rng);
    }
    RebuildFindings findings;
    ASSERT_TRUE(rebuildTiling(code, tiling, findings));
    const bool tiles = fillsRectangle(tiling.squares, code[1], code[2]);
    ASSERT_EQ(findings.tilesRectangle, tiles) << describe(code);
    if (!tiles) continue;
    ++tilings;
    const bool meet = fourCornersMeet(tiling.squares);
    meetings += meet;
    ASSERT_EQ(findings.fourSquaresMeet, meet) << describe(code);
  }
  // Both answers occur often enough to matter.
  EXPECT_GT(tilings, 2000);
  EXPECT_GT(meetings, 300);
  EXPECT_LT(meetings, tilings - 300);
}

// quadmeet rebuilds codes of two numbers: nothing is read past the width.
TEST(RebuildFindings, CodeOfOrderAndWidthOnly) {
  Tiling tiling;
  RebuildFindings findings;
  ASSERT_TRUE(rebuildTiling({2, 5}, tiling, findings));
  EXPECT_TRUE(tiling.squares.empty());
  EXPECT_FALSE(findings.tilesRectangle);
  EXPECT_FALSE(findings.fourSquaresMeet);
}

// Differential: on true tilings the Bouwkamp groups are the runs of squares
// that share a top edge and touch side by side, each run contiguous in code order.
TEST(RebuildTiling, GroupsAreRunsOfAdjacentSquaresWithOneTop) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> side(1, 20);
  Tiling tiling;
  for (int round = 0; round < 2000; ++round) {
    testing::ModelTiling model =
        testing::randomTiling(rng, side(rng), side(rng), round % 4 ? 0 : 2);
    ASSERT_TRUE(rebuildTiling(model.code(), tiling));
    const auto& squares = model.squares;
    // The model's groups: join squares with one top that touch side by side.
    std::vector<int> group(squares.size());
    for (std::size_t i = 0; i < squares.size(); ++i) group[i] = static_cast<int>(i);
    auto find = [&group](int i) {
      while (group[i] != i) i = group[i] = group[group[i]];
      return i;
    };
    for (std::size_t i = 0; i < squares.size(); ++i) {
      for (std::size_t j = 0; j < squares.size(); ++j) {
        if (squares[i].top == squares[j].top &&
            squares[i].left + squares[i].size == squares[j].left) {
          group[find(static_cast<int>(i))] = find(static_cast<int>(j));
        }
      }
    }
    for (std::size_t i = 0; i < squares.size(); ++i) {
      const bool sameAsBefore = i > 0 && find(static_cast<int>(i)) == find(static_cast<int>(i - 1));
      ASSERT_EQ(tiling.squares[i].opensGroup, !sameAsBefore) << model.tablecode() << " #" << i;
      const bool sameAsNext =
          i + 1 < squares.size() && find(static_cast<int>(i)) == find(static_cast<int>(i + 1));
      ASSERT_EQ(tiling.squares[i].closesGroup, !sameAsNext) << model.tablecode() << " #" << i;
    }
  }
}

TEST(RebuildFirstSquares, PlacesTheFirstSquaresAsTheWholeRebuildDoes) {
  const BouwkampCode code = parse("9 33 32 18 15 7 8 14 4 10 1 9");
  Tiling whole;
  ASSERT_TRUE(rebuildTiling(code, whole));
  Tiling first;
  for (std::size_t count : {0u, 1u, 4u, 9u, 20u}) {
    ASSERT_TRUE(rebuildFirstSquares(code, count, first));
    ASSERT_EQ(first.squares.size(), std::min<std::size_t>(count, 9));
    for (std::size_t i = 0; i < first.squares.size(); ++i) {
      EXPECT_EQ(first.squares[i].left, whole.squares[i].left);
      EXPECT_EQ(first.squares[i].top, whole.squares[i].top);
      EXPECT_EQ(first.squares[i].closesGroup, whole.squares[i].closesGroup);
    }
  }
  // An edge beyond 32 bits is still seen after the first squares.
  EXPECT_FALSE(rebuildFirstSquares(parse("3 10 10 1500000000 1000000000 1000000000"), 1, first));
}

TEST(ReadTilingLine, SkipsLinesWithTooFewNumbers) {
  CodeLineWork work;
  EXPECT_EQ(readTilingLine("4 2", Separators::kBlanked, 3, work), "fewer than three numbers");
  EXPECT_EQ(readTilingLine("4", Separators::kBlanked, 2, work), "fewer than two numbers");
  EXPECT_EQ(readTilingLine("*  ", Separators::kBlanked, 2, work), "fewer than two numbers");
  EXPECT_EQ(readTilingLine("4 2 * 2", Separators::kBlanked, 2, work), "");
  EXPECT_EQ(readTilingLine("2 9 9 2000000000 2000000000", Separators::kBlanked, 3, work),
            "sizes beyond 32 bits");
  EXPECT_EQ(readTilingLine("4 2 2 (1,1)(1,1) * t", Separators::kBlanked, 3, work), "");
  EXPECT_EQ(work.tiling.squares.size(), 4u);
}

}  // namespace
}  // namespace quad
