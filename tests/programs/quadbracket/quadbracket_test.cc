// quadbracket end to end: the real program in a temporary folder.
#include <sys/stat.h>

#include <string>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// Six input lines, the last without a newline, give six output lines in input order. A title after
// "*" is carried over as it stands, the 21-square tablecode is grouped into parenthesised runs,
// and "3 5 5", which has no sizes, is written with a trailing blank.
TEST(Quadbracket, WritesBracketedLinesWithTitles) {
  TempDir dir;
  dir.write("codes.txt",
            "9 33 32 18 15 7 8 14 4 10 1 9 * a title\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n"
            "3 5 5\n"
            "3 5 5 2 2 2 *\n"
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9)\n"
            "4 2 2 1 1 1 1");  // no final newline
  RunResult r = run("quadbracket", {"codes.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The run time varies between runs, so it is masked to T before the console text is compared
  // exactly.
  EXPECT_EQ(maskRunTime(r.out),
            "Processing tablecode into bouwkampcode ...\n"
            "6 tablecodes from codes.txt processed;\n"
            "6 bouwkampcodes saved to codes.txt.qgroup\n"
            "This program has run for: T seconds.\n");
  // The output file takes the input's name with ".qgroup" appended.
  EXPECT_EQ(dir.read("codes.txt.qgroup"),
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "21 112 112 (50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33)\n"
            "3 5 5 \n"
            "3 5 5 (2,2,2\n"
            "9 33 32 (0\n"
            "4 2 2 (1,1)(1,1)\n");
}

TEST(Quadbracket, BlankLineEndsTheInputAndShortLinesAreSkipped) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n4 2\n2 9 9 2000000000 2000000000\n\n4 2 2 1 1 1 1\n");
  // The combined stream shows the skip messages in their place between the progress line and the
  // counts.
  RunResult r = runCombined("quadbracket", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing tablecode into bouwkampcode ...\n"
            "line 2 of c.txt skipped: fewer than three numbers\n"
            "line 3 of c.txt skipped: sizes beyond 32 bits\n"
            "1 tablecodes from c.txt processed;\n"
            "1 bouwkampcodes saved to c.txt.qgroup\n"
            "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("c.txt.qgroup"), "4 2 2 (1,1)(1,1)\n");
}

// With no line processed, the count is 0, no "saved" line is printed, and no .qgroup file appears
// beside the input.
TEST(Quadbracket, EmptyInputWritesNoFile) {
  TempDir dir;
  dir.write("empty.txt", "");
  RunResult r = run("quadbracket", {"empty.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.out),
            "Processing tablecode into bouwkampcode ...\n"
            "0 tablecodes from empty.txt processed;\n"
            "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"empty.txt"});
}

TEST(Quadbracket, OutputNameKeepsTheFolderPart) {
  TempDir dir;
  // The program does not create the folder; the output is written next to the input inside it.
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  dir.write("sub/c.txt", "4 2 2 1 1 1 1\n");
  RunResult r = run("quadbracket", {"sub/c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("sub/c.txt.qgroup"), "4 2 2 (1,1)(1,1)\n");
}

}  // namespace
}  // namespace quad::testing
