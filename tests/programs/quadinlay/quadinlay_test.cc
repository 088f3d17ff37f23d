// quadinlay end to end: only the perfect compounds, checked against the grid
// model of compounds.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/compound_model.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

// Every console line of quadinlay starts with a blank.
constexpr char kProgress[] =
    " Processing bouwkampcodes to create compound perfect squared squares (CPSSs) ...\n";

// The 112 square is read with a title after "*". The program writes the perfect compounds of the
// square put into its own elements, and the file must equal the grid model's output with
// perfect-only set.
TEST(Quadinlay, KeepsThePerfectCompoundsOf112InItself) {
  TempDir dir;
  dir.write("s.txt",
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 * 21 : 112A\n");
  RunResult r = run("quadinlay", {"s.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out), std::string(kProgress) +
                                    " 1 bouwkampcodes from file s.txt processed.\n"
                                    " 18 bouwkampcodes saved to cpss-s.txt\n"
                                    " This program has run for: T seconds.\n");
  const std::string expected = modelCompoundFile({square112()}, true);
  // Pinning the model's count at 18 also makes a change in the model fail here, and not only a
  // change in the program.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 18);
  EXPECT_EQ(dir.read("cpss-s.txt"), expected);
}

TEST(Quadinlay, PerfectAndRandomSquaredSquaresMatchTheModel) {
  // Two perfect squares, the 112 square and its compound in its own first
  // element, among random ones that have repeated sizes.
  std::mt19937 rng(18);
  // The second model is the 112 square put into the element at index 0 of itself; it must itself
  // be perfect for the test to mean what it says.
  std::vector<ModelTiling> models = {square112(), modelCompound(square112(), square112(), 0)};
  ASSERT_TRUE(modelIsPerfect(models[1]));
  // These random 4x4, 5x5 and 6x6 tilings have repeated sizes, so their compounds are dropped as
  // not perfect.
  for (int i = 0; i < 3; ++i) models.push_back(randomTiling(rng, 4 + i, 4 + i));
  std::string file;
  for (const ModelTiling& model : models) file += model.tablecode() + "\n";
  TempDir dir;
  dir.write("r.txt", file);
  RunResult r = run("quadinlay", {"r.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  const std::string expected = modelCompoundFile(models, true);
  // The six lines together give 85 perfect compounds in the model.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 85);
  EXPECT_EQ(dir.read("cpss-r.txt"), expected);
}

// Four unit squares have no perfect compound. The "processed" line is absent, the saved count is
// 0, and no output file is made even though the message names one.
TEST(Quadinlay, NoPerfectCompoundWritesNoFile) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n");
  RunResult r = run("quadinlay", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out), std::string(kProgress) +
                                    " 0 bouwkampcodes saved to cpss-c.txt\n"
                                    " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"c.txt"});
}

}  // namespace
}  // namespace quad::testing
