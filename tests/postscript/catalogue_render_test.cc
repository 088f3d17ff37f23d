// Catalogue documents run in Ghostscript: every square is drawn where
// rebuildTiling places it, every layout runs without error and shows its
// pages, and the outlines and titles land on the page where they belong.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "postscript/catalogue_document.h"
#include "shared/tiling.h"
#include "support/catalogue_document_model.h"
#include "support/catalogue_ghostscript.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

using testing::GhostscriptRun;
using testing::TempDir;

const char* const kTiling33x32 = "9 33 32 18 15 7 8 14 4 10 1 9";
const char* const kSquare112 =
    "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33";
const char* const kFramedSquare = "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1";

std::string assemble(const PageLayout& layout, const std::vector<std::string>& lines) {
  std::string problems;
  std::string document = testing::writtenCatalogue(layout, "1-12-2026\n", lines, problems);
  EXPECT_EQ(problems, "");
  return document;
}

GhostscriptRun runDocument(const std::string& text, std::string_view device = "bbox",
                           const std::string& extraArguments = "") {
  EXPECT_TRUE(testing::ghostscriptInstalled()) << "these tests need Ghostscript (gs)";
  TempDir dir;
  dir.write("document.ps", text);
  return testing::runGhostscript({dir.file("document.ps")}, device, extraArguments);
}

// The document with a square of the test's own: it prints its operands
// (xleft ytop side), then draws through the document's own square, which is
// renamed so that BouwkampRender no longer defines over the test's. The
// operand stack's depth is printed at the end.
std::string recordingSquares(std::string document) {
  const std::string definition = "  /square {\n";
  std::size_t at = document.find(definition);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(document.find(definition, at + 1), std::string::npos);
  document.replace(at, definition.size(), "  /drawsquare {\n");
  const std::string prologEnd = "%%EndProlog\n";
  at = document.find(prologEnd) + prologEnd.size();
  document.insert(at,
                  "/square { 3 copy 3 -1 roll =only ( ) print exch =only ( ) print = drawsquare }"
                  " def\n");
  document.append("(stack ) print count =\n");
  return document;
}

// "xleft ytop side" for every square of `line`, y turned upward.
void appendRebuiltSquares(const std::string& line, std::string& out) {
  CodeLineWork work;
  ASSERT_EQ(readTilingLine(line, Separators::kBlanked, 3, work), "") << line;
  const std::int32_t height = work.code[2];
  for (const PlacedSquare& square : work.tiling.squares) {
    out += std::to_string(square.left) + " " + std::to_string(height - square.top) + " " +
           std::to_string(square.size) + "\n";
  }
}

// One document a layout, run one after the other in one interpreter.
TEST(CatalogueRender, SquaresLandWhereRebuildTilingPutsThem) {
  EXPECT_TRUE(testing::ghostscriptInstalled()) << "these tests need Ghostscript (gs)";
  TempDir dir;
  std::vector<std::string> paths;
  std::string expected;
  std::int64_t pagesExpected = 0;
  for (const PageLayout& layout : kPageLayouts) {
    std::mt19937 rng(1000 + layout.tilingsPerPage);
    std::vector<std::string> lines = {kTiling33x32, kSquare112, kFramedSquare, "4 5 3 3 2 1 1",
                                      "1 1 1 1"};
    std::uniform_int_distribution<int> side(1, 18);
    // Two full pages and a partial one; a page for each tiling on layout o.
    const int count = layout.tilingsPerPage == 1 ? 40 : 2 * layout.tilingsPerPage + 3;
    for (int round = static_cast<int>(lines.size()); round < count; ++round) {
      testing::ModelTiling model =
          testing::randomTiling(rng, side(rng), side(rng), round % 5 == 0 ? 2 : 0);
      lines.push_back(model.tablecode());
    }
    for (const std::string& line : lines) appendRebuiltSquares(line, expected);
    const CataloguePages pages = countPages(count, layout.tilingsPerPage);
    for (std::int64_t cell = pages.remainder; pages.partial && cell < layout.tilingsPerPage;
         ++cell) {
      expected += "0 202 101\n101 202 101\n0 101 101\n101 101 101\n";
    }
    expected += "stack 0\n";
    pagesExpected += pages.written;
    std::string name = std::string(1, layout.letter) + ".ps";
    dir.write(name, recordingSquares(assemble(layout, lines)));
    paths.push_back(dir.file(name));
  }
  GhostscriptRun run = testing::runGhostscript(paths);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.other, "");
  EXPECT_EQ(run.pages, pagesExpected);
  EXPECT_EQ(run.out, expected);
}

// Sixteen documents in one interpreter: the shown pages add up.
TEST(CatalogueRender, EveryLayoutRunsEmptyFullAndPartial) {
  EXPECT_TRUE(testing::ghostscriptInstalled()) << "these tests need Ghostscript (gs)";
  TempDir dir;
  std::vector<std::string> paths;
  std::int64_t pages = 0;
  for (const PageLayout& layout : kPageLayouts) {
    const int perPage = layout.tilingsPerPage;
    for (int count : {0, 1, perPage, perPage + 1}) {
      std::vector<std::string> lines;
      for (int i = 0; i < count; ++i) {
        lines.push_back(i % 2 ? std::string(kSquare112) + " * 21 : 112A (ia) QS 2026"
                              : std::string(kTiling33x32));
      }
      std::string name(1, layout.letter);
      name += std::to_string(count) + ".ps";
      dir.write(name, assemble(layout, lines));
      paths.push_back(dir.file(name));
      pages += countPages(count, perPage).written;
    }
  }
  GhostscriptRun run = testing::runGhostscript(paths);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.other, "");
  EXPECT_EQ(run.pages, pages);
}

// A page of one tiling, rendered at 72 dots an inch on a letter page (612 x
// 792 points): the outline of every square of the 33 x 32 tiling runs along
// its edges, nothing is drawn outside the tiling but the title, and the
// title starts where its fill characters put it.
TEST(CatalogueRender, OutlinesAndTitleOnAPageOfOne) {
  TempDir dir;
  const std::string bitmap = dir.file("page.pgm");
  GhostscriptRun run =
      runDocument(assemble(kPageLayouts[0], {kTiling33x32}), "pgmraw", "-r72 -o '" + bitmap + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  // A binary greymap: "P5", width, height, largest value, then one byte a
  // pixel, rows from the top; lines starting with "#" are comments.
  std::istringstream image(testing::readFile(bitmap));
  std::string magic;
  image >> magic;
  auto number = [&image] {
    image >> std::ws;
    while (image.peek() == '#') {
      std::string comment;
      std::getline(image, comment);
      image >> std::ws;
    }
    int value = 0;
    image >> value;
    return value;
  };
  const int width = number();
  const int height = number();
  const int largest = number();
  image.get();
  ASSERT_EQ(magic, "P5");
  ASSERT_EQ(width, 612);
  ASSERT_EQ(height, 792);
  ASSERT_EQ(largest, 255);
  std::string pixels(612 * 792, '\0');
  image.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  ASSERT_EQ(image.gcount(), static_cast<std::streamsize>(pixels.size()));
  // Page points (x from the left, y from the bottom) to the darkest pixel
  // around them, so that a line two or three points wide is surely hit.
  auto darkest = [&](double x, double y, int reach) {
    int column = static_cast<int>(x);
    int row = 791 - static_cast<int>(y);
    int value = 255;
    for (int r = row - reach; r <= row + reach; ++r) {
      for (int c = column - reach; c <= column + reach; ++c) {
        if (r >= 0 && r < 792 && c >= 0 && c < 612)
          value = std::min<int>(value, static_cast<unsigned char>(pixels[r * 612 + c]));
      }
    }
    return value;
  };

  CodeLineWork work;
  ASSERT_EQ(readTilingLine(kTiling33x32, Separators::kKept, 3, work), "");
  const double unit = 440.0 / 33;  // the tiling's lower-left corner lies at (75, 320)
  auto pageX = [&](double x) { return 75 + unit * x; };
  auto pageY = [&](double top) { return 320 + unit * (32 - top); };
  for (const PlacedSquare& s : work.tiling.squares) {
    SCOPED_TRACE(s.size);
    const double middleX = (s.left + s.right) / 2.0;
    const double middleY = (s.top + s.bottom) / 2.0;
    EXPECT_LT(darkest(pageX(middleX), pageY(s.top), 1), 128);
    EXPECT_LT(darkest(pageX(middleX), pageY(s.bottom), 1), 128);
    EXPECT_LT(darkest(pageX(s.left), pageY(middleY), 1), 128);
    EXPECT_LT(darkest(pageX(s.right), pageY(middleY), 1), 128);
  }
  // Blank around the tiling: above it, right of it, and left of the title.
  EXPECT_EQ(darkest(295, 775, 10), 255);
  EXPECT_EQ(darkest(540, 540, 15), 255);
  EXPECT_EQ(darkest(40, 540, 15), 255);
  // " 9 : 33 x 32" and 30 fill characters start at 280 - 2.1 x 42 = 191.8;
  // after the blank (6 points) comes the 9, about 12 points wide.
  EXPECT_EQ(darkest(175, 278, 14), 255);
  EXPECT_LT(std::min(darkest(200, 276, 4), darkest(204, 276, 4)), 128);
}

}  // namespace
}  // namespace quad
