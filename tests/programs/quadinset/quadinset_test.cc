// quadinset end to end: the real program in a temporary folder, its output
// checked against the grid model of compounds; with quadinlay where both
// programs read their input alike.
#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/compound_model.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

constexpr char kProgress[] =
    " Processing bouwkampcodes to create compound squared squares, CSSs ...\n";
constexpr char k112[] = "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33";
constexpr char kFourLines[] =
    "7 4 4 1 1 2 1 1 2 2 \n"
    "7 4 4 2 1 1 1 1 2 2 \n"
    "7 4 4 2 2 1 1 2 1 1 \n"
    "7 4 4 2 2 2 1 1 1 1 \n";

std::string console(const std::string& processed, const std::string& saved) {
  return std::string(kProgress) + processed + saved + " This program has run for: T seconds.\n";
}

TEST(Quadinset, FourUnitSquaresInThemselves) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n");
  RunResult r = run("quadinset", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out), console(" 1 bouwkampcodes from file c.txt processed.\n",
                                        " 4 bouwkampcodes saved to css-c.txt\n"));
  EXPECT_EQ(dir.read("css-c.txt"), kFourLines);
}

TEST(Quadinset, EveryHostGuestAndElementInFileOrder) {
  TempDir dir;
  // The 112 square as Bouwkamp code with a title, then the four unit squares.
  dir.write("c.txt",
            "21 112 112 (50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33) * "
            "112A\n"
            "4 2 2 1 1 1 1");  // no final newline
  RunResult r = run("quadinset", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out), console(" 2 bouwkampcodes from file c.txt processed.\n",
                                        " 50 bouwkampcodes saved to css-c.txt\n"));
  const std::string expected = modelCompoundFile({square112(), fourUnitSquares()}, false);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 50);
  EXPECT_EQ(dir.read("css-c.txt"), expected);

  // The tablecode with the title after "*" reads the same; without the "*"
  // the title's leading number becomes one more element.
  dir.write("t.txt", std::string(k112) + " * 112A\n4 2 2 1 1 1 1\n");
  run("quadinset", {"t.txt"}, dir.path());
  EXPECT_EQ(dir.read("css-t.txt"), expected);
  dir.write("n.txt", std::string(k112) + " 112A\n");
  run("quadinset", {"n.txt"}, dir.path());
  const std::string withTitle = dir.read("css-n.txt");
  EXPECT_EQ(std::count(withTitle.begin(), withTitle.end(), '\n'), 22);
  EXPECT_EQ(withTitle.substr(0, withTitle.find(' ')), "43");
}

TEST(Quadinset, RandomSquaredSquaresMatchTheModel) {
  std::mt19937 rng(21);
  std::vector<ModelTiling> models;
  std::string file;
  for (int i = 0; i < 6; ++i) {
    models.push_back(randomTiling(rng, 3 + i, 3 + i));
    file += models.back().tablecode() + "\n";
  }
  TempDir dir;
  dir.write("r.txt", file);
  RunResult r = run("quadinset", {"r.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.read("css-r.txt"), modelCompoundFile(models, false));
}

TEST(Quadinset, WhereTheInputEnds) {
  struct Case {
    std::string name;
    std::string content;
    std::string output;  // empty: no output file
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"short first line", "4 2 2\n4 2 2 1 1 1 1\n", ""},
      {"blank first line", "\n4 2 2 1 1 1 1\n", ""},
      // The code after a short line is not even a guest.
      {"short line in the middle", "4 2 2 1 1 1 1\n1 2\n2 5 5 5\n", kFourLines},
      {"blank line in the middle", "4 2 2 1 1 1 1\n\n2 5 5 5\n", kFourLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("c.txt", c.content);
    RunResult r = run("quadinset", {"c.txt"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    if (c.output.empty()) {
      EXPECT_EQ(maskRunTime(r.out), console("", " 0 bouwkampcodes saved to css-c.txt\n"));
      EXPECT_EQ(dir.entries(), std::vector<std::string>{"c.txt"});
    } else {
      EXPECT_EQ(maskRunTime(r.out), console(" 1 bouwkampcodes from file c.txt processed.\n",
                                            " 4 bouwkampcodes saved to css-c.txt\n"));
      EXPECT_EQ(dir.read("css-c.txt"), c.output);
    }
  }
}

TEST(Quadinset, SkippedLinesAreNeitherHostNorGuest) {
  TempDir dir;
  dir.write("c.txt",
            "4 2 2 1 1 1 1\n"
            "abcdefgh\n"
            "4 0 2 1 1 1 1\n"
            "2 9 9 2000000000 2000000000\n"
            "   2   3\n");
  RunResult r = runCombined("quadinset", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined), std::string(kProgress) +
                                         " line 2 of c.txt skipped: fewer than two numbers\n"
                                         " line 3 of c.txt skipped: width 0\n"
                                         " line 4 of c.txt skipped: sizes beyond 32 bits\n"
                                         " 2 bouwkampcodes from file c.txt processed.\n"
                                         " 8 bouwkampcodes saved to css-c.txt\n"
                                         " This program has run for: T seconds.\n");
  // The two-number guest adds no square; it scales the host by 3.
  EXPECT_EQ(dir.read("css-c.txt"), std::string(kFourLines) +
                                       "2 6 6 3 3 3 \n"
                                       "2 6 6 3 3 3 \n"
                                       "2 6 6 3 3 3 \n"
                                       "2 6 6 3 3 3 \n");
}

TEST(Quadinset, CompoundsBeyond32BitsAreSkipped) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n2 1073741825\n");
  RunResult r = runCombined("quadinset", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            std::string(kProgress) +
                " compound of lines 1 and 2 at element 3 skipped: sizes beyond 32 bits\n"
                " compound of lines 1 and 2 at element 4 skipped: sizes beyond 32 bits\n"
                " compound of lines 1 and 2 at element 5 skipped: sizes beyond 32 bits\n"
                " compound of lines 1 and 2 at element 6 skipped: sizes beyond 32 bits\n"
                " 2 bouwkampcodes from file c.txt processed.\n"
                " 4 bouwkampcodes saved to css-c.txt\n"
                " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("css-c.txt"), kFourLines);
}

// What the end-to-end test of both compound programs needs to know of each.
struct CompoundProgram {
  std::string name;
  std::string progress;
  std::string prefix;
  bool perfectOnly;
};

std::ostream& operator<<(std::ostream& os, const CompoundProgram& p) { return os << p.name; }

class BothPrograms : public ::testing::TestWithParam<CompoundProgram> {};

// A line holding a number beyond 32 bits, first, in the middle or last, is
// skipped with its own line number and is neither host nor guest: what is
// written are the compounds of the other lines alone, which the model makes
// by putting one true tiling into a square of another. Cut at that
// number, the 112 square of line 3 and the squares of lines 1 and 7 would be
// no tilings, and every compound of them neither. The guest of line 5 is
// beyond 32 bits in every host; its messages name the input's line numbers.
TEST_P(BothPrograms, SkipALineWithANumberBeyond32Bits) {
  const CompoundProgram& p = GetParam();
  TempDir dir;
  dir.write("c.txt",
            "4 2 2 1 1 1 99999999999999999999999\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 2147483648\n"
            "4 2 2 1 1 1 1\n"
            "2 1073741825\n"
            "6 3 3 (2,1)(1)(1,1,1)\n"
            "6 3 3 (2,1)(1)(1,-2147483649,1)\n");
  RunResult r = run(p.name, {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  std::string err;
  for (int line : {1, 3, 7}) {
    err += " line " + std::to_string(line) + " of c.txt skipped: sizes beyond 32 bits\n";
  }
  for (auto [host, elements] : {std::pair{2, 21}, {4, 4}, {6, 6}}) {
    for (int k = 3; k < 3 + elements; ++k) {
      err += " compound of lines " + std::to_string(host) + " and 5 at element " +
             std::to_string(k) + " skipped: sizes beyond 32 bits\n";
    }
  }
  EXPECT_EQ(r.err, err);
  const std::string expected = modelCompoundFile(
      {square112(), fourUnitSquares(), tilingFromSizes(3, 3, {2, 1, 1, 1, 1, 1})}, p.perfectOnly);
  const auto saved = std::count(expected.begin(), expected.end(), '\n');
  EXPECT_EQ(saved, p.perfectOnly ? 18 : 3 * (21 + 4 + 6));
  EXPECT_EQ(maskRunTime(r.out), p.progress + " 4 bouwkampcodes from file c.txt processed.\n " +
                                    std::to_string(saved) + " bouwkampcodes saved to " + p.prefix +
                                    "c.txt\n This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read(p.prefix + "c.txt"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CompoundPrograms, BothPrograms,
    ::testing::Values(CompoundProgram{"quadinset", kProgress, "css-", false},
                      CompoundProgram{
                          "quadinlay",
                          " Processing bouwkampcodes to create compound perfect squared squares "
                          "(CPSSs) ...\n",
                          "cpss-", true}),
    [](const ::testing::TestParamInfo<CompoundProgram>& info) { return info.param.name; });

}  // namespace
}  // namespace quad::testing
