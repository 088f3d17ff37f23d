#include "shared/tablecode_line.h"

#include <string>

#include "gtest/gtest.h"

namespace quad {
namespace {

// Both line forms of each code, each appended after text already there.
TEST(TablecodeLines, BothFormsOfEachCode) {
  struct Case {
    BouwkampCode code;
    std::string tablecodeLine;         // writeTablecode
    std::string compactTablecodeLine;  // formatTablecode
  };
  const Case cases[] = {
      {{9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9},
       "9 33 32 18 15 7 8 14 4 10 1 9 \n",
       "9 33 32 18 15 7 8 14 4 10 1 9"},
      {{4, 2, 2, 1, 1, 1, 1}, "4 2 2 1 1 1 1 \n", "4 2 2 1 1 1 1"},
      {{0, 5, 3}, "0 5 3 \n", "0 5 3"},
      {{1, -5, 3, -2147483647 - 1}, "1 -5 3 -2147483648 \n", "1 -5 3 -2147483648"},
      {{-2147483647 - 1, 0, 2147483647}, "-2147483648 0 2147483647 \n", "-2147483648 0 2147483647"},
      {{7}, "7 \n", "7"},
      {{}, "\n", ""},
  };
  for (const Case& c : cases) {
    std::string written = "kept ";
    writeTablecode(c.code, written);
    EXPECT_EQ(written, "kept " + c.tablecodeLine);
    std::string formatted = "kept ";
    formatTablecode(c.code, formatted);
    EXPECT_EQ(formatted, "kept " + c.compactTablecodeLine);
  }
}

}  // namespace
}  // namespace quad
