// quadrim end to end: the real program in a temporary folder.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// A line is echoed and copied to X.enb once for each largest square off the rim, so the second 18
// by 6 line, with two squares of 2 off the rim, appears twice; the count of 5 counts these copies,
// not lines.
TEST(Quadrim, CopiesALineOnceForEveryLargestSquareOffTheRim) {
  TempDir dir;
  // Lines whose largest square touches a side, such as the 33 by 32 one or the lone square of 5,
  // are read and dropped without a word; the blank line before the last one ends the input, so
  // that repeated first line is never read.
  dir.write("X",
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n"
            "4 2 2 1 1 1 1\n"
            "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"
            "1 5 5 5\n"
            "4 2\n"
            "3 5 5\n"
            "18\n"
            "2 9 9 2000000000 2000000000\n"
            "21 6 6 (1,1,1,1,1,1)(1,4,1)(1)(1)(1)(1)(1)(1)(1,1,1,1,1,1) * 21 : a title\n"
            "\n"
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  RunResult r = runCombined("quadrim", {"X"}, dir.path());
  EXPECT_EQ(r.status, 0);
  // Messages for skipped lines come in input order among the echoes, with the line's number in the
  // file; the bracketed line is echoed with its title just as written.
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing bouwkampcode  ...\n"
            "4 not on boundary 21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "2 not on boundary 18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"
            "line 10 of X skipped: fewer than two numbers\n"
            "line 11 of X skipped: sizes beyond 32 bits\n"
            "4 not on boundary 21 6 6 (1,1,1,1,1,1)(1,4,1)(1)(1)(1)(1)(1)(1)(1,1,1,1,1,1) * 21 "
            ": a title\n"
            "5 tilings saved with largest element not on boundary \n"
            "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("X.enb"),
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"
            "21 6 6 (1,1,1,1,1,1)(1,4,1)(1)(1)(1)(1)(1)(1)(1,1,1,1,1,1) * 21 : a title\n");
}

// Empty, ended by a blank first line, or without a largest square off the rim.
TEST(Quadrim, InputsWithNothingToWrite) {
  const char* const kEmptyRun =
      "Processing bouwkampcode  ...\n"
      "0 tilings saved with largest element not on boundary \n"
      "This program has run for: T seconds.\n";
  // The second case's blank first line ends the input before its one line of squares is read; in
  // the third, the largest square of each line lies on the rim or there is none.
  for (const char* content : {"", "\n1 5 5 5\n", "9 33 32 18 15 7 8 14 4 10 1 9\n4 2\n"}) {
    TempDir dir;
    dir.write("X", content);
    RunResult r = run("quadrim", {"X"}, dir.path());
    EXPECT_EQ(r.status, 0) << content;
    EXPECT_EQ(r.err, "") << content;
    EXPECT_EQ(maskRunTime(r.out), kEmptyRun) << content;
    // When nothing is to be written, no X.enb is made.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X"}) << content;
  }
}

}  // namespace
}  // namespace quad::testing
