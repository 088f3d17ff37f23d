#include "compound/code_list.h"

#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"

namespace quad {
namespace {

TEST(ReadIntegers, FormattedExtractionUntilTheFirstFailure) {
  struct Case {
    std::string line;
    BouwkampCode code;
  };
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9 * 9 : a title", {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}},
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : a title",
       {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}},
      // No split at "*": a number glued to it is taken whole.
      {"4 2 2 1 1 1 1* 4", {4, 2, 2, 1, 1, 1, 1}},
      // A title without "*" gives its leading number and ends the code there.
      {"4 2 2 1 1 1 1 112A 5", {4, 2, 2, 1, 1, 1, 1, 112}},
      {"1.5 3", {1}},
      {"0x1A 3", {0}},
      // Each read starts where the last number ended.
      {"12-5 +7", {12, -5, 7}},
      {"00012 -0 +0", {12, 0, 0}},
      {"\t4\v2\f2\r", {4, 2, 2}},
      {"(((4 , 2)", {4, 2}},
      {"2147483647 -2147483648 5", {2147483647, -2147483647 - 1, 5}},
      // A number beyond 32 bits is not taken and ends the code.
      {"5 2147483648 7", {5}},
      {"5 -2147483649 7", {5}},
      {"5 99999999999999999999999999 7", {5}},
      {"- 5", {}},
      {"+", {}},
      {"-(5", {}},
      {"abc 5", {}},
      {"* 4 2 2 1 1 1 1", {}},
      {"", {}},
  };
  BouwkampCode code = {99};
  for (const Case& c : cases) {
    readIntegers(c.line, code);
    EXPECT_EQ(code, c.code) << '"' << c.line << '"';
  }
}

TEST(CodeList, KeepsUsableCodesWithTheirCorners) {
  CodeList codes;
  struct Line {
    std::string text;
    std::string_view skip;
  };
  const Line lines[] = {
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : 33x32", ""},
      {"abcdefgh", skip_reason::kFewerThanTwo},
      {"7       * 7 : x", skip_reason::kFewerThanTwo},
      {"4 0 2 1 1 1 1", skip_reason::kWidthZero},
      {"2 9 9 2000000000 2000000000", skip_reason::kBeyond32Bits},
      {"   2   3", ""},
      {"3 5 5", ""},
  };
  // Line numbers past 32 bits are kept as they are.
  const std::int64_t before = std::int64_t{1} << 32;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(codes.add(lines[i].text, before + static_cast<std::int64_t>(i) + 1), lines[i].skip)
        << lines[i].text;
  }
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes.lineNumber(0), before + 1);
  EXPECT_EQ(codes.lineNumber(1), before + 6);
  EXPECT_EQ(codes.lineNumber(2), before + 7);

  const PlacedCode rectangle = codes[0];
  EXPECT_EQ(BouwkampCode(rectangle.code.begin(), rectangle.code.end()),
            (BouwkampCode{9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}));
  const Corner corners[] = {{0, 0},   {18, 0},  {18, 15}, {25, 15}, {0, 18},
                            {14, 18}, {14, 22}, {24, 22}, {24, 23}};
  ASSERT_EQ(rectangle.corners.size(), std::size(corners));
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    EXPECT_EQ(rectangle.corners[i].left, corners[i].left) << i;
    EXPECT_EQ(rectangle.corners[i].top, corners[i].top) << i;
  }
  EXPECT_EQ(BouwkampCode(codes[1].code.begin(), codes[1].code.end()), (BouwkampCode{2, 3}));
  EXPECT_TRUE(codes[1].corners.empty());
  EXPECT_EQ(codes[2].code.size(), 3u);
  EXPECT_TRUE(codes[2].corners.empty());
}

}  // namespace
}  // namespace quad
