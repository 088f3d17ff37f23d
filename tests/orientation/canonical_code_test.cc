#include "orientation/canonical_code.h"

#include <algorithm>
#include <limits>
#include <random>
#include <string>

#include "gtest/gtest.h"
#include "shared/tablecode_line.h"
#include "support/all_orientation_codes.h"
#include "support/comparison_key.h"
#include "support/grid_orientation_model.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::string text(const BouwkampCode& code) {
  std::string out;
  writeTablecode(code, out);
  return out;
}

TEST(DigitWidth, DigitsOfTheLargerSide) {
  struct Case {
    std::int32_t width, height;
    int digits;
  };
  const Case cases[] = {{1, 1, 1},          {9, 2, 1},      {10, 3, 2},       {99, 99, 2},
                        {100, 7, 3},        {3, 112, 3},    {999, 0, 3},      {1000, 1, 4},
                        {1, 0, 1},          {112, -500, 3}, {kMax, kMin, 10}, {999999999, 1, 9},
                        {1000000000, 1, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(digitWidth(c.width, c.height), c.digits) << c.width << " " << c.height;
  }
}

TEST(ComparisonKey, PadsEveryEntryToTheDigitWidth) {
  struct Case {
    BouwkampCode code;
    int digitWidth;
    std::string key;
  };
  const Case cases[] = {
      {{9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}, 2, "093332181507081404100109"},
      {{10, 5, 2, 1, 1}, 1, "105211"},
      {{-5, 123, 7, 0}, 3, "0-5123007000"},  // the padding stands in front of the sign
      {{-12, 5}, 1, "-125"},
      {{kMin, kMax}, 11, "-214748364802147483647"},
  };
  std::string key = "left over";
  for (const Case& c : cases) {
    testing::comparisonKey(c.code, c.digitWidth, key);
    EXPECT_EQ(key, c.key) << text(c.code);
  }
}

// The choice by the rules' own tournament: every pair of keys compared once
// in its first n x digitWidth characters, a tie won by the lower orientation,
// the most wins taken, the lowest orientation among equal counts.
Orientation tournament(const OrientationCodes& codes, int digitWidth) {
  std::string keys[kOrientationCount];
  for (int r = 0; r < kOrientationCount; ++r) testing::comparisonKey(codes[r], digitWidth, keys[r]);
  const std::size_t length = codes[0].size() * static_cast<std::size_t>(digitWidth);
  int winCount[kOrientationCount] = {};
  for (int j = 2; j <= kOrientationCount; ++j) {
    for (int k = 1; k < j; ++k) {
      int order = 0;
      for (std::size_t c = 0; c < length && order == 0; ++c) {
        const unsigned char a = keys[j - 1][c];
        const unsigned char b = keys[k - 1][c];
        if (a != b) order = a > b ? 1 : -1;
      }
      ++winCount[order > 0 ? j - 1 : k - 1];
    }
  }
  return static_cast<Orientation>(std::max_element(winCount, winCount + kOrientationCount) -
                                  winCount) +
         1;
}

// Random eight-code sets that provoke every branch of the comparison: codes
// differing late or only in the last entry, orders with more digits than the
// width, negative entries, entries wider than the width, ties.
OrientationCodes randomCodeSet(std::mt19937& rng, int& width) {
  std::uniform_int_distribution<int> pick(0, 99);
  width = 1 + pick(rng) % 4;
  std::int64_t fits = 1;
  for (int i = 0; i < width; ++i) fits *= 10;
  const int n = 1 + pick(rng) % 7;
  const int alphabet = 1 + pick(rng) % 3;
  auto entry = [&](bool order) -> std::int32_t {
    const int kind = pick(rng);
    if (kind < 70) {  // few values, so that codes agree for long
      return static_cast<std::int32_t>(fits - 1 - (pick(rng) % alphabet) * (fits / 10 + 1) % fits);
    }
    if (kind < 80) return static_cast<std::int32_t>(order ? fits * (1 + pick(rng)) : pick(rng));
    if (kind < 90) return -(pick(rng) % 120);
    if (kind < 95) return static_cast<std::int32_t>(fits + pick(rng));
    return pick(rng) < 50 ? kMin : kMax;
  };
  OrientationCodes codes;
  BouwkampCode base;
  for (int k = 0; k < n; ++k) base.push_back(entry(k == 0));
  const bool sharedOrder = pick(rng) < 80;
  for (BouwkampCode& code : codes) {
    code = base;
    for (int changes = pick(rng) % 3; changes > 0; --changes) {
      const int k = pick(rng) % n;
      if (k == 0 && sharedOrder) continue;
      code[k] = entry(k == 0);
    }
  }
  return codes;
}

TEST(CanonicalCode, AgreesWithTheTournamentOnRandomCodeSets) {
  std::mt19937 rng(3);
  CanonicalCoder coder;
  for (int round = 0; round < 100000; ++round) {
    int width = 0;
    const OrientationCodes codes = randomCodeSet(rng, width);
    const Orientation expected = tournament(codes, width);
    const Orientation chosen = coder.canonicalCode(codes, width);
    if (chosen != expected) {
      std::string all;
      for (const BouwkampCode& code : codes) all += text(code);
      FAIL() << "digit width " << width << ", chosen " << chosen << ", tournament " << expected
             << ":\n"
             << all;
    }
  }
}

// Lines that are rarely tilings, through the whole path of quadnorm: the
// written line is the code of the tournament's orientation.
TEST(CanonicalCode, AgreesWithTheTournamentOnMalformedLines) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> pick(0, 99);
  CanonicalCoder coder;
  Tiling tiling;
  OrientationLister lister;
  OrientationCodes codes;
  int written = 0;
  for (int round = 0; round < 20000; ++round) {
    BouwkampCode code;
    const int n = 3 + pick(rng) % 10;
    const int scale = pick(rng) < 50 ? 10 : 1000;
    for (int k = 0; k < n; ++k) {
      const int kind = pick(rng);
      std::int32_t value = kind < 70   ? pick(rng) % scale
                           : kind < 85 ? -(pick(rng) % 30)
                                       : 100000 + pick(rng);
      if (k == 0 && pick(rng) < 30) value = 1000000 + pick(rng);
      code.push_back(value);
    }
    std::string line = text(code);
    line.pop_back();
    const SkipReason skip = coder.canonicalLine(line);
    if (!skip.empty()) {
      EXPECT_TRUE(std::max(code[1], code[2]) < 1) << line << skip;
      continue;
    }
    ASSERT_TRUE(rebuildTiling(code, tiling));
    testing::orientationCodes(lister, code, tiling, codes);
    const Orientation expected = tournament(codes, digitWidth(code[1], code[2]));
    ASSERT_EQ(coder.record(), text(codes[expected - 1])) << line;
    ++written;
  }
  EXPECT_GT(written, 15000);
}

TEST(CanonicalLine, WorkedExamples) {
  struct Case {
    std::string line;
    std::string written;
  };
  const std::string rectangle = "9 33 32 18 15 7 8 14 4 10 1 9 \n";
  const std::string square112 =
      "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 \n";
  const std::string order10 = "10 5 2 1 1 1 1 1 1 1 1 1 1 \n";
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9", rectangle},
      {"9 33 32 9 10 14 8 1 7 4 18 15", rectangle},  // the half turn
      {"9 32 33 18 14 4 10 15 7 1 9 8", rectangle},  // the transpose
      {"9 32 33 14 18 10 4 7 15 9 1 8", rectangle},  // the quarter turn clockwise
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title", rectangle},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33", square112},
      {"4 2 2 1 1 1 1", "4 2 2 1 1 1 1 \n"},
      {"5 7 3", "5 7 3 \n"},
      {"5 3 7", "5 7 3 \n"},
      {"10 5 2 1 1 1 1 1 1 1 1 1 1", order10},
      {"10 2 5 1 1 1 1 1 1 1 1 1 1", order10},
      // An element wider than the digit width: its key "12" is below "3".
      {"2 5 5 3 12", "2 5 5 3 12 \n"},
      // The order's extra digits push the elements out of the keys: all
      // eight tie, and orientation 1 stays although orientation 2 reads 4 1.
      {"100 2 2 1 4", "100 2 2 1 4 \n"},
  };
  CanonicalCoder coder;
  for (const Case& c : cases) {
    EXPECT_EQ(coder.canonicalLine(c.line), "") << c.line;
    EXPECT_EQ(coder.record(), c.written) << c.line;
  }
  EXPECT_EQ(coder.canonicalLine("9 33 32 18 15 7 8 14 4 10 1 9"), "");
  EXPECT_EQ(coder.chosen(), 1);
}

TEST(CanonicalLine, LinesItCannotUse) {
  struct Case {
    std::string line;
    std::string_view reason;
  };
  const Case cases[] = {
      {"4 2", "fewer than three numbers"},
      {"4 2 * 2 2 1", "fewer than three numbers"},
      {"(,)", "fewer than three numbers"},
      {"3 0 0 1 1 1", "width and height below 1"},
      {"3 -4 0", "width and height below 1"},
      {"2 9 9 2000000000 2000000000", "sizes beyond 32 bits"},
  };
  CanonicalCoder coder;
  ASSERT_EQ(coder.canonicalLine("1 1 1 1"), "");
  for (const Case& c : cases) EXPECT_EQ(coder.canonicalLine(c.line), c.reason) << c.line;
  EXPECT_EQ(coder.record(), "1 1 1 1 \n");
}

// For true tilings: the line is the greatest of the eight codes entry by
// entry, every orientation of the tiling gives it, and it is its own
// canonical code.
TEST(CanonicalLine, TrueTilingsInAnyOrientation) {
  std::mt19937 rng(17);
  CanonicalCoder coder;
  Tiling tiling;
  OrientationLister lister;
  OrientationCodes codes;
  for (int round = 0; round < 500; ++round) {
    const int width = 1 + round % 23;
    const int height = round % 5 == 0 ? width : 1 + (round * 5) % 19;
    const testing::ModelTiling model = testing::randomTiling(rng, width, height);
    const BouwkampCode code = model.code();
    ASSERT_TRUE(rebuildTiling(code, tiling));
    testing::orientationCodes(lister, code, tiling, codes);
    const std::string greatest = text(*std::max_element(codes.begin(), codes.end()));
    for (Orientation r = 1; r <= kOrientationCount; ++r) {
      const std::string line = testing::orientedTiling(model, r).tablecode();
      ASSERT_EQ(coder.canonicalLine(line), "");
      ASSERT_EQ(coder.record(), greatest) << line;
    }
    const std::string record = coder.record();
    ASSERT_EQ(coder.canonicalLine(record), "");
    ASSERT_EQ(coder.record(), record);
  }
}

}  // namespace
}  // namespace quad
