/*
 * Checks the code-line helpers against tables of inputs and expected results: splitting a line at
 * a star into numbers and title, turning a token into a 32-bit integer, parsing a line into a
 * BouwkampCode with separators kept or blanked, and blanking separators in place. Each failure
 * prints the input that caused it.
 */
#include "shared/code_line.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace quad {
namespace {

TEST(SplitAtStar, Cases) {
  struct Case {
    std::string line;
    std::string codePart;
    // What follows the star, with its leading blank kept.
    std::string titleTail;
  };
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9 * a title", "9 33 32 18 15 7 8 14 4 10 1 9", " a title"},
      {"9 33 32 18 15 7 8 14 4 10 1 9", "9 33 32 18 15 7 8 14 4 10 1 9", ""},
      // A digit glued to the star stays with the numbers.
      {"1 10 9* title", "1 10 9", " title"},
      {"3 5 5\t*x", "3 5 5", "x"},
      {"*21 : 112A", "*21 : 112A", "21 : 112A"},
      {"4 2 2 1 1 1 1 *", "4 2 2 1 1 1 1", ""},
      {"1 2 * a * b", "1 2", " a * b"},
  };
  for (const Case& c : cases) {
    CodeLine parts = splitAtStar(c.line);
    EXPECT_EQ(parts.codePart, c.codePart) << c.line;
    EXPECT_EQ(parts.titleTail, c.titleTail) << c.line;
  }
}

TEST(ConvertToken, Cases) {
  struct Case {
    std::string token;
    std::int32_t value;
  };
  const Case cases[] = {
      {"112", 112},
      {"112A", 112},
      {"12abc", 12},
      {"1.5", 1},
      {"(18", 0},
      {"*", 0},
      {"abc", 0},
      {"-", 0},
      {"+7", 7},
      {"-5", -5},
      {"0x1A", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 2147483647},
      {"00000000000000000000007", 7},
      {"--5", 0},
  };
  // Only a leading sign and digits count; values out of range clamp to the 32-bit limits, so
  // "2147483648" gives 2147483647. A token that starts with anything else gives 0.
  for (const Case& c : cases) EXPECT_EQ(convertToken(c.token), c.value) << c.token;
}

TEST(ParseCodeLine, BothFormsGiveTheSameCode) {
  const BouwkampCode expected = {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9};
  BouwkampCode code;
  parseCodeLine("9 33 32 18 15 7 8 14 4 10 1 9", Separators::kKept, code);
  EXPECT_EQ(code, expected);
  parseCodeLine("9 33 32 (18,15)(7,8)(14,4)(10,1)(9)", Separators::kBlanked, code);
  EXPECT_EQ(code, expected);
  // Without blanking, the groups are one token that begins with "(".
  parseCodeLine("9 33 32 (18,15)(7,8)(14,4)(10,1)(9)", Separators::kKept, code);
  // The "(" token converts to 0, so a single 0 follows the three leading numbers.
  EXPECT_EQ(code, (BouwkampCode{9, 33, 32, 0}));
  parseCodeLine("4\t2  2\r", Separators::kKept, code);
  EXPECT_EQ(code, (BouwkampCode{4, 2, 2}));
  // A line of blanks leaves the code empty, replacing what the earlier parse put there.
  parseCodeLine("   ", Separators::kBlanked, code);
  EXPECT_TRUE(code.empty());
}

TEST(BlankSeparators, KeepsLength) {
  std::string text = "9 33 32 (18,15)(9)";
  blankSeparators(text);
  // Each "(", "," and ")" becomes one space, so "(18,15)(9)" becomes " 18 15  9 " at the same
  // length.
  EXPECT_EQ(text, "9 33 32  18 15  9 ");
}

}  // namespace
}  // namespace quad
