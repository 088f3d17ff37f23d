// allSizesDifferent looks for a repeated size through a bitmap of hashed
// sizes and sorts them only past a few hundred; through isPerfect it must
// agree with sorting the sizes, on short and long codes alike.
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "gtest/gtest.h"
#include "support/perfect_code.h"

namespace quad {
namespace {

bool sortedHasNoRepeat(const BouwkampCode& listed) {
  if (listed.size() <= 3) return true;
  std::vector<std::int32_t> sizes(listed.begin() + 3, listed.end());
  std::sort(sizes.begin(), sizes.end());
  return std::adjacent_find(sizes.begin(), sizes.end()) == sizes.end();
}

TEST(IsPerfectStraightforward, AgreesWithSortingTheSizes) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> length(0, 700);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::bernoulli_distribution repeat(0.3);
  std::vector<std::int32_t> scratch;  // reused, as the programs reuse it
  int perfect = 0;
  for (int i = 0; i < 2000; ++i) {
    BouwkampCode listed(static_cast<std::size_t>(length(rng) / (i % 5 == 0 ? 1 : 8)));
    for (std::int32_t& n : listed) n = any(rng);
    // Now and then one size again, anywhere after the header.
    if (listed.size() > 4 && repeat(rng)) {
      std::uniform_int_distribution<std::size_t> at(3, listed.size() - 1);
      listed[at(rng)] = listed[at(rng)];
    }
    const bool expected = sortedHasNoRepeat(listed);
    perfect += expected;
    ASSERT_EQ(testing::isPerfect(listed, scratch), expected) << "case " << i;
  }
  EXPECT_GT(perfect, 500);
  EXPECT_LT(perfect, 1900);
}

}  // namespace
}  // namespace quad
