// quadrim end to end: the real program in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

TEST(Quadrim, CopiesALineOnceForEveryLargestSquareOffTheRim) {
  TempDir dir;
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

TEST(Quadrim, EmptyInputsAndNoArgument) {
  const char* const kEmptyRun =
      "Processing bouwkampcode  ...\n"
      "0 tilings saved with largest element not on boundary \n"
      "This program has run for: T seconds.\n";
  for (const char* content : {"", "\n1 5 5 5\n", "9 33 32 18 15 7 8 14 4 10 1 9\n4 2\n"}) {
    TempDir dir;
    dir.write("X", content);
    RunResult r = run("quadrim", {"X"}, dir.path());
    EXPECT_EQ(r.status, 0) << content;
    EXPECT_EQ(r.err, "") << content;
    EXPECT_EQ(maskRunTime(r.out), kEmptyRun) << content;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X"}) << content;
  }
  TempDir dir;
  RunResult help = run("quadrim", {}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(maskRunTime(help.out),
            std::string("quadrim is an application\n"
                        "designed to detect largest elements not on boundary in a bouwkampcode "
                        "file.\n") +
                kEmptyRun);
  EXPECT_TRUE(dir.entries().empty());
}

TEST(Quadrim, SecondRunAppends) {
  TempDir dir;
  dir.write("c.txt", "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n");
  run("quadrim", {"c.txt"}, dir.path());
  run("quadrim", {"c.txt", "ignored"}, dir.path());
  EXPECT_EQ(dir.read("c.txt.enb"),
            "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"
            "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n");
}

TEST(Quadrim, LoadErrors) {
  TempDir dir;
  RunResult missing = run("quadrim", {"nothing.txt"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "error; file nothing.txt failed to load\n");
  RunResult folder = run("quadrim", {"."}, dir.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "error; file . failed to load\n");
  EXPECT_TRUE(dir.entries().empty());
}

TEST(Quadrim, OutputThatCannotBeOpenedOrWritten) {
  TempDir dir;
  dir.write("c.txt", "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n");
  ASSERT_EQ(::mkdir(dir.file("c.txt.enb").c_str(), 0755), 0);
  RunResult r = runCombined("quadrim", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing bouwkampcode  ...\n"
            "Cannot open file c.txt.enb for output.\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "Cannot open file c.txt.enb for output.\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "0 tilings saved with largest element not on boundary \n"
            "This program has run for: T seconds.\n");
  ASSERT_EQ(::rmdir(dir.file("c.txt.enb").c_str()), 0);

  ASSERT_EQ(::symlink("/dev/full", dir.file("c.txt.enb").c_str()), 0);
  r = run("quadrim", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot write file c.txt.enb.\n");
  EXPECT_EQ(maskRunTime(r.out),
            "Processing bouwkampcode  ...\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
            "0 tilings saved with largest element not on boundary \n"
            "This program has run for: T seconds.\n");
}

}  // namespace
}  // namespace quad::testing
