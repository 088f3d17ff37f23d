// quadnorm end to end: the real program in a temporary folder.
#include <algorithm>
#include <random>
#include <string>

#include "gtest/gtest.h"
#include "support/grid_orientation_model.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

// The canonical line of the 33 x 32 rectangle: quadnorm writes every number followed by a space,
// so each line ends with " \n".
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
  // A skipped line writes nothing to the file. "5 3 7" and "10 2 5 ..." come out with width and
  // height swapped, since the turned picture's code is greater.
  const std::string written =
      kRectangle + kRectangle + kRectangle + kRectangle + kRectangle +
      "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 \n"
      "5 7 3 \n"
      "10 5 2 1 1 1 1 1 1 1 1 1 1 \n"
      "4 2 2 1 1 1 1 \n";
  // The combined stream shows each skip message between the lines written before and after it.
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

// The expected output shows that reading stops at the empty first line, so the tiling after it is
// never reached.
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
  // Nothing read also means no qnorm-e.txt is made.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"e.txt"});
}

// Random tilings given in random orientations: every line comes out as the
// greatest code of the turned pictures (compared entry by entry), and quadnorm
// run on its own output writes the same file again.
TEST(Quadnorm, CanonicalLinesOfRandomTilingsAreStable) {
  // A fixed seed makes the 300 tilings the same on every run.
  std::mt19937 rng(23);
  std::string input;
  std::string expected;
  for (int round = 0; round < 300; ++round) {
    const int width = 1 + round % 29;
    // Every fourth round is square (for example round 4 gives 5 x 5); the others are 1 to 29 wide
    // and 1 to 31 high.
    const int height = round % 4 == 0 ? width : 1 + (round * 3) % 31;
    const ModelTiling model = randomTiling(rng, width, height);
    std::vector<std::vector<std::int32_t>> codes;
    for (int r = 1; r <= 8; ++r) codes.push_back(orientedTiling(model, r).code());
    input += orientedTiling(model, 1 + round % 8).tablecode() + "\n";
    // max_element on vectors compares entry by entry, which gives the greatest of the eight codes.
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
  // Running quadnorm on its own output must change nothing, so the second file equals the first.
  RunResult again = run("quadnorm", {"qnorm-random.txt"}, dir.path());
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(dir.read("qnorm-qnorm-random.txt"), expected);
}

}  // namespace
}  // namespace quad::testing
