#include "shared/bracketing.h"

#include <string>
#include <string_view>

#include "gtest/gtest.h"

namespace quad {
namespace {

std::string bracketed(const std::string& text, std::string_view title = {}) {
  BouwkampCode code;
  parseCodeLine(text, Separators::kBlanked, code);
  Tiling tiling;
  EXPECT_TRUE(rebuildTiling(code, tiling)) << text;
  std::string out;
  formatBracketed(code, tiling, title, out);
  return out;
}

TEST(FormatBracketed, Cases) {
  struct Case {
    std::string code;
    std::string line;
  };
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9", "9 33 32 (18,15)(7,8)(14,4)(10,1)(9)\n"},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33",
       "21 112 112 (50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33)\n"},
      // Four squares meeting at a point: the second row is one group.
      {"4 2 2 1 1 1 1", "4 2 2 (1,1)(1,1)\n"},
      {"21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1",
       "21 6 6 (1,1,1,1,1,1)(1,4,1)(1)(1)(1)(1)(1)(1)(1,1,1,1,1,1)\n"},
      {"3 5 5", "3 5 5 \n"},
      // Sizes that do not fill the rectangle leave their group open.
      {"3 5 5 2 2 2", "3 5 5 (2,2,2\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(bracketed(c.code), c.line) << c.code;
  EXPECT_EQ(bracketed("9 33 32 18 15 7 8 14 4 10 1 9", " a title"),
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n");
}

}  // namespace
}  // namespace quad
