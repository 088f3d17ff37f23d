// quadnorm end to end: the real program in a temporary folder.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "gtest/gtest.h"
#include "support/grid_orientation_model.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

const std::string kRectangle = "9 33 32 18 15 7 8 14 4 10 1 9 \n";

TEST(Quadnorm, WritesOneCanonicalLinePerTiling) {
  TempDir dir;
  dir.write("c.txt",
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "9 33 32 9 10 14 8 1 7 4 18 15\n"
            "9 32 33 18 14 4 10 15 7 1 9 8\n"
            "9 32 33 14 18 10 4 7 15 9 1 8 * turned\n"
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n"
            "4 2\n"
            "5 3 7\n"
            "3 0 -2 1 1 1\n"
            "10 2 5 1 1 1 1 1 1 1 1 1 1\n"
            "2 9 9 2000000000 2000000000\n"
            "4 2 2 1 1 1 1");  // no final newline
  const std::string written =
      kRectangle + kRectangle + kRectangle + kRectangle + kRectangle +
      "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 \n"
      "5 7 3 \n"
      "10 5 2 1 1 1 1 1 1 1 1 1 1 \n"
      "4 2 2 1 1 1 1 \n";
  RunResult r = runCombined("quadnorm", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            " Processing bouwkampcodes...\n" + kRectangle + kRectangle + kRectangle + kRectangle +
                kRectangle +
                "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 \n"
                " line 7 of c.txt skipped: fewer than three numbers\n"
                "5 7 3 \n"
                " line 9 of c.txt skipped: width and height below 1\n"
                "10 5 2 1 1 1 1 1 1 1 1 1 1 \n"
                " line 11 of c.txt skipped: sizes beyond 32 bits\n"
                "4 2 2 1 1 1 1 \n"
                " 9 bouwkampcodes from file c.txt processed.\n"
                " 9 bouwkampcodes saved to qnorm-c.txt\n"
                " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("qnorm-c.txt"), written);
}

TEST(Quadnorm, SecondRunAppends) {
  TempDir dir;
  dir.write("sq.txt", "4 2 2 1 1 1 1\n5 3 7\n9 32 33 18 14 4 10 15 7 1 9 8\n");
  const std::string lines = "4 2 2 1 1 1 1 \n5 7 3 \n" + kRectangle;
  for (int runs = 1; runs <= 2; ++runs) {
    RunResult r = run("quadnorm", {"sq.txt", "ignored"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(maskRunTime(r.out), " Processing bouwkampcodes...\n" + lines +
                                      " 3 bouwkampcodes from file sq.txt processed.\n"
                                      " 3 bouwkampcodes saved to qnorm-sq.txt\n"
                                      " This program has run for: T seconds.\n");
  }
  EXPECT_EQ(dir.read("qnorm-sq.txt"), lines + lines);
}

TEST(Quadnorm, EmptyFirstLineTouchesNoFile) {
  TempDir dir;
  dir.write("e.txt", "\n9 33 32 18 15 7 8 14 4 10 1 9\n");
  RunResult r = run("quadnorm", {"e.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out),
            " Processing bouwkampcodes...\n"
            " 0 bouwkampcodes saved to qnorm-e.txt\n"
            " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"e.txt"});
}

TEST(Quadnorm, HelpBannerAndLoadErrors) {
  TempDir dir;
  RunResult help = run("quadnorm", {}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(
      help.out,
      " Bouwkamp code is named after C. J. Bouwkamp, who introduced it\n"
      " The purpose of bouwkampcode is to provide a concise notation for dissections\n"
      " of rectangles (and squares) into squares. \n"
      " quadnorm is an application\n"
      " designed to read a squared rectangle or squared square bouwkampcode\n"
      " and produce the canonical code of that tiling, in tablecode.\n"
      " tablecode is bouwkampcode without parentheses and commas.\n"
      " The parenthesis around a group of numbers in bouwkampcode means squares, with sizes given "
      "by the numbers, \n"
      " have their tops at the same height and are contiguous from left to right.\n"
      " tablecode consists of a string of numbers, firstly the number of squares in the "
      "dissection,\n"
      " called the order, then the width and height of the dissection, then the sizes of the "
      "squares, \n"
      " called the elements, in order from the top left to the right, then filling the remaining "
      "gaps, \n"
      " from left to right until the bottom of the dissection is reached and the dissection is "
      "tiled. \n"
      " A squared square or squared rectangle can be rotated and reflected in 8 ways\n"
      " each of the 8 ways has a different bouwkampcode. One of those 8 codes is the canonical "
      "code of that tiling.\n"
      " For perfect squarings it is the code with the largest corner element in the top left "
      "square, and the larger \n"
      " of the 2 elements adjacent to it on it's right.  For imperfect squarings the same rule "
      "applies but further \n"
      " elements of the 8 codes may need to be compared, element by element, the canonical code is "
      "the largest code\n"
      " lexicographically speaking, based on numerical comparison of corresponding elements in the "
      "canonical code. \n"
      " Bouwkampcode can be converted to tablecode by replacing the commas and parentheses with "
      "spaces.\n"
      " Tablecode can be converted to bouwkampcode by using the quadbracket program.\n"
      " quadbracket, quadnorm and the other programs of the quad suite are built from its source "
      "tree\n"
      " quadnorm usage; quadnorm filename\n"
      " written by the quad suite developers\n"
      " version 1.0, December 2026\n"
      " contact: see README.md of the quad suite\n");
  RunResult missing = run("quadnorm", {"nothing.txt"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, " error; file nothing.txt failed to load\n");
  RunResult folder = run("quadnorm", {"."}, dir.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, " error; file . failed to load\n");
  EXPECT_TRUE(dir.entries().empty());
}

// The prefix lands in front of the directory part: qnorm-data/sq.txt cannot
// be made while no folder qnorm-data exists. Every line is still echoed and
// processed, none is saved.
TEST(Quadnorm, OutputInAMissingFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("data"));
  dir.write("data/sq.txt", "4 2 2 1 1 1 1\n5 3 7\n");
  RunResult r = runCombined("quadnorm", {"data/sq.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskRunTime(r.combined),
            " Processing bouwkampcodes...\n"
            " Cannot open file qnorm-data/sq.txt for output.\n"
            "4 2 2 1 1 1 1 \n"
            " Cannot open file qnorm-data/sq.txt for output.\n"
            "5 7 3 \n"
            " 2 bouwkampcodes from file data/sq.txt processed.\n"
            " 0 bouwkampcodes saved to qnorm-data/sq.txt\n"
            " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data"});
}

TEST(Quadnorm, OutputThatCannotBeWritten) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n5 3 7\n");
  ASSERT_EQ(::symlink("/dev/full", dir.file("qnorm-c.txt").c_str()), 0);
  RunResult r = run("quadnorm", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Cannot write file qnorm-c.txt.\n");
  EXPECT_EQ(maskRunTime(r.out),
            " Processing bouwkampcodes...\n"
            "4 2 2 1 1 1 1 \n"
            "5 7 3 \n"
            " 2 bouwkampcodes from file c.txt processed.\n"
            " 0 bouwkampcodes saved to qnorm-c.txt\n"
            " This program has run for: T seconds.\n");
}

// Random tilings given in random orientations: every line comes out as the
// greatest code of the turned pictures (compared entry by entry), and quadnorm
// run on its own output writes the same file again.
TEST(Quadnorm, CanonicalLinesOfRandomTilingsAreStable) {
  std::mt19937 rng(23);
  std::string input;
  std::string expected;
  for (int round = 0; round < 300; ++round) {
    const int width = 1 + round % 29;
    const int height = round % 4 == 0 ? width : 1 + (round * 3) % 31;
    const ModelTiling model = randomTiling(rng, width, height);
    std::vector<std::vector<std::int32_t>> codes;
    for (int r = 1; r <= 8; ++r) codes.push_back(orientedTiling(model, r).code());
    input += orientedTiling(model, 1 + round % 8).tablecode() + "\n";
    for (std::int32_t entry : *std::max_element(codes.begin(), codes.end())) {
      expected += std::to_string(entry) + " ";
    }
    expected += "\n";
  }
  TempDir dir;
  dir.write("random.txt", input);
  RunResult first = run("quadnorm", {"random.txt"}, dir.path());
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(dir.read("qnorm-random.txt"), expected);
  RunResult again = run("quadnorm", {"qnorm-random.txt"}, dir.path());
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(dir.read("qnorm-qnorm-random.txt"), expected);
}

}  // namespace
}  // namespace quad::testing
