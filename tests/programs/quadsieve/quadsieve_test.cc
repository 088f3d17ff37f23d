// quadsieve end to end: the real program in a temporary folder.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// The first line on standard output of every run, printed before any line is read.
constexpr const char* kProgress = "Processing bouwkampcode into compound and simple ...\n";

// Compound lines are echoed with " -compound" and copied to c.txt-cmp.txt, while simple ones go
// quietly to c.txt-smp.txt; each kept line is copied as read, title and carriage return included,
// and a last line without a newline gets one. Skipped lines count toward neither file nor the 8
// processed.
TEST(Quadsieve, SplitsCompoundsFromSimplesAndSkipsUnusableLines) {
  TempDir dir;
  // "5 2 2 1 1 1 1 1" puts five unit squares in a 2 by 2 rectangle, hence squares outside the
  // rectangle; "3 5 5", with an order of 3 but no sizes listed, is still filed as compound.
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

// A line that is empty or holds a single blank ends the input, so first.txt gives nothing and
// middle.txt's last line is never read. No file is made for a kind with no lines, and that kind's
// "saved" line is left off the console.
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

// Of 25000 simple lines, only the 10000th and the 20000th are echoed, with " -simple"; the file
// still holds every line, byte for byte.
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

}  // namespace
}  // namespace quad::testing
