// quadmeet end to end: the real program in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ(dir.read("X.qmeet"), "4 2 2 1 1 1 1\n" + grid + "\n4 2 2 1 1 1 1 * last\n");
}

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

TEST(Quadmeet, SecondRunAppends) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1 * t\n");
  run("quadmeet", {"c.txt"}, dir.path());
  run("quadmeet", {"c.txt", "ignored"}, dir.path());
  EXPECT_EQ(dir.read("c.txt.qmeet"), "4 2 2 1 1 1 1 * t\n4 2 2 1 1 1 1 * t\n");
}

TEST(Quadmeet, HelpBannerAndLoadErrors) {
  TempDir dir;
  RunResult help = run("quadmeet", {}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out,
            " quadmeet is an application\n"
            " designed to detect crosses in a bouwkampcode file.\n"
            " usage; quadmeet filename\n"
            " written by the quad suite developers\n"
            " version 1.0, December 2026\n"
            " contact: see README.md of the quad suite\n");
  RunResult missing = run("quadmeet", {"nothing.txt"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, " error; file nothing.txt failed to load\n");
  RunResult folder = run("quadmeet", {"."}, dir.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, " error; file . failed to load\n");
  EXPECT_TRUE(dir.entries().empty());
}

// Found, echoed, but not saved: the summary still speaks of the tilings found
// with a cross, and counts none as saved.
TEST(Quadmeet, OutputThatCannotBeOpenedOrWritten) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n2 2 4 2 2\n8 2 4 1 1 1 1 1 1 1 1\n");
  ASSERT_EQ(::mkdir(dir.file("c.txt.qmeet").c_str(), 0755), 0);
  RunResult r = runCombined("quadmeet", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskRunTime(r.combined),
            " Processing bouwkampcode for crosses...\n"
            " Cannot open file c.txt.qmeet for output.\n"
            " crossed 4 2 2 1 1 1 1\n"
            " Cannot open file c.txt.qmeet for output.\n"
            " crossed 8 2 4 1 1 1 1 1 1 1 1\n"
            " 3 bouwkampcode(s from file c.txt processed.\n"
            " 0 tilings with cross(es) saved to c.txt.qmeet\n"
            " This program has run for: T seconds.\n");
  ASSERT_EQ(::rmdir(dir.file("c.txt.qmeet").c_str()), 0);

  ASSERT_EQ(::symlink("/dev/full", dir.file("c.txt.qmeet").c_str()), 0);
  r = run("quadmeet", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Cannot write file c.txt.qmeet.\n");
  EXPECT_EQ(maskRunTime(r.out),
            " Processing bouwkampcode for crosses...\n"
            " crossed 4 2 2 1 1 1 1\n"
            " crossed 8 2 4 1 1 1 1 1 1 1 1\n"
            " 3 bouwkampcode(s from file c.txt processed.\n"
            " 0 tilings with cross(es) saved to c.txt.qmeet\n"
            " This program has run for: T seconds.\n");
}

}  // namespace
}  // namespace quad::testing
