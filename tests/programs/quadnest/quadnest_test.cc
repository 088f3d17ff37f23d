// quadnest end to end: the real program in a temporary folder, its pictures
// run through Ghostscript.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/catalogue_lines.h"
#include "support/file_size_limit.h"
#include "support/nested_picture_ghostscript.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// The whole file written for the line "4 2 2 1 1 1 1".
const char kPicture422[] =
    "%!PS-3.0\n"
    "% drawing procedures: the quad suite's nested-square PostScript\n"
    "% web: see README.md of the quad suite\n"
    "% codes: the input file\n"
    "% site: none\n"
    "%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    "% options\n"
    "/depth   2      def    % set to 0, 1, 2, 3, 4.\n"
    "/rvideo  0       def    % set to 1 or 0 (bool)\n"
    "/angle   0      def\n"
    "/gray    10      def    % set to 0, 1, .. 100.\n"
    "%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    "/thre    2       def  \n"
    "rvideo 0 eq { /rv false def\n"
    "} { /rv true def\n"
    "} ifelse\n"
    "/graytone gray 100.0 div def\n"
    "%     ctrx ctry radius\n"
    "/sq {\n"
    "  /rad exch def\n"
    "  gsave\n"
    "  translate\n"
    "  newpath\n"
    "  rad neg rad neg moveto\n"
    "  rad 2 mul 0 rlineto\n"
    "  0 rad 2 mul rlineto\n"
    "  rad -2 mul 0 rlineto\n"
    "  closepath\n"
    "  dostroke { stroke } { fill } ifelse\n"
    "  grestore\n"
    "} def\n"
    "30 30 translate\n"
    "/size 2 def\n"
    "262 size div dup scale\n"
    "/squares [\n"
    "[1 -1 1]\n"
    "[-1 -1 1]\n"
    "[1 1 1]\n"
    "[-1 1 1]\n"
    "\t\t] def\n"
    "/cmtx matrix def\n"
    "/str 20 string def\n"
    "/k    0      def\n"
    "/Palatino-Roman findfont\n"
    "8 scalefont\n"
    "setfont\n"
    "/tile       % expects (3) depth (2) radius (1) ctrx (0) ctry\n"
    "{\n"
    "  gsave\n"
    "  translate                    % depth radius\n"
    "  dup size div dup scale\n"
    "  0.1 setlinewidth\n"
    "  % k 90 mul rotate\n"
    "  % /k k 1 add def\n"
    "  % -1 1 scale\n"
    "  % cmtx currentmatrix 0 get   % the current scale, for the size test\n"
    "  squares { aload pop sq } forall\n"
    "  0 mul thre le                % depth small\n"
    "  1 index 0 gt and             % depth nest\n"
    "  {\n"
    "    squares {\n"
    "      aload pop                % depth ctrx ctry radius\n"
    "      3 index 1 sub            % depth ctrx ctry radius depth-1\n"
    "      4 1 roll 3 1 roll        % depth depth-1 radius ctrx ctry\n"
    "      tile\n"
    "    } forall\n"
    "  } if\n"
    "  pop\n"
    "  grestore\n"
    "} def\n"
    "graytone setgray\n"
    "rv {\n"
    "   /dostroke false def\n"
    "   size size size sq  \n"
    "   1.0 setgray\n"
    "} if\n"
    "/dostroke true def\n"
    "depth size size size tile  \n"
    "showpage\n";

// Every console line of quadnest starts with a blank.
constexpr char kProgress[] = " Processing bouwkampcode for squared squares squared ...\n";
constexpr char kRunTime[] = " This program has run for: T seconds.\n";

// The picture file's name is the input name followed by order, width and running number: 4 squares
// of width 2 in the first picture give "q.txt4-2-1.ps".
TEST(Quadnest, WritesOnePictureFileByteForByte) {
  TempDir dir;
  dir.write("q.txt", "4 2 2 1 1 1 1\n");
  RunResult r = run("quadnest", {"q.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out),
            std::string(kProgress) + " 1 bouwkampcode(s) from file q.txt processed.\n" + kRunTime);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"q.txt", "q.txt4-2-1.ps"}));
  EXPECT_EQ(dir.read("q.txt4-2-1.ps"), kPicture422);
}

// The running number restarts at 1 on each run, so a second run opens the same two names again and
// appends a complete second program to each file.
TEST(Quadnest, RerunAppendsASecondProgramToEachFile) {
  ASSERT_TRUE(ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  TempDir dir;
  // Equal order and width, in both code forms: the running number tells the
  // files apart.
  dir.write("q.txt", "4 2 2 1 1 1 1\n4 2 2 (1,1)(1,1) * 4 : 2\n");
  run("quadnest", {"q.txt"}, dir.path());
  // The extra argument changes neither the output nor the files.
  RunResult r = run("quadnest", {"q.txt", "ignored"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.out),
            std::string(kProgress) + " 2 bouwkampcode(s) from file q.txt processed.\n" + kRunTime);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"q.txt", "q.txt4-2-1.ps", "q.txt4-2-2.ps"}));
  const std::string twice = std::string(kPicture422) + kPicture422;
  EXPECT_EQ(dir.read("q.txt4-2-1.ps"), twice);
  EXPECT_EQ(dir.read("q.txt4-2-2.ps"), twice);

  // The file now draws its picture twice, on two pages.
  dir.write("trace.ps", kSquareTracePrelude);
  GhostscriptRun gs = runGhostscript({"trace.ps", "q.txt4-2-1.ps"}, dir.path());
  EXPECT_EQ(gs.status, 0) << gs.output;
  SquareTrace trace = parseSquareTrace(gs.output);
  EXPECT_EQ(trace.other, "");
  // Each page draws 84 squares, which is 4 + 4·4 + 4·4·4 at the default depth of 2, and leaves no
  // operand on the stack.
  EXPECT_EQ(trace.pages, (std::vector<std::array<long, 2>>{{84, 0}, {84, 0}}));
}

TEST(Quadnest, SkippedLinesTakeNoNumber) {
  TempDir dir;
  dir.write("c.txt",
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "7 *\n"
            "2 9 9 2000000000 2000000000\n"
            // The picture divides by the width: 0 is told before the rebuild's verdict.
            "1 0\n"
            "3 0 5 1 1 1\n"
            "2 0 0 2000000000 2000000000\n"
            "3 5 5\n"
            "\n"
            "4 2 2 1 1 1 1\n");
  // "7 *" has only one number before the "*", so it is skipped as having fewer than two numbers.
  RunResult r = runCombined("quadnest", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined), std::string(kProgress) +
                                         " line 2 of c.txt skipped: fewer than two numbers\n"
                                         " line 3 of c.txt skipped: sizes beyond 32 bits\n"
                                         " line 4 of c.txt skipped: width 0\n"
                                         " line 5 of c.txt skipped: width 0\n"
                                         " line 6 of c.txt skipped: width 0\n"
                                         " 2 bouwkampcode(s) from file c.txt processed.\n" +
                                         kRunTime);
  // "3 5 5" has no squares, yet it still gets a picture file.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt3-5-2.ps", "c.txt9-33-1.ps"}));
}

// In both files no line is read before the input ends, so no count line is printed and no picture
// is written.
TEST(Quadnest, WithoutACodeLineOnlyTheRunTimeFollows) {
  TempDir dir;
  dir.write("empty.txt", "");
  dir.write("blank.txt", "\n4 2 2 1 1 1 1\n");
  for (const char* input : {"empty.txt", "blank.txt"}) {
    RunResult r = run("quadnest", {input}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(maskRunTime(r.out), std::string(kProgress) + kRunTime);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"blank.txt", "empty.txt"}));
}

TEST(Quadnest, FileThatCannotBeOpenedStillUsesItsNumber) {
  TempDir dir;
  dir.write("q.txt", "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n");
  // A folder at the first picture's path makes opening it fail. The status becomes 1 and the open
  // failure is printed flush left.
  ASSERT_EQ(::mkdir(dir.file("q.txt4-2-1.ps").c_str(), 0755), 0);
  RunResult r = runCombined("quadnest", {"q.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  // The open failure starts flush left in this blank-led program. Only the
  // picture written is counted.
  EXPECT_EQ(maskRunTime(r.combined), std::string(kProgress) +
                                         "Cannot open file q.txt4-2-1.ps for output.\n"
                                         " 1 bouwkampcode(s) from file q.txt processed.\n" +
                                         kRunTime);
  // The failed picture still used number 1, so the second line goes to number 2 and is the only
  // one counted.
  EXPECT_EQ(dir.read("q.txt4-2-2.ps"), kPicture422);
}

TEST(Quadnest, FileThatCannotBeWritten) {
  TempDir dir;
  dir.write("q.txt", "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n");
  // Opening through the link to /dev/full succeeds but writing fails, so this case takes the
  // write-error path and not the open-error path.
  ASSERT_EQ(::symlink("/dev/full", dir.file("q.txt4-2-1.ps").c_str()), 0);
  RunResult r = run("quadnest", {"q.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Cannot write file q.txt4-2-1.ps.\n");
  EXPECT_EQ(maskRunTime(r.out),
            std::string(kProgress) + " 1 bouwkampcode(s) from file q.txt processed.\n" + kRunTime);
  // The number 1 is used up here too, and the link is left in place rather than removed.
  EXPECT_EQ(dir.read("q.txt4-2-2.ps"), kPicture422);
  // The link this run did not make stays.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("q.txt4-2-1.ps")));
}

// Pictures that the file size limit cuts (the program, not its parent,
// keeps the limit from killing it): a new picture's file is removed, a
// picture appended to an earlier run's file is taken back to the earlier
// bytes; neither is counted, each is told once, and the status is 1.
TEST(Quadnest, PictureCutByAFileSizeLimitIsTakenBackWhole) {
  // This is a strip of 200 unit squares, 200 wide and 1 high, so its picture is named 200-200-2
  // and is bigger than the limit.
  std::string strip = "200 200 1";
  for (int i = 0; i < 200; ++i) strip += " 1";
  TempDir dir;
  dir.write("q.txt", "4 2 2 1 1 1 1\n" + strip + "\n4 2 2 1 1 1 1\n");
  // A run without a limit in a second folder supplies the whole strip picture, used both for the
  // size checks and to restore the file later.
  TempDir whole;
  whole.write("q.txt", readFile(dir.file("q.txt")));
  ASSERT_EQ(run("quadnest", {"q.txt"}, whole.path()).status, 0);
  const std::string stripPicture = whole.read("q.txt200-200-2.ps");
  // Room for one small picture, not for two of them or for the strip's.
  const std::size_t limit = 3000;
  ASSERT_LT(std::string(kPicture422).size(), limit);
  ASSERT_GT(2 * std::string(kPicture422).size(), limit);
  ASSERT_GT(stripPicture.size(), limit);

  RunResult fresh;
  {
    // The braces end sizeLimit's life before the strip picture, which is larger than the limit, is
    // written back below.
    FileSizeLimit sizeLimit(limit);
    fresh = run("quadnest", {"q.txt"}, dir.path());
  }
  // The strip's new file is removed and not counted. The third line keeps its own number 3, so two
  // pictures are counted.
  EXPECT_EQ(fresh.status, 1);
  EXPECT_EQ(fresh.err, " Cannot write file q.txt200-200-2.ps.\n");
  EXPECT_EQ(maskRunTime(fresh.out),
            std::string(kProgress) + " 2 bouwkampcode(s) from file q.txt processed.\n" + kRunTime);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"q.txt", "q.txt4-2-1.ps", "q.txt4-2-3.ps"}));

  // Every file as an earlier run left it, whole; this run adds nothing.
  dir.write("q.txt200-200-2.ps", stripPicture);
  // Every append would at least double a small file past the limit or grow the strip picture
  // further. All three files are therefore taken back to their earlier bytes, nothing is counted,
  // and no count line is printed.
  RunResult again;
  {
    FileSizeLimit sizeLimit(limit);
    again = run("quadnest", {"q.txt"}, dir.path());
  }
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            " Cannot write file q.txt4-2-1.ps.\n"
            " Cannot write file q.txt200-200-2.ps.\n"
            " Cannot write file q.txt4-2-3.ps.\n");
  EXPECT_EQ(maskRunTime(again.out), std::string(kProgress) + kRunTime);
  EXPECT_EQ(dir.read("q.txt4-2-1.ps"), kPicture422);
  EXPECT_EQ(dir.read("q.txt200-200-2.ps"), stripPicture);
  EXPECT_EQ(dir.read("q.txt4-2-3.ps"), kPicture422);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"q.txt", "q.txt200-200-2.ps", "q.txt4-2-1.ps",
                                                     "q.txt4-2-3.ps"}));
}

// Both example inputs must run cleanly. Each .ps file they produce, apart from the trace prelude,
// must then draw exactly one page with at least one square and leave the operand stack empty.
TEST(Quadnest, EveryPictureOfTheExampleFilesRunsInGhostscript) {
  ASSERT_TRUE(ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  TempDir dir;
  std::vector<std::string> inputs = {"tablecode.txt", "bouwkamp.txt"};
  for (const std::string& input : inputs) {
    dir.write(input, readFile(sourcePath("examples/" + input)));
    RunResult r = run("quadnest", {input}, dir.path());
    ASSERT_EQ(r.status, 0) << input << r.err;
    ASSERT_EQ(r.err, "") << input;
  }
  dir.write("trace.ps", kSquareTracePrelude);
  int pictures = 0;
  for (const std::string& name : dir.entries()) {
    // Only picture files are traced; the inputs and trace.ps itself are passed over.
    if (name.size() < 3 || name.substr(name.size() - 3) != ".ps" || name == "trace.ps") continue;
    ++pictures;
    GhostscriptRun gs = runGhostscript({"trace.ps", name}, dir.path());
    EXPECT_EQ(gs.status, 0) << name << "\n" << gs.output.substr(0, 2000);
    SquareTrace trace = parseSquareTrace(gs.output);
    EXPECT_EQ(trace.other, "") << name;
    ASSERT_EQ(trace.pages.size(), 1u) << name;
    EXPECT_GT(trace.pages[0][0], 0) << name;
    EXPECT_EQ(trace.pages[0][1], 0) << name;
  }
  EXPECT_GE(pictures, 5);
}

// Every picture quadnest writes for ten thousand generated lines (true
// tilings among lines with letters, signs, zeros and huge numbers) runs and
// draws all its squares: at the depth of 2 for small tilings now and then,
// at depth 0 for the others, the squares of every level being drawn by the
// same procedures.
TEST(Quadnest, EveryPictureOfGeneratedLinesDrawsAllItsSquares) {
  ASSERT_TRUE(ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  // The input ends at its first short line: none here.
  const int lines = 10000;
  TempDir dir;
  dir.write("codes.txt", generateCatalogue(2026, lines, false).text);
  RunResult r = run("quadnest", {"codes.txt"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 2000);
  // Every other line is skipped with a reason of quadnest's.
  std::istringstream skips(r.err);
  int skipped = 0;
  for (std::string message; std::getline(skips, message);) {
    ++skipped;
    // The offset 10 is the length of " skipped: ", so the reason alone remains.
    const std::string reason = message.substr(message.find(" skipped: ") + 10);
    EXPECT_TRUE(reason == "fewer than two numbers" || reason == "width 0" ||
                reason == "sizes beyond 32 bits")
        << message;
  }

  std::string pictures(kSquareCountPrelude);
  std::vector<std::string> names;
  std::vector<std::array<long, 2>> expected;
  int depthTwo = 0;
  for (const std::string& name : dir.entries()) {
    if (name == "codes.txt") continue;
    names.push_back(name);
    std::string picture = dir.read(name);
    // The offset 11 is the length of "/squares [\n". Each square takes one line of its own, so the
    // newlines counted up to the closing line equal the number of squares.
    const std::size_t begin = picture.find("/squares [\n") + 11;
    const std::size_t end = picture.find("\t\t] def\n");
    ASSERT_LE(begin, end) << name;
    const long squares = std::count(picture.begin() + begin, picture.begin() + end, '\n');
    long drawn = squares;
    const std::string depth = "/depth   2      def";
    const std::size_t depthAt = picture.find(depth);
    ASSERT_NE(depthAt, std::string::npos) << name;
    // Every sixteenth picture with at most 12 squares keeps depth 2 and draws n + n² + n³ squares;
    // with 12 squares that is 12 + 144 + 1728 = 1884. Every other picture is set to depth 0 and
    // draws its n squares once.
    if (squares <= 12 && names.size() % 16 == 0) {
      ++depthTwo;
      drawn = squares + squares * squares + squares * squares * squares;
    } else {
      picture.replace(depthAt, depth.size(), "/depth   0      def");
    }
    // All pictures go into one file after the counting prelude. Each showpage yields one page
    // record, and the records are compared in entry order.
    pictures += picture;
    expected.push_back({drawn, 0});
  }
  // Each generated line gives either a picture or a skip message, never both, so the two counts
  // add up to the number of lines.
  EXPECT_EQ(static_cast<int>(names.size()) + skipped, lines);
  // At least three quarters of the lines must become pictures, and at least 100 of those must be
  // drawn at depth 2.
  EXPECT_GE(names.size(), lines * 3u / 4);
  EXPECT_GE(depthTwo, 100);
  dir.write("all.ps", pictures);
  GhostscriptRun gs = runGhostscript({"all.ps"}, dir.path());
  EXPECT_EQ(gs.status, 0) << gs.output.substr(0, 2000);
  SquareTrace trace = parseSquareTrace(gs.output);
  EXPECT_EQ(trace.other.substr(0, 2000), "");
  ASSERT_EQ(trace.pages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(trace.pages[i], expected[i]) << names[i];
  }
}

}  // namespace
}  // namespace quad::testing

namespace quad::testing {
namespace {

// A picture lists its squares in one array, built on Ghostscript's operand
// stack: a strip of 250,000 unit squares still draws, one more is skipped.
TEST(Quadnest, PictureOfTheMostSquaresDrawsAndOneMoreIsSkipped) {
  ASSERT_TRUE(ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  // strip(n) builds n unit squares in one row: "n n 1" followed by n ones.
  auto strip = [](int squares) {
    std::string line = std::to_string(squares) + " " + std::to_string(squares) + " 1";
    for (int i = 0; i < squares; ++i) line += " 1";
    return line + "\n";
  };
  TempDir dir;
  dir.write("s.txt", strip(250001) + strip(250000));
  RunResult r = run("quadnest", {"s.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, " line 1 of s.txt skipped: more than 250000 squares\n");
  ASSERT_EQ(dir.entries(), (std::vector<std::string>{"s.txt", "s.txt250000-250000-1.ps"}));
  std::string picture = dir.read("s.txt250000-250000-1.ps");
  const std::string depth = "/depth   2      def";
  const std::size_t depthAt = picture.find(depth);
  ASSERT_NE(depthAt, std::string::npos);
  // At depth 2 a 250,000-square strip would mean n + n² + n³ calls, so depth 0 keeps the check to
  // the 250,000 squares of the top level.
  picture.replace(depthAt, depth.size(), "/depth   0      def");
  dir.write("top.ps", std::string(kSquareCountPrelude) + picture);
  GhostscriptRun gs = runGhostscript({"top.ps"}, dir.path());
  EXPECT_EQ(gs.status, 0) << gs.output.substr(0, 2000);
  SquareTrace trace = parseSquareTrace(gs.output);
  ASSERT_EQ(trace.pages.size(), 1u);
  // All 250,000 squares are drawn and no operand is left on the stack.
  EXPECT_EQ(trace.pages[0], (std::array<long, 2>{250000, 0}));
}

}  // namespace
}  // namespace quad::testing
