// quadtwins end to end: the real program in a temporary folder.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// A line is echoed and written to X.ism when it pairs with the line before or the line after it; a
// line that pairs on both sides, as the middle 4 by 4 one does, is written once. Bracketed input
// is written as plain sizes, without its title.
TEST(Quadtwins, WritesNeighbouringIsomersOnce) {
  TempDir dir;
  // The third line, the 33 by 32 with its sides swapped, pairs with neither neighbour and is
  // dropped. The "9 9" line is skipped but still counted among the 12 processed, and the last two
  // lines, being alike, pair.
  dir.write("X",
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "9 33 32 15 18 8 7 4 14 1 10 9\n"
            "9 32 33 18 14 4 10 15 7 1 9 8\n"
            "4 4 4 2 2 2 1\n"
            "4 4 4 2 2 1 1\n"
            "4 4 4 1 2 2 2\n"
            "3 5 4 4 1 2\n"
            "3 5 4 1 2 2\n"
            "9 9\n"
            "4 5 4 1 2 3 9\n"
            "3 5 4 1 2 3\n"
            "3 5 4 1 2 3");  // identical to the line before; no final newline
  RunResult r = runCombined("quadtwins", {"X"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing bouwkampcode file X for isomers ...\n"
            " isomer 9 33 32 18 15 7 8 14 4 10 1 9\n"
            " isomer 9 33 32 15 18 8 7 4 14 1 10 9\n"
            " isomer 4 4 4 2 2 2 1\n"
            " isomer 4 4 4 2 2 1 1\n"
            " isomer 4 4 4 1 2 2 2\n"
            " isomer 3 5 4 4 1 2\n"
            " isomer 3 5 4 1 2 2\n"
            "line 9 of X skipped: fewer than three numbers\n"
            " isomer 4 5 4 1 2 3 9\n"
            " isomer 3 5 4 1 2 3\n"
            " isomer 3 5 4 1 2 3\n"
            "12 Bouwkampcodes from X processed;\n"
            "10 isomers saved to X.ism\n"
            "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("X.ism"),
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "9 33 32 15 18 8 7 4 14 1 10 9\n"
            "4 4 4 2 2 2 1\n"
            "4 4 4 2 2 1 1\n"
            "4 4 4 1 2 2 2\n"
            "3 5 4 4 1 2\n"
            "3 5 4 1 2 2\n"
            "4 5 4 1 2 3 9\n"
            "3 5 4 1 2 3\n"
            "3 5 4 1 2 3\n");
}

// With no pair, no X.ism is made and standard error stays empty.
TEST(Quadtwins, InputsWithoutPairs) {
  struct Case {
    const char* content;
    const char* console;
  };
  // A blank first line ends the input before the identical pair is read, and a lone line has no
  // neighbour to pair with; in the last case the blank line stops the input before the transpose's
  // duplicate.
  const Case cases[] = {
      {"", "0 Bouwkampcodes from X processed;\n"},
      {"\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n", "0 Bouwkampcodes from X processed;\n"},
      {"9 33 32 18 15 7 8 14 4 10 1 9\n", "1 Bouwkampcodes from X processed;\n"},
      // the transpose; then a blank line ends the input before a pair
      {"9 33 32 18 15 7 8 14 4 10 1 9\n9 32 33 18 14 4 10 15 7 1 9 8\n\n"
       "9 32 33 18 14 4 10 15 7 1 9 8\n",
       "2 Bouwkampcodes from X processed;\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("X", c.content);
    RunResult r = run("quadtwins", {"X"}, dir.path());
    EXPECT_EQ(r.status, 0) << c.content;
    EXPECT_EQ(r.err, "") << c.content;
    EXPECT_EQ(maskRunTime(r.out), std::string("Processing bouwkampcode file X for isomers ...\n") +
                                      c.console + "This program has run for: T seconds.\n")
        << c.content;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X"}) << c.content;
  }
}

}  // namespace
}  // namespace quad::testing
