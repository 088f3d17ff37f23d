// orientationCodes lists all eight codes at once by counting sorts over edge
// ranks; each must equal the code that list() gives for its orientation by
// sorting, on true tilings and on squares placed anyhow.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "orientation/canonical_code.h"
#include "orientation/orientation.h"
#include "shared/tablecode_line.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

void expectEveryCodeAsListed(const BouwkampCode& code, const Tiling& tiling,
                             OrientationLister& lister) {
  OrientationCodes codes;
  lister.orientationCodes(code, tiling, codes);
  OrientationLister single;
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    BouwkampCode expected;
    single.list(r, code[0], code[1], code[2], tiling.squares, expected);
    ASSERT_EQ(codes[r - 1], expected) << "orientation " << r;
  }
}

TEST(OrientationCodes, EqualTheListedCodesOfTrueTilings) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> side(1, 30);
  OrientationLister lister;  // reused, as the programs reuse it
  Tiling tiling;
  for (int i = 0; i < 300; ++i) {
    const BouwkampCode code = testing::randomTiling(rng, side(rng), side(rng)).code();
    ASSERT_TRUE(rebuildTiling(code, tiling));
    expectEveryCodeAsListed(code, tiling, lister);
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
  lister.orientationCodes(work.code, work.tiling, codes);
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
