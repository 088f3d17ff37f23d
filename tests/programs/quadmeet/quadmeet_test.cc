// quadmeet end to end: the real program in a temporary folder.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

TEST(Quadmeet, CopiesTheLinesWithACrossAsRead) {
  TempDir dir;
  dir.write("X",
            "4 2 2 1 1 1 1\n"
            "4 2 2 (1,1)(1,1) * a title\n"
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n"
            "2 2 4 2 2\n"
            "4 2\n"
            "18\n"
            "4 2 2\n"
            "2 9 9 2000000000 2000000000\n"
            "8 2 4 1 1 1 1 1 1 1 1\n"
            "\n"
            "4 2 2 1 1 1 1\n");
  RunResult r = runCombined("quadmeet", {"X"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            " Processing bouwkampcode for crosses...\n"
            " crossed 4 2 2 1 1 1 1\n"
            " crossed 4 2 2 (1,1)(1,1) * a title\n"
            " crossed 21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            " line 8 of X skipped: fewer than two numbers\n"
            " line 10 of X skipped: sizes beyond 32 bits\n"
            " crossed 8 2 4 1 1 1 1 1 1 1 1\n"
            " 11 bouwkampcode(s from file X processed.\n"
            " 4 tilings with cross(es) saved to X.qmeet\n"
            " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("X.qmeet"),
            "4 2 2 1 1 1 1\n"
            "4 2 2 (1,1)(1,1) * a title\n"
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
            "8 2 4 1 1 1 1 1 1 1 1\n");
}

// A line longer than the console's buffer goes out as it stands, between
// the shorter ones, each with its newline.
TEST(Quadmeet, ALongLineWithACrossBetweenShortOnes) {
  // This is a 200 by 200 grid of unit squares. Its line is "40000 200 200" followed by 40,000
  // copies of " 1", which makes 80,013 characters.
  std::string grid = "40000 200 200";
  for (int i = 0; i < 40000; ++i) grid += " 1";
  TempDir dir;
  dir.write("X", "4 2 2 1 1 1 1\n" + grid + "\n4 2 2 1 1 1 1 * last\n");
  RunResult r = runCombined("quadmeet", {"X"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            " Processing bouwkampcode for crosses...\n"
            " crossed 4 2 2 1 1 1 1\n"
            " crossed " +
                grid +
                "\n"
                " crossed 4 2 2 1 1 1 1 * last\n"
                " 3 bouwkampcode(s from file X processed.\n"
                " 3 tilings with cross(es) saved to X.qmeet\n"
                " This program has run for: T seconds.\n");
  // The long line sits unchanged between the two short ones, each line ending in a newline.
  EXPECT_EQ(dir.read("X.qmeet"), "4 2 2 1 1 1 1\n" + grid + "\n4 2 2 1 1 1 1 * last\n");
}

// None of these inputs has a cross. An empty file and one whose first line is blank count nothing,
// so no "processed" line appears. In every case the "no tilings" message replaces the saved count
// and no .qmeet file is made.
TEST(Quadmeet, InputsWithoutCrosses) {
  struct Case {
    const char* content;
    const char* console;
  };
  const Case cases[] = {
      {"", ""},
      {" \n4 2 2 1 1 1 1\n", ""},
      {"9 33 32 18 15 7 8 14 4 10 1 9\n4 2\n", " 2 bouwkampcode(s from file X processed.\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("X", c.content);
    RunResult r = run("quadmeet", {"X"}, dir.path());
    EXPECT_EQ(r.status, 0) << c.content;
    EXPECT_EQ(r.err, "") << c.content;
    EXPECT_EQ(maskRunTime(r.out), std::string(" Processing bouwkampcode for crosses...\n") +
                                      c.console +
                                      " no tilings with cross(es) found in file X\n"
                                      " This program has run for: T seconds.\n")
        << c.content;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X"}) << c.content;
  }
}

}  // namespace
}  // namespace quad::testing
