// The stamped table against std::unordered_map, round after round: rounds of
// many sizes, so that the table grows and later rounds use part of it, and
// keys from a small range, so that one round's keys meet the last round's
// slots.
#include "shared/stamped_table.h"

#include <cstdint>
#include <random>
#include <unordered_map>

#include "gtest/gtest.h"

namespace quad {
namespace {

TEST(StampedTable, EveryRoundStartsEmptyAndCountsLikeAMap) {
  StampedTable<std::uint64_t, int> table;
  std::mt19937_64 rng(5);
  for (int round = 0; round < 300; ++round) {
    const std::size_t keys = 1 + rng() % (round % 7 == 0 ? 2000 : 40);
    table.startRound(2 * keys);
    std::unordered_map<std::uint64_t, int> expected;
    for (std::size_t k = 0; k < keys; ++k) {
      // Half the keys repeat within the round; some are the largest key.
      const std::uint64_t key = k % 9 == 0 ? ~std::uint64_t{0} : rng() % (keys / 2 + 1);
      bool added;
      int& count = table.findOrAdd(key, 0, added);
      ASSERT_EQ(added, expected.count(key) == 0) << "round " << round << " key " << key;
      ++count;
      ++expected[key];
    }
    for (std::uint64_t key = 0; key < keys; ++key) {
      bool added;
      const int count = table.findOrAdd(key, 0, added);
      const auto it = expected.find(key);
      ASSERT_EQ(added, it == expected.end()) << "round " << round << " key " << key;
      if (!added) {
        EXPECT_EQ(count, it->second);
      }
    }
  }
}

}  // namespace
}  // namespace quad
