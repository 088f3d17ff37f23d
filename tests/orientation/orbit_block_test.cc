// writeBlock writes each size's text once and copies it into the eight
// lines; its parts together must be the block of the eight codes written one
// by one.
#include "orientation/orbit_block.h"

#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "orientation/orientation.h"
#include "support/all_orientation_codes.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

// The parts of a block, as writeBlock hands them on.
struct CollectedParts : BlockParts {
  void write(std::string_view part) override { parts.emplace_back(part); }
  std::vector<std::string> parts;
};

// A short block comes in one part; a long one in parts that are never much
// more than kPartSize, so that it is never held whole.
void expectBlockOfTheCodes(const BouwkampCode& code, OrbitLister& orbits) {
  std::string line;
  for (std::int32_t n : code) line += std::to_string(n) + " ";
  const SkipReason skip = orbits.orbitBlock(line);
  CodeLineWork work;
  ASSERT_EQ(skip, readTilingLine(line, Separators::kBlanked, 3, work)) << line;
  if (!skip.empty()) return;
  CollectedParts collected;
  orbits.writeBlock(collected);
  OrientationCodes codes;
  OrientationLister lister;
  testing::orientationCodes(lister, work.code, work.tiling, codes);
  std::string expected;
  testing::writeOrbitBlock(codes, expected);
  std::string block;
  for (const std::string& part : collected.parts) block += part;
  ASSERT_EQ(block, expected) << line;
  if (expected.size() < OrbitLister::kPartSize) {
    EXPECT_EQ(collected.parts.size(), 1u) << line;
    return;
  }
  for (std::size_t k = 0; k < collected.parts.size(); ++k) {
    EXPECT_LT(collected.parts[k].size(), OrbitLister::kPartSize + OrbitLister::kLongestBatch);
    if (k + 1 < collected.parts.size()) {
      EXPECT_GE(collected.parts[k].size(), OrbitLister::kPartSize);
    }
  }
}

TEST(OrbitBlock, IsTheBlockOfTheEightCodes) {
  std::mt19937 rng(41);
  std::uniform_int_distribution<int> side(1, 40);
  std::uniform_int_distribution<int> length(3, 30);
  std::uniform_int_distribution<std::int32_t> small(-3, 12);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::bernoulli_distribution extreme(0.05);
  OrbitLister orbits;  // reused, as quadorbit reuses it
  for (int i = 0; i < 1000; ++i) {
    ASSERT_NO_FATAL_FAILURE(
        expectBlockOfTheCodes(testing::randomTiling(rng, side(rng), side(rng)).code(), orbits));
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    for (std::int32_t& n : code) n = extreme(rng) ? any(rng) : small(rng);
    ASSERT_NO_FATAL_FAILURE(expectBlockOfTheCodes(code, orbits));
  }
}

// Lines longer than the block the text is built in, then lines of more
// squares than keep a text of each size, with sizes of every length; a short
// line after them in the same lister.
TEST(OrbitBlock, LongLinesOfLongNumbers) {
  OrbitLister orbits;
  for (std::int32_t count : {2000, 70000}) {
    BouwkampCode code = {count, 1000, 2000000000};
    for (std::int32_t k = 0; k < count; ++k) {
      code.push_back(k % 3 == 0 ? 1000000000 + k : k % 12);
    }
    expectBlockOfTheCodes(code, orbits);
  }
  std::mt19937 rng(3);
  expectBlockOfTheCodes(testing::randomTiling(rng, 300, 200, 4).code(), orbits);
  const BouwkampCode wide = testing::randomTiling(rng, 600, 400, 2).code();
  ASSERT_GT(wide.size(), std::size_t{70000});
  expectBlockOfTheCodes(wide, orbits);
  expectBlockOfTheCodes(testing::randomTiling(rng, 9, 7).code(), orbits);
}

}  // namespace
}  // namespace quad
