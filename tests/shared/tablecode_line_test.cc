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

// Numbers of every length and sign, and lines longer than the block the text
// is built in, against the numbers written one by one. A wide line's string
// takes its room once, not twice its text as doubling would.
TEST(TablecodeLines, NumbersOfEveryLengthInLongLines) {
  const std::int32_t edges[] = {
      0,         9,          10,     99,     100,     999,        1000,           9999,
      10000,     99999,      100000, 999999, 1000000, 9999999,    10000000,       99999999,
      100000000, 1000000000, -1,     -9999,  12345,   2147483647, -2147483647 - 1};
  for (std::size_t count :
       {std::size_t{1}, std::size_t{16}, std::size_t{1000}, std::size_t{4000}}) {
    BouwkampCode code;
    for (std::size_t k = 0; k < count; ++k) {
      // Every other number one more, the greatest 32-bit value left as it is.
      for (std::int32_t n : edges) code.push_back(n == 2147483647 ? n : n + (k % 2 == 1));
    }
    std::string expected = "kept";
    for (std::int32_t n : code) expected += std::to_string(n) + " ";
    expected += "\n";
    std::string out = "kept";
    writeTablecode(code, out);
    EXPECT_EQ(out, expected) << count;
    if (code.size() > 65536) {
      EXPECT_LE(out.capacity(), out.size() + 64);
    }
  }
}

}  // namespace
}  // namespace quad
