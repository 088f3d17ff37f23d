// quadorbit end to end: the real program in a temporary folder.
#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

const std::string kRectangleBlock =
    "9 33 32 18 15 7 8 14 4 10 1 9 \n"
    "9 33 32 15 18 8 7 4 14 1 10 9 \n"
    "9 33 32 9 10 14 8 1 7 4 18 15 \n"
    "9 33 32 14 10 9 1 8 4 7 18 15 \n"
    "9 32 33 18 14 4 10 15 7 1 9 8 \n"
    "9 32 33 15 8 9 7 1 10 18 4 14 \n"
    "9 32 33 9 8 15 1 7 10 4 18 14 \n"
    "9 32 33 14 18 10 4 7 15 9 1 8 \n"
    "\n";
const std::string kHeaderBlock =
    "5 7 3 \n5 7 3 \n5 7 3 \n5 7 3 \n5 3 7 \n5 3 7 \n5 3 7 \n5 3 7 \n\n";

TEST(Quadorbit, WritesTheBlockOfTheRectangle) {
  TempDir dir;
  dir.write("r.txt", "9 33 32 18 15 7 8 14 4 10 1 9\n");
  RunResult r = run("quadorbit", {"r.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out), " Processing bouwkampcodes...\n" + kRectangleBlock +
                                    " 1 bouwkampcodes from file r.txt processed.\n"
                                    " 8 bouwkampcodes saved to qorbit-r.txt\n"
                                    " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("qorbit-r.txt"), kRectangleBlock);
}

// A line it cannot use is read (and counted as read) but writes no block.
TEST(Quadorbit, BlocksInInputOrderAndSkippedLines) {
  TempDir dir;
  dir.write("c.txt",
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "4 2\n"
            "4 2 2 1 1 1 1\n"
            "2 9 9 2000000000 2000000000\n"
            "5 7 3");
  const std::string squares =
      "4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n"
      "4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n4 2 2 1 1 1 1 \n\n";
  for (int runs = 1; runs <= 2; ++runs) {
    RunResult r = runCombined("quadorbit", {"c.txt", "ignored"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(maskRunTime(r.combined),
              " Processing bouwkampcodes...\n" + kRectangleBlock +
                  " line 2 of c.txt skipped: fewer than three numbers\n" + squares +
                  " line 4 of c.txt skipped: sizes beyond 32 bits\n" + kHeaderBlock +
                  " 5 bouwkampcodes from file c.txt processed.\n"
                  " 24 bouwkampcodes saved to qorbit-c.txt\n"
                  " This program has run for: T seconds.\n");
  }
  const std::string once = kRectangleBlock + squares + kHeaderBlock;
  EXPECT_EQ(dir.read("qorbit-c.txt"), once + once);
}

// A block longer than the console's buffer (a 100 x 100 grid of unit
// squares) goes out in its place among the other blocks and the messages,
// and a standard output that takes nothing is reported once.
TEST(Quadorbit, ABlockLongerThanTheConsoleBufferKeepsItsPlace) {
  std::string grid = "10000 100 100";
  std::string gridLine = "10000 100 100 ";
  for (int i = 0; i < 10000; ++i) {
    grid += " 1";
    gridLine += "1 ";
  }
  std::string gridBlock;
  for (int r = 0; r < 8; ++r) gridBlock += gridLine + "\n";
  gridBlock += "\n";
  TempDir dir;
  dir.write("c.txt", "9 33 32 18 15 7 8 14 4 10 1 9\n4 2\n" + grid + "\n4 2\n5 7 3\n");
  const std::string blocks = kRectangleBlock + gridBlock + kHeaderBlock;
  const std::string skipped = " line 2 of c.txt skipped: fewer than three numbers\n";
  const std::string skippedAfter = " line 4 of c.txt skipped: fewer than three numbers\n";
  const std::string summary =
      " 5 bouwkampcodes from file c.txt processed.\n"
      " 24 bouwkampcodes saved to qorbit-c.txt\n"
      " This program has run for: T seconds.\n";
  RunResult r = runCombined("quadorbit", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined), " Processing bouwkampcodes...\n" + kRectangleBlock + skipped +
                                         gridBlock + skippedAfter + kHeaderBlock + summary);
  EXPECT_EQ(dir.read("qorbit-c.txt"), blocks);

  TempDir full;
  full.write("c.txt", "9 33 32 18 15 7 8 14 4 10 1 9\n4 2\n" + grid + "\n4 2\n5 7 3\n");
  Streams streams;
  streams.out = Stream::kFull;
  r = runWith("quadorbit", {"c.txt"}, full.path(), streams);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot write standard output.\n" + skipped + skippedAfter);
  EXPECT_EQ(full.read("qorbit-c.txt"), blocks);
}

// The orbit block of `tiling` by geometry: every square's place in each of
// the eight pictures, the picture read row by row, left to right.
std::string modelOrbitBlock(const ModelTiling& tiling) {
  std::string block;
  for (int r = 1; r <= 8; ++r) {
    std::vector<std::tuple<int, int, int>> placed;  // top, left and size in the picture
    for (const ModelSquare& s : tiling.squares) {
      const int fromRight = tiling.width - s.left - s.size;
      const int fromBottom = tiling.height - s.top - s.size;
      const int tops[8] = {s.top,  s.top,     fromBottom, fromBottom,
                           s.left, fromRight, fromRight,  s.left};
      const int lefts[8] = {s.left, fromRight, fromRight,  s.left,
                            s.top,  s.top,     fromBottom, fromBottom};
      placed.emplace_back(tops[r - 1], lefts[r - 1], s.size);
    }
    std::sort(placed.begin(), placed.end());
    const bool turned = r > 4;
    block += std::to_string(tiling.squares.size()) + " " +
             std::to_string(turned ? tiling.height : tiling.width) + " " +
             std::to_string(turned ? tiling.width : tiling.height) + " ";
    for (const auto& [top, left, size] : placed) block += std::to_string(size) + " ";
    block += "\n";
  }
  return block + "\n";
}

// A strip three units high of random columns: a 2 x 2 square over or under
// two unit squares, or a 3 x 3 square. Squares in tablecode order.
ModelTiling randomStrip(std::mt19937& rng, int columns) {
  ModelTiling strip;
  strip.height = 3;
  std::vector<ModelSquare> rows[3];
  std::uniform_int_distribution<int> kind(0, 2);
  for (int c = 0; c < columns; ++c) {
    const int x = strip.width;
    switch (kind(rng)) {
      case 0:
        rows[0].push_back({2, x, 0});
        rows[2].insert(rows[2].end(), {{1, x, 2}, {1, x + 1, 2}});
        strip.width += 2;
        break;
      case 1:
        rows[0].insert(rows[0].end(), {{1, x, 0}, {1, x + 1, 0}});
        rows[1].push_back({2, x, 1});
        strip.width += 2;
        break;
      default:
        rows[0].push_back({3, x, 0});
        strip.width += 3;
    }
  }
  for (const std::vector<ModelSquare>& row : rows) {
    strip.squares.insert(strip.squares.end(), row.begin(), row.end());
  }
  return strip;
}

// A block of over a MiB is written in parts: the file and standard output
// still get it byte for byte, in its place among the short blocks.
TEST(Quadorbit, AWideLinesBlockIsWrittenWhole) {
  ASSERT_EQ(modelOrbitBlock(tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9})),
            kRectangleBlock);
  std::mt19937 rng(7);
  const ModelTiling wide = randomStrip(rng, 40000);
  const std::string wideBlock = modelOrbitBlock(wide);
  ASSERT_GT(wideBlock.size(), std::size_t{1} << 20);
  TempDir dir;
  dir.write("w.txt", "5 7 3\n" + wide.tablecode() + "\n9 33 32 18 15 7 8 14 4 10 1 9\n");
  RunResult r = run("quadorbit", {"w.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string blocks = kHeaderBlock + wideBlock + kRectangleBlock;
  EXPECT_EQ(maskRunTime(r.out), " Processing bouwkampcodes...\n" + blocks +
                                    " 3 bouwkampcodes from file w.txt processed.\n"
                                    " 24 bouwkampcodes saved to qorbit-w.txt\n"
                                    " This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("qorbit-w.txt"), blocks);

  // A disk that fills up in the middle of the wide block, after some of its
  // parts were written: the file ends with the block before it. (Standard
  // output, which the limit would cut too, goes to a reader that has gone.)
  TempDir full;
  full.write("w.txt", "5 7 3\n" + wide.tablecode() + "\n9 33 32 18 15 7 8 14 4 10 1 9\n");
  Streams streams;
  streams.out = Stream::kBrokenPipe;
  {
    FileSizeLimit limit(kHeaderBlock.size() + wideBlock.size() / 2);
    r = runWith("quadorbit", {"w.txt"}, full.path(), streams);
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Cannot write file qorbit-w.txt.\n");
  EXPECT_EQ(full.read("qorbit-w.txt"), kHeaderBlock);
}

TEST(Quadorbit, EmptyInputWritesNoFile) {
  TempDir dir;
  dir.write("empty.txt", "");
  dir.write("blank.txt", " \n5 7 3\n");
  for (const std::string name : {"empty.txt", "blank.txt"}) {
    RunResult r = run("quadorbit", {name}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(maskRunTime(r.out),
              " Processing bouwkampcodes...\n 0 bouwkampcodes saved to qorbit-" + name +
                  "\n This program has run for: T seconds.\n");
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"blank.txt", "empty.txt"}));
}

}  // namespace
}  // namespace quad::testing
