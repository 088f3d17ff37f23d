// The shared per-line routines are written for speed. Each is checked here
// against its straightforward form, over random codes and texts that include
// what no true tiling holds (sizes of 0, negative sizes, huge numbers, stray
// characters), so that a speed-up never changes a result.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/bracketing.h"
#include "shared/code_line.h"
#include "shared/tiling.h"
#include "support/scaled_tiling.h"
#include "support/straightforward_rebuild.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

std::string describe(const BouwkampCode& code) {
  std::string text;
  for (std::int32_t n : code) text += std::to_string(n) + " ";
  return text;
}

void expectSameRebuild(const BouwkampCode& code, Tiling& tiling) {
  std::vector<PlacedSquare> expected;
  const bool expectedOk = testing::straightforwardRebuild(code, expected);
  ASSERT_EQ(rebuildTiling(code, tiling), expectedOk) << describe(code);
  if (!expectedOk) return;
  ASSERT_EQ(tiling.squares.size(), expected.size()) << describe(code);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const PlacedSquare& a = tiling.squares[i];
    const PlacedSquare& b = expected[i];
    ASSERT_TRUE(a.size == b.size && a.left == b.left && a.top == b.top && a.right == b.right &&
                a.bottom == b.bottom && a.opensGroup == b.opensGroup &&
                a.closesGroup == b.closesGroup)
        << describe(code) << "square " << i;
  }
}

// The parse of `text`, both ways, against converting its tokens one by one;
// `code` is reused, as the programs reuse it.
void expectSameParse(const std::string& text, BouwkampCode& code) {
  for (Separators separators : {Separators::kKept, Separators::kBlanked}) {
    BouwkampCode expected;
    forEachToken(text, separators,
                 [&expected](std::string_view token) { expected.push_back(convertToken(token)); });
    parseCodeLine(text, separators, code);
    ASSERT_EQ(code, expected) << "\"" << text << "\"";
    for (std::size_t count : {0, 1, 3}) {
      parseLeadingNumbers(text, separators, count, code);
      const std::size_t leading = std::min(count, expected.size());
      ASSERT_EQ(code, BouwkampCode(expected.begin(), expected.begin() + leading))
          << count << " of \"" << text << "\"";
    }
  }
}

TEST(StraightforwardForms, RebuildOfTrueTilings) {
  std::mt19937 rng(20261214);
  Tiling tiling;  // reused, as the programs reuse it
  for (int i = 0; i < 400; ++i) {
    std::uniform_int_distribution<int> side(1, 40);
    const testing::ModelTiling model = testing::randomTiling(rng, side(rng), side(rng));
    expectSameRebuild(model.code(), tiling);
  }
}

TEST(StraightforwardForms, RebuildOfCodesThatAreNoTiling) {
  std::mt19937 rng(7);
  Tiling tiling;
  std::uniform_int_distribution<int> length(0, 30);
  std::uniform_int_distribution<int> small(-3, 12);
  std::uniform_int_distribution<int> pick(0, 19);
  for (int i = 0; i < 20000; ++i) {
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    for (std::int32_t& n : code) {
      const int kind = pick(rng);
      if (kind == 0) {
        n = std::numeric_limits<std::int32_t>::max() - (small(rng) + 3);
      } else if (kind == 1) {
        n = std::numeric_limits<std::int32_t>::min() + (small(rng) + 3);
      } else if (kind == 2) {
        n = kNoGap + small(rng);
      } else {
        n = small(rng);
      }
    }
    expectSameRebuild(code, tiling);
  }
}

// True tilings with edges just below 10^9, just above it and up to 2^31 - 1,
// and codes made from them by changing one number (by 1, or by the factor
// that scaled them), which take squares past the end of the range or leave
// edges exposed deeper than the next gap.
TEST(StraightforwardForms, RebuildOfTilingsWithSidesNear10To9And2To31) {
  std::mt19937 rng(29);
  Tiling tiling;
  std::uniform_int_distribution<int> side(1, 30);
  const std::int64_t kRanges[][2] = {{testing::kBillion - 60, testing::kBillion - 1},
                                     {testing::kBillion, testing::kBillion + 60},
                                     {testing::kBillion, testing::kLargestSide},
                                     {testing::kLargestSide - 60, testing::kLargestSide}};
  std::vector<std::pair<testing::ModelTiling, std::int64_t>> tilings;
  for (int i = 0; i < 800; ++i) {
    const auto& [least, most] = kRanges[i % std::size(kRanges)];
    const testing::ModelTiling model = testing::randomTiling(rng, side(rng), side(rng));
    // Every range holds a multiple of every side up to 30.
    const std::int64_t factor = testing::factorBetween(rng, model, least, most);
    tilings.push_back({testing::scaledTiling(model, factor), factor});
  }
  for (int height : {1327217884, 889516851, 1000000000, 1000000001}) {
    tilings.push_back({testing::euclidTiling(2147483647, height), 1});
  }
  std::uniform_int_distribution<int> change(0, 3);
  for (const auto& [scaled, factor] : tilings) {
    BouwkampCode code = scaled.code();
    ASSERT_NO_FATAL_FAILURE(expectSameRebuild(code, tiling));
    std::uniform_int_distribution<std::size_t> entry(1, code.size() - 1);
    const std::int64_t steps[] = {1, -1, factor, -factor};
    std::int32_t& changed = code[entry(rng)];
    changed = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(changed + steps[change(rng)], 0, testing::kLargestSide));
    ASSERT_NO_FATAL_FAILURE(expectSameRebuild(code, tiling));
  }
}

// Long codes without a negative size whose squares leave many edges exposed
// at many heights: the rebuild's exposed edges outgrow their sorted form.
TEST(StraightforwardForms, RebuildOfLongCodesWithManyExposedEdges) {
  std::mt19937 rng(17);
  Tiling tiling;
  std::uniform_int_distribution<int> length(100, 400);
  std::uniform_int_distribution<int> size(0, 40);
  std::uniform_int_distribution<int> width(1, 2000);
  for (int i = 0; i < 300; ++i) {
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    code[1] = width(rng);
    for (std::size_t k = 3; k < code.size(); ++k) code[k] = size(rng) / (i % 3 + 1);
    expectSameRebuild(code, tiling);
  }
}

// Long codes with negative sizes among the others: squares reach back over
// edges already exposed, which then stay in the rebuild's ordered tree or
// leave it many at a time.
TEST(StraightforwardForms, RebuildOfLongCodesWithNegativeSizes) {
  std::mt19937 rng(23);
  Tiling tiling;
  std::uniform_int_distribution<int> length(100, 3000);
  std::uniform_int_distribution<int> width(1, 500);
  for (int i = 0; i < 200; ++i) {
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    code[1] = width(rng);
    // From mostly positive sizes to mostly negative ones.
    std::uniform_int_distribution<int> size(-4 - i / 10, 30);
    for (std::size_t k = 3; k < code.size(); ++k) code[k] = size(rng);
    code[3 + static_cast<std::size_t>(i) % (code.size() - 3)] = -1;
    ASSERT_NO_FATAL_FAILURE(expectSameRebuild(code, tiling));
  }
}

TEST(StraightforwardForms, ParseCodeLineOfRandomTexts) {
  std::mt19937 rng(11);
  const std::string alphabet = "0123456789  ,()+-*\tA\r9999999999";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  BouwkampCode code;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) text.push_back(alphabet[letter(rng)]);
    ASSERT_NO_FATAL_FAILURE(expectSameParse(text, code));
  }
}

// Long texts, parsed many bytes at a time: mostly numbers and single
// blanks, with the odd tab, bracket, sign, letter, long number and token
// longer than the blocks the parse works in.
TEST(StraightforwardForms, ParseCodeLineOfLongRandomTexts) {
  std::mt19937 rng(19);
  const std::string pieces[] = {"7",
                                "42",
                                "913",
                                "1000",
                                "25",
                                "3",
                                "0",
                                "12345678",
                                "123456789",
                                "99999999999",
                                "+5",
                                "-17",
                                "(3,4)",
                                "12A",
                                "\t",
                                "\r",
                                "\xe9",
                                std::string(70, '8'),
                                std::string(80, 'x')};
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> common(0, 5);
  std::uniform_int_distribution<int> count(0, 200);
  BouwkampCode code;
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    for (int n = count(rng); n > 0; --n) {
      text += common(rng) != 0 ? pieces[piece(rng) % 6] : pieces[piece(rng)];
      text += common(rng) != 0 ? " " : (common(rng) < 3 ? "  " : ",");
    }
    ASSERT_NO_FATAL_FAILURE(expectSameParse(text, code));
  }
}

TEST(StraightforwardForms, FormatBracketedOfRandomCodes) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> length(3, 25);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<int> small(-2, 9);
  std::bernoulli_distribution huge(0.1);
  Tiling tiling;
  std::string out = "kept ";
  for (int i = 0; i < 5000; ++i) {
    BouwkampCode code(static_cast<std::size_t>(length(rng)));
    for (std::int32_t& n : code) n = huge(rng) ? any(rng) : small(rng);
    // Now and then a code and a title longer than the block the text is
    // built in.
    if (i % 50 == 0) code.resize(code.size() + 2000, i % 7);
    if (!rebuildTiling(code, tiling)) continue;
    const std::string title = i % 2 ? (i % 50 == 1 ? std::string(5000, 't') : " 9 : a title") : "";
    std::string expected = out;
    for (int k = 0; k < 3; ++k) {
      appendNumber(expected, code[k]);
      expected.push_back(' ');
    }
    for (const PlacedSquare& square : tiling.squares) {
      expected.push_back(square.opensGroup ? '(' : ',');
      appendNumber(expected, square.size);
      if (square.closesGroup) expected.push_back(')');
    }
    if (!title.empty()) expected += " *" + title;
    expected.push_back('\n');
    formatBracketed(code, tiling, title, out);
    ASSERT_EQ(out, expected) << describe(code);
    out = "kept ";
  }
}

}  // namespace
}  // namespace quad
