// quadsieve end to end: the real program in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

constexpr const char* kProgress = "Processing bouwkampcode into compound and simple ...\n";

TEST(Quadsieve, SplitsCompoundsFromSimplesAndSkipsUnusableLines) {
  TempDir dir;
  dir.write("c.txt",
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "4 2 2 1 1 1 1\n"
            // The star glued to the last size keeps the 9: simple.
            "9 33 32 18 15 7 8 14 4 10 1 9* title\n"
            "9 33 32 18 15 7 8 14 4 10 1 9 * title\n"
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
            "4 2\n"
            "(,) words\n"
            "5 2 2 1 1 1 1 1\n"
            "2 9 9 2000000000 2000000000\n"
            "3 5 5\n"
            // No squares: s = r = 0, which is simple for an order of -1 alone.
            "-1 5 5\n"
            "2 2 1 1 1");  // no final newline
  RunResult r = runCombined("quadsieve", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            std::string(kProgress) +
                " -compound 4 2 2 1 1 1 1\n"
                " -compound 21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
                "line 6 of c.txt skipped: fewer than three numbers\n"
                "line 7 of c.txt skipped: fewer than three numbers\n"
                "line 8 of c.txt skipped: squares outside the rectangle\n"
                "line 9 of c.txt skipped: sizes beyond 32 bits\n"
                " -compound 3 5 5\n"
                "8 Bouwkampcodes from c.txt processed;\n"
                "5 Simples saved to c.txt-smp.txt\n"
                "3 Compounds saved to c.txt-cmp.txt\n"
                "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("c.txt-smp.txt"),
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "9 33 32 18 15 7 8 14 4 10 1 9* title\n"
            "9 33 32 18 15 7 8 14 4 10 1 9 * title\n"
            "-1 5 5\n"
            "2 2 1 1 1\n");
  EXPECT_EQ(dir.read("c.txt-cmp.txt"),
            "4 2 2 1 1 1 1\n"
            "21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
            "3 5 5\n");
}

TEST(Quadsieve, OnlySimplesWriteNoCompoundFileAndRunsAppend) {
  TempDir dir;
  const std::string input = "2 2 1 1 1\n9 33 32 18 15 7 8 14 4 10 1 9 * a\n";
  dir.write("s.txt", input);
  RunResult first = run("quadsieve", {"s.txt"}, dir.path());
  RunResult second = run("quadsieve", {"s.txt", "ignored"}, dir.path());
  for (const RunResult& r : {first, second}) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(maskRunTime(r.out), std::string(kProgress) +
                                      "2 Bouwkampcodes from s.txt processed;\n"
                                      "2 Simples saved to s.txt-smp.txt\n"
                                      "This program has run for: T seconds.\n");
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"s.txt", "s.txt-smp.txt"}));
  EXPECT_EQ(dir.read("s.txt-smp.txt"), input + input);
}

TEST(Quadsieve, ABlankLineEndsTheInput) {
  TempDir dir;
  dir.write("first.txt", "\n4 2 2 1 1 1 1\n");
  dir.write("middle.txt", "4 2 2 1 1 1 1\n \n2 2 1 1 1\n");
  RunResult first = run("quadsieve", {"first.txt"}, dir.path());
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(maskRunTime(first.out), std::string(kProgress) +
                                        "0 Bouwkampcodes from first.txt processed;\n"
                                        "This program has run for: T seconds.\n");
  RunResult middle = run("quadsieve", {"middle.txt"}, dir.path());
  EXPECT_EQ(maskRunTime(middle.out), std::string(kProgress) +
                                         " -compound 4 2 2 1 1 1 1\n"
                                         "1 Bouwkampcodes from middle.txt processed;\n"
                                         "1 Compounds saved to middle.txt-cmp.txt\n"
                                         "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"first.txt", "middle.txt", "middle.txt-cmp.txt"}));
}

TEST(Quadsieve, EchoesEveryTenThousandthSimpleLine) {
  TempDir dir;
  std::string input;
  for (int k = 1; k <= 25000; ++k) input += "2 2 1 1 1 * " + std::to_string(k) + "\n";
  dir.write("many.txt", input);
  RunResult r = run("quadsieve", {"many.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.out), std::string(kProgress) +
                                    " -simple 2 2 1 1 1 * 10000\n"
                                    " -simple 2 2 1 1 1 * 20000\n"
                                    "25000 Bouwkampcodes from many.txt processed;\n"
                                    "25000 Simples saved to many.txt-smp.txt\n"
                                    "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("many.txt-smp.txt"), input);
}

TEST(Quadsieve, OutputThatCannotBeOpenedOrWritten) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n2 2 1 1 1\n3 5 5\n");
  // A folder where the compound file should be: it cannot be opened.
  ASSERT_EQ(::mkdir(dir.file("c.txt-cmp.txt").c_str(), 0755), 0);
  // A full disk behind the simple file: it opens, but writing fails.
  ASSERT_EQ(::symlink("/dev/full", dir.file("c.txt-smp.txt").c_str()), 0);
  RunResult r = runCombined("quadsieve", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskRunTime(r.combined), std::string(kProgress) +
                                         "Cannot open file c.txt-cmp.txt for output.\n"
                                         " -compound 4 2 2 1 1 1 1\n"
                                         "Cannot open file c.txt-cmp.txt for output.\n"
                                         " -compound 3 5 5\n"
                                         "Cannot write file c.txt-smp.txt.\n"
                                         "3 Bouwkampcodes from c.txt processed;\n"
                                         "This program has run for: T seconds.\n");
}

TEST(Quadsieve, HelpBannerAndLoadErrors) {
  TempDir dir;
  RunResult help = run("quadsieve", {}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  const std::string banner =
      "quadsieve is an application\n"
      "designed to detect compound rectangles in a bouwkampcode file.\n"
      "Bouwkampcode encodes a tiling with squares as a string of numbers.\n"
      "each line in a bouwkampcode file is of the form;\n"
      "order(n) width height e[1] e[2] ... e[n]\n"
      "where the elements e[1] to e[n] are the sizes of the squares,\n"
      "the order is the number of squares and height and width are \n"
      "the dimensions of the squared rectangle or squared square.\n"
      "\n"
      "Bouwkampcode has two forms;\n"
      "1/ With parentheses and commas, here called bouwkampcode. \n"
      "2/ Without parentheses and commas, here called tablecode. \n"
      "Both forms describe the same tiling of the rectangle by squares.\n"
      "The form with parentheses and commas says more: it also records\n"
      "the graph that generated the tiling.\n"
      "Each group in parentheses stands for one vertex of that graph,\n"
      "and the elements of a group, separated by commas, are the edges\n"
      "that leave the vertex, in their cyclic order.\n"
      "\n"
      "A tablecode gives the tiling alone, and several different graphs\n"
      "can generate one and the same tiling.\n"
      "A canonical graph can still be built from a tablecode:\n"
      "each row of adjacent squares whose tops lie at one height\n"
      "becomes a vertex, and the elements of that row are its edges.\n"
      "Adjacent vertices at the same height are merged in this way,\n"
      "so the graph has the fewest vertices possible.\n"
      "That graph can be tested: either it shows a rectangle\n"
      "inside the tiling, and the tiling is compound,\n"
      "or it is 3-connected, and the tiling is simple.\n"
      "But the merging does not always give a 2-connected graph,\n"
      "and it fails for imperfect tilings,\n"
      "those in which two squares of the same size\n"
      "are adjacent to each other.\n"
      "\n"
      "\n"
      "An algorithm which captures all cases can be based on the definition of a compound;\n"
      "- A compound squared rectangle or compound squared square contains at least one rectangle\n"
      "- and or dissected square in the dissection, smaller than the entire dissected square or "
      "rectangle.\n"
      "The algorithm must detect a smaller rectangle, or dissected sub-square in the bouwkampcode\n"
      "for a square tiled rectangle or square.\n"
      "An analysis of all possible cases suggests an algorithm based on counting total squares and "
      "rectangles\n"
      " in the dissection.\n"
      "The algorithm must distinguish the following cases where n is the order;\n"
      "Compound simple identification based on counts of total squares, counts of rectangles, "
      "sizes of rectangles\n"
      "n is order, s is count of squares, r is count of rectangles, wh is the width height of the "
      "dissected rectangle\n"
      "r1 is first rectangle, r2 second rectangle, if it exists etc\n"
      "(ia) is (imperfects adjacent - imperfect square tilings with squares the same size adjacent "
      "to each other)\n"
      "(ina) is (imperfects non adjacent)\n"
      " - adjacent squares in an imperfect square tiling (ia) produce a 2x1 rectangle inclusion\n"
      " - as a result imperfect squared squares or imperfect squared rectangles with adjacent "
      "squares \n"
      " - the same size, will always be compound\n"
      " (s) is a compound dissected by sub-square(s)\n"
      " (r) is a compound dissected by rectangle(s)\n"
      " (rs) is a compound dissected by rectangle(s) and sub-square(s)\n"
      "spsr is simple perfect squared rectangle\n"
      "sisr is simple imperfect squared rectangle\n"
      "spss is simple perfect squared square\n"
      "siss is simple imperfect squared square\n"
      "cpsr is compound perfect squared rectangle\n"
      "cisr is  compound imperfect squared rectangle\n"
      "cpss is compound perfect squared square\n"
      "ciss is  compound imperfect squared square\n"
      "\n"
      "Dissection Types       s = f(n)         Rectangle counts,        Inequalities   \n"
      "============----======-----========================\n"
      "spsr, sisr(ina)\t\t\t\ts == n\t\t\tr == 1\t\tr1 = wh\t\t\t\t\t\t\t\t\n"
      "spss, siss(ina)\t\t\t\ts == n+1\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
      "cpsr(r), cisr(ia)\t\t\t\ts == n\t\t\tr >= 2   \tr1 = wh, r2 < wh, .. rj <wh\t\n"
      "cpsr(s), cisr(s)(ia)\t\ts >= n+1\t\tr == 1  \tr1 = wh\t\t\t\t\t\t\t\t\n"
      "cpsr(rs), cisr(rs)(ia)\t\ts >= n+1\t\tr >= 2  \tr1 = wh, r2 < wh, .. rj <wh\t\n"
      "cpss(r), ciss(r)(ia)\t\ts == n+1\t\tr >= 1  \tr1 < wh, r2 < wh, .. rj <wh\t\n"
      "cpss(s),ciss(s)(ia)\t\ts >= n+2\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
      "cpss(rs), ciss(rs)(ia)\t\ts >= n+2\t\tr >= 1\t\tr1 < wh, r2 < wh, .. rj <wh\t\n"
      "==============================================\n"
      "Analysis of the above table shows only the first two lines are needed to distinguish "
      "simples and compounds\n"
      "\n"
      "quadsieve separates tablecodes into compound and simple files\n"
      "The format for running the program is;\n"
      "quadsieve 'inputfilename'  \n"
      "output is 2 files ;\n"
      "inputfile-cmp.txt are compound tablecodes from inputfile\n"
      "inputfile-smp.txt are simple tablecodes from inputfile\n"
      "\n"
      "\n"
      "written by the quad suite developers; contact: see README.md of the quad suite\n"
      "version 1.0, December 2026\n";
  EXPECT_EQ(help.out, banner);
  EXPECT_EQ(std::count(help.out.begin(), help.out.end(), '\n'), 86);
  RunResult missing = run("quadsieve", {"nothing.txt"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "error; file nothing.txt failed to load\n");
  RunResult folder = run("quadsieve", {"."}, dir.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "error; file . failed to load\n");
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace quad::testing
