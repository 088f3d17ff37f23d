#include "postscript/nested_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/nested_picture_ghostscript.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

// The part of a picture that depends on the code: from "/size" to the line
// that closes `squares`.
std::string body(const std::string& picture) {
  std::size_t begin = picture.find("/size ");
  std::size_t end = picture.find("\t\t] def\n");
  if (begin == std::string::npos || end == std::string::npos) return "no body in:\n" + picture;
  return picture.substr(begin, end + 8 - begin);
}

TEST(ComposeNestedPicture, NamesAndEntriesOfTheWorkedExamples) {
  NestedPictureWork work;
  ASSERT_EQ(composeNestedPicture("4 2 2 1 1 1 1", "q.txt", work), "");
  EXPECT_EQ(work.pictures, 1);
  EXPECT_EQ(work.fileName, "q.txt4-2-1.ps");
  EXPECT_EQ(body(work.picture),
            "/size 2 def\n"
            "262 size div dup scale\n"
            "/squares [\n"
            "[1 -1 1]\n"
            "[-1 -1 1]\n"
            "[1 1 1]\n"
            "[-1 1 1]\n"
            "\t\t] def\n");

  // Bouwkamp code with a title; the square of 18 at the top left is drawn at
  // the lower right.
  ASSERT_EQ(
      composeNestedPicture("9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : a title", "q.txt", work), "");
  EXPECT_EQ(work.fileName, "q.txt9-33-2.ps");
  const std::string start = "/size 33 def\n262 size div dup scale\n/squares [\n[15 -14 18]\n";
  EXPECT_EQ(body(work.picture).substr(0, start.size()), start);

  // Equal order and width: the running number keeps the files apart.
  ASSERT_EQ(composeNestedPicture("4 2 2 1 1 1 1", "dir/q.txt", work), "");
  EXPECT_EQ(work.fileName, "dir/q.txt4-2-3.ps");

  // The running number goes on past 32 bits.
  work.pictures = std::int64_t{1} << 31;
  ASSERT_EQ(composeNestedPicture("4 2 2 1 1 1 1", "q.txt", work), "");
  EXPECT_EQ(work.fileName, "q.txt4-2-2147483649.ps");
}

TEST(ComposeNestedPicture, ShortLinesAndLargeNumbers) {
  struct Case {
    std::string line;
    std::string skip;  // empty: drawn
    std::string body;  // when drawn
  };
  const std::string empty = "262 size div dup scale\n/squares [\n\t\t] def\n";
  const Case cases[] = {
      {"3 5 5", "", "/size 5 def\n" + empty},
      {"2 7", "", "/size 7 def\n" + empty},
      {"4", std::string(skip_reason::kFewerThanTwo), ""},
      {"  * 4 2 2", std::string(skip_reason::kFewerThanTwo), ""},
      {"2 9 9 2000000000 2000000000", std::string(skip_reason::kBeyond32Bits), ""},
      // Entries leave 32 bits although every edge fits: written exactly.
      {"1 2147483647 5 -2147483648", "",
       "/size 2147483647 def\n262 size div dup scale\n/squares [\n"
       "[4294967295 -2147483653 -2147483648]\n\t\t] def\n"},
  };
  for (const Case& c : cases) {
    NestedPictureWork work;
    work.pictures = 5;
    EXPECT_EQ(composeNestedPicture(c.line, "x", work), c.skip) << c.line;
    if (c.skip.empty()) {
      EXPECT_EQ(work.pictures, 6) << c.line;
      EXPECT_EQ(body(work.picture), c.body) << c.line;
    } else {
      EXPECT_EQ(work.pictures, 5) << c.line;
    }
  }
}

TEST(ComposeNestedPicture, EntriesAreTwiceTheCentresTurnedByAHalfTurn) {
  std::mt19937 rng(103);
  NestedPictureWork work;
  for (int i = 0; i < 300; ++i) {
    const int width = 1 + static_cast<int>(rng() % 30);
    const int height = 1 + static_cast<int>(rng() % 30);
    testing::ModelTiling model = testing::randomTiling(rng, width, height);
    const std::string line = model.tablecode() + " * title";
    ASSERT_EQ(composeNestedPicture(line, "m", work), "") << line;
    std::istringstream entries(body(work.picture));
    std::string text;
    for (int skip = 0; skip < 3; ++skip) std::getline(entries, text);
    for (const testing::ModelSquare& s : model.squares) {
      ASSERT_TRUE(std::getline(entries, text)) << line;
      // Centre from the tiling's centre: x leftward, y downward, doubled.
      std::ostringstream expected;
      expected << '[' << width - 2 * s.left - s.size << ' ' << 2 * s.top + s.size - height << ' '
               << s.size << ']';
      ASSERT_EQ(text, expected.str()) << line;
    }
    std::getline(entries, text);
    EXPECT_EQ(text, "\t\t] def") << line;
  }
}

// The picture of `line`, written as picture.ps into `dir`.
void writePicture(const testing::TempDir& dir, const std::string& line,
                  const std::string& editFrom = {}, const std::string& editTo = {}) {
  NestedPictureWork work;
  ASSERT_EQ(composeNestedPicture(line, "x", work), "") << line;
  if (!editFrom.empty()) {
    std::size_t at = work.picture.find(editFrom);
    ASSERT_NE(at, std::string::npos) << editFrom;
    work.picture.replace(at, editFrom.size(), editTo);
  }
  dir.write("picture.ps", work.picture);
}

testing::SquareTrace tracePicture(const testing::TempDir& dir) {
  dir.write("trace.ps", testing::kSquareTracePrelude);
  testing::GhostscriptRun gs = testing::runGhostscript({"trace.ps", "picture.ps"}, dir.path());
  EXPECT_EQ(gs.status, 0) << gs.output.substr(0, 2000);
  testing::SquareTrace trace = testing::parseSquareTrace(gs.output);
  EXPECT_EQ(trace.other, "");
  return trace;
}

const char kSquare112[] = "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33";
const char kRectangle33[] = "9 33 32 18 15 7 8 14 4 10 1 9";

TEST(NestedPictureInGhostscript, SquaresDrawnPerDepthAndVideo) {
  ASSERT_TRUE(testing::ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  struct Case {
    std::string line;
    std::string editFrom, editTo;  // a hand edit of the options block
    long squares;
  };
  const Case cases[] = {
      {kSquare112, "", "", 21 + 21 * 21 + 21 * 21 * 21},  // 9723
      {"4 2 2 1 1 1 1", "", "", 4 + 16 + 64},
      {kRectangle33, "", "", 9 + 81 + 729},
      {kRectangle33, "/depth   2 ", "/depth   0 ", 9},
      {kRectangle33, "/depth   2 ", "/depth   1 ", 9 + 81},
      // A negative threshold switches the nesting off.
      {kRectangle33, "/thre    2 ", "/thre   -1 ", 9},
      // Reverse video fills the whole area with one more call first.
      {kRectangle33, "/rvideo  0 ", "/rvideo  1 ", 1 + 9 + 81 + 729},
      {"3 5 5", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " " + c.editTo);
    testing::TempDir dir;
    writePicture(dir, c.line, c.editFrom, c.editTo);
    testing::SquareTrace trace = tracePicture(dir);
    ASSERT_EQ(trace.pages.size(), 1u);
    EXPECT_EQ(trace.pages[0][0], c.squares);
    EXPECT_EQ(trace.pages[0][1], 0) << "operands left on the stack";
  }
}

// Where the picture must put a tiling: code point (x, y) goes to
// (ox + ax x, oy + ay y) on the page.
struct PageMap {
  double ax, ay, ox, oy;
  double x(double codeX) const { return ox + ax * codeX; }
  double y(double codeY) const { return oy + ay * codeY; }
};

// Every square of `model` under `map` (lower-left and upper-right corners),
// then, when depth > 0, the whole tiling again inside each square in turn,
// scaled by size / width about the square's centre; in the order the squares
// are drawn.
void expectedSquares(const testing::ModelTiling& model, const PageMap& map, int depth,
                     std::vector<std::array<double, 4>>& out) {
  for (const testing::ModelSquare& s : model.squares) {
    const double x0 = map.x(s.left), x1 = map.x(s.left + s.size);
    const double y0 = map.y(s.top), y1 = map.y(s.top + s.size);
    out.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  }
  if (depth == 0) return;
  const double centreX = map.x(model.width / 2.0);
  const double centreY = map.y(model.height / 2.0);
  for (const testing::ModelSquare& s : model.squares) {
    const double r = static_cast<double>(s.size) / model.width;
    const double squareX = map.x(s.left + s.size / 2.0);
    const double squareY = map.y(s.top + s.size / 2.0);
    expectedSquares(model,
                    {map.ax * r, map.ay * r, squareX + r * (map.ox - centreX),
                     squareY + r * (map.oy - centreY)},
                    depth - 1, out);
  }
}

TEST(NestedPictureInGhostscript, EverySquareWhereTheHalfTurnedTilingPutsIt) {
  ASSERT_TRUE(testing::ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  std::mt19937 rng(5103);
  std::vector<testing::ModelTiling> models = {
      testing::tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9})};
  // Random ones of a few squares, so that the three levels stay small.
  for (int side : {13, 9}) {
    testing::ModelTiling model;
    do {
      model = testing::randomTiling(rng, side, 14 - side % 2);
    } while (model.squares.size() < 5 || model.squares.size() > 12);
    models.push_back(model);
  }
  for (const testing::ModelTiling& model : models) {
    const std::string line = model.tablecode();
    SCOPED_TRACE(line);
    testing::TempDir dir;
    writePicture(dir, line);
    testing::SquareTrace trace = tracePicture(dir);
    // The width spans 524 points from x = 30, the tiling's centre is at
    // (292, 292) points, and a half turn puts its top-right corner at the
    // lower left (PostScript's y axis points up).
    const double a = 524.0 / model.width;
    std::vector<std::array<double, 4>> expected;
    expectedSquares(model, {-a, a, 554.0, 292.0 - a * model.height / 2.0}, 2, expected);
    ASSERT_EQ(trace.squares.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      for (int k = 0; k < 4; ++k) {
        ASSERT_NEAR(trace.squares[i][k] / 100.0, expected[i][k], 0.05)
            << "square " << i << " corner value " << k;
      }
    }
  }
}

}  // namespace
}  // namespace quad
