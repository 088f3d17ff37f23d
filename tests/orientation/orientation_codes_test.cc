// After one startReading the lister reads all eight orientation codes from
// three counting sorts and the code order (testing::orientationCodes); each
// must equal the code that list() gives for its orientation alone, and both
// the plain sort of the orientation's reading keys, on true tilings and on
// squares placed anyhow.
#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "orientation/canonical_code.h"
#include "orientation/orientation.h"
#include "shared/tablecode_line.h"
#include "support/all_orientation_codes.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

// The code of orientation r by a stable sort of the squares on its outer
// edge, then its inner edge, each in its direction, as the table in
// orientation.h gives them.
BouwkampCode plainSortCode(Orientation r, const BouwkampCode& code,
                           const std::vector<PlacedSquare>& squares) {
  struct Reading {
    std::int32_t PlacedSquare::*outer;
    bool outerDescending;
    std::int32_t PlacedSquare::*inner;
    bool innerDescending;
  };
  const Reading readings[] = {
      {&PlacedSquare::top, false, &PlacedSquare::left, false},
      {&PlacedSquare::top, false, &PlacedSquare::right, true},
      {&PlacedSquare::bottom, true, &PlacedSquare::right, true},
      {&PlacedSquare::bottom, true, &PlacedSquare::left, false},
      {&PlacedSquare::left, false, &PlacedSquare::top, false},
      {&PlacedSquare::right, true, &PlacedSquare::top, false},
      {&PlacedSquare::right, true, &PlacedSquare::bottom, true},
      {&PlacedSquare::left, false, &PlacedSquare::bottom, true},
  };
  const Reading& reading = readings[r - 1];
  auto inOrder = [](std::int64_t a, std::int64_t b, bool descending) {
    return descending ? a > b : a < b;
  };
  std::vector<PlacedSquare> sorted = squares;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const PlacedSquare& a, const PlacedSquare& b) {
    if (a.*reading.outer != b.*reading.outer) {
      return inOrder(a.*reading.outer, b.*reading.outer, reading.outerDescending);
    }
    return inOrder(a.*reading.inner, b.*reading.inner, reading.innerDescending);
  });
  BouwkampCode listed = {code[0], r <= 4 ? code[1] : code[2], r <= 4 ? code[2] : code[1]};
  for (const PlacedSquare& square : sorted) listed.push_back(square.size);
  return listed;
}

// Every way to list the squares, for the placement the caller knows.
void expectEveryCodeAsListed(const BouwkampCode& code, const Tiling& tiling,
                             OrientationLister& lister, Placement placement = Placement::kAnyhow) {
  OrientationCodes codes;
  testing::orientationCodes(lister, code, tiling, codes);
  OrientationLister single;
  std::array<std::int32_t, kOrientationCount> first;
  if (!tiling.squares.empty()) lister.firstSizes(tiling.squares, placement, first);
  OrientationLister all;
  all.startReading(tiling.squares, placement);
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    BouwkampCode expected = plainSortCode(r, code, tiling.squares);
    ASSERT_EQ(codes[r - 1], expected) << "orientation " << r;
    BouwkampCode listed;
    single.list(r, code[0], code[1], code[2], tiling.squares, listed, placement);
    ASSERT_EQ(listed, expected) << "orientation " << r;
    BouwkampCode ordered = {expected[0], expected[1], expected[2]};
    for (std::uint32_t index : all.readingOrder(r)) ordered.push_back(tiling.squares[index].size);
    ASSERT_EQ(ordered, expected) << "orientation " << r;
    if (!tiling.squares.empty()) {
      ASSERT_EQ(first[r - 1], expected[3]) << "orientation " << r;
    }
  }
}

TEST(OrientationCodes, EqualTheListedCodesOfTrueTilings) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> side(1, 30);
  OrientationLister lister;  // reused, as the programs reuse it
  Tiling tiling;
  RebuildFindings findings;
  for (int i = 0; i < 300; ++i) {
    const BouwkampCode code = testing::randomTiling(rng, side(rng), side(rng)).code();
    ASSERT_TRUE(rebuildTiling(code, tiling, findings));
    ASSERT_TRUE(findings.tilesRectangle);
    expectEveryCodeAsListed(code, tiling, lister, Placement::kTiling);
    expectEveryCodeAsListed(code, tiling, lister, Placement::kAnyhow);
  }
}

TEST(OrientationCodes, EqualTheListedCodesOfSquaresPlacedAnyhow) {
  std::mt19937 rng(19);
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<std::int32_t> small(-4, 6);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::bernoulli_distribution extreme(0.05);
  OrientationLister lister;
  for (int i = 0; i < 3000; ++i) {
    Tiling tiling;
    for (int n = count(rng); n > 0; --n) {
      auto edge = [&] { return extreme(rng) ? any(rng) : small(rng); };
      tiling.squares.push_back({small(rng), edge(), edge(), edge(), edge(), false, false});
    }
    const BouwkampCode code = {static_cast<std::int32_t>(tiling.squares.size()), small(rng),
                               small(rng)};
    expectEveryCodeAsListed(code, tiling, lister);
  }
}

// Edges over every kind of span: a few units (counted), about 2^16 units
// (counted up to 2^16, sorted beyond), the whole 32-bit range (sorted), and
// coordinates of true tilings with squares on one line sharing edges.
TEST(OrientationCodes, EqualThePlainSortOverEverySpanOfEdges) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> count(1, 60);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<std::int32_t> small(-3, 5);
  std::uniform_int_distribution<std::int32_t> wide(0, 66000);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  OrientationLister lister;
  for (int i = 0; i < 4000; ++i) {
    const int spans = kind(rng);
    auto edge = [&] {
      switch (spans) {
        case 0:
          return small(rng);
        case 1:
          return wide(rng);
        case 2:
          return small(rng) < 0 ? any(rng) : small(rng);
        default:
          return 65535 * (small(rng) & 1) + small(rng);
      }
    };
    Tiling tiling;
    for (int n = count(rng); n > 0; --n) {
      tiling.squares.push_back({small(rng), edge(), edge(), edge(), edge(), false, false});
    }
    const BouwkampCode code = {static_cast<std::int32_t>(tiling.squares.size()), 7, 5};
    ASSERT_NO_FATAL_FAILURE(expectEveryCodeAsListed(code, tiling, lister)) << "round " << i;
  }
}

// Many squares make a span of more than 2^16 units short enough to count.
TEST(OrientationCodes, EqualThePlainSortOfALongCodeOverAWideSpan) {
  std::mt19937 rng(37);
  std::uniform_int_distribution<std::int32_t> wide(-1000, 99000);
  std::uniform_int_distribution<std::int32_t> size(1, 9);
  OrientationLister lister;
  Tiling tiling;
  for (int n = 0; n < 30000; ++n) {
    const std::int32_t s = size(rng);
    const std::int32_t left = wide(rng);
    const std::int32_t top = wide(rng);
    tiling.squares.push_back({s, left, top, left + s, top + s, false, false});
  }
  expectEveryCodeAsListed({30000, 100000, 100000}, tiling, lister);
}

}  // namespace
}  // namespace quad

namespace quad {
namespace {

// canonicalLine lists only the orientations that lead after three entries;
// its record must be the one of the greatest of all eight codes.
void expectCanonicalOfAllEight(const BouwkampCode& code, CanonicalCoder& coder) {
  std::string line;
  for (std::int32_t n : code) line += std::to_string(n) + " ";
  if (!coder.canonicalLine(line).empty()) return;
  CodeLineWork work;
  ASSERT_EQ(readTilingLine(line, Separators::kBlanked, 3, work), "") << line;
  OrientationCodes codes;
  OrientationLister lister;
  testing::orientationCodes(lister, work.code, work.tiling, codes);
  CanonicalCoder reference;
  const Orientation chosen = reference.canonicalCode(codes, digitWidth(work.code[1], work.code[2]));
  std::string expected;
  writeTablecode(codes[chosen - 1], expected);
  ASSERT_EQ(coder.record(), expected) << line;
  ASSERT_EQ(coder.chosen(), chosen) << line;
}

TEST(CanonicalLine, IsTheGreatestOfAllEightCodesOfTrueTilings) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> side(1, 30);
  CanonicalCoder coder;
  for (int i = 0; i < 500; ++i) {
    // Squares and symmetric tilings make ties that only later entries break.
    const int width = side(rng);
    const int height = i % 3 == 0 ? width : side(rng);
    expectCanonicalOfAllEight(testing::randomTiling(rng, width, height).code(), coder);
  }
  expectCanonicalOfAllEight({4, 2, 2, 1, 1, 1, 1}, coder);
  expectCanonicalOfAllEight({9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}, coder);
}

TEST(CanonicalLine, IsTheGreatestOfAllEightCodesOfAnyCode) {
  std::mt19937 rng(29);
  std::uniform_int_distribution<int> length(3, 14);
  std::uniform_int_distribution<std::int32_t> small(-2, 12);
  std::uniform_int_distribution<std::int32_t> any(-5, 2000000000);
  std::bernoulli_distribution extreme(0.05);
  CanonicalCoder coder;
  for (int i = 0; i < 5000; ++i) {
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    for (std::int32_t& n : code) n = extreme(rng) ? any(rng) : small(rng);
    expectCanonicalOfAllEight(code, coder);
  }
}

}  // namespace
}  // namespace quad
