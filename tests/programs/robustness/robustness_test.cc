// Every program against failing output files and lines at the edges of the
// 32-bit range, end to end, one table for all programs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// What the failure tests need to know of a program that appends records.
struct Program {
  std::string name = "";
  std::string lead = "";        // what its message style puts before "Cannot write file"
  std::string openPrefix = "";  // its "Cannot open file " variant
  std::string prefix = "";      // output name: prefix + input + suffix
  std::string suffix = "";
  // The text after the count in the summary line that gives the saved count;
  // empty for a program that prints none.
  std::string savedLine = "";
  // Input lines that give records.
  std::string input = "";
  int records = 1;          // appends the input makes
  int linesPerRecord = 1;   // file lines of one append; 0: the record is the whole file
  int weightPerRecord = 1;  // what one append adds to the saved count
  int partWayLines = 40;    // lines of `input` read in the part-way case
};

const Program kBracket{.name = "quadbracket",
                       .openPrefix = "Cannot open file ",
                       .suffix = ".qgroup",
                       .savedLine = " bouwkampcodes saved to ",
                       .input = "4 2 2 1 1 1 1 * a\n9 33 32 18 15 7 8 14 4 10 1 9 * b\n",
                       .records = 2};
const Program kMeet{.name = "quadmeet",
                    .lead = " ",
                    .openPrefix = " Cannot open file ",
                    .suffix = ".qmeet",
                    .savedLine = " tilings with cross(es) saved to ",
                    .input = "4 2 2 1 1 1 1 * a\n4 2 2 (1,1)(1,1) * b\n",
                    .records = 2};
const Program kRim{.name = "quadrim",
                   .openPrefix = "Cannot open file ",
                   .suffix = ".enb",
                   .savedLine = " tilings saved with largest element not on boundary",
                   .input = "9 3 3 1 1 1 1 1 1 1 1 1 * a\n9 3 3 (1,1,1)(1,1,1)(1,1,1) * b\n",
                   .records = 2};
const Program kTwins{.name = "quadtwins",
                     .openPrefix = "Cannot open isomer file ",
                     .suffix = ".ism",
                     .savedLine = " isomers saved to ",
                     .input = "3 5 4 4 1 * a\n3 5 4 1 4 * b\n3 5 4 4 1 * c\n",
                     .records = 2};
// Both lines are compound: they go to X-cmp.txt.
const Program kSieve{.name = "quadsieve",
                     .openPrefix = "Cannot open file ",
                     .suffix = "-cmp.txt",
                     .savedLine = " Compounds saved to ",
                     .input = "4 2 2 1 1 1 1 * a\n4 2 2 (1,1)(1,1) * b\n",
                     .records = 2};
const Program kNest{.name = "quadnest",
                    .lead = " ",
                    .openPrefix = "Cannot open file ",
                    .suffix = "4-2-1.ps",
                    .input = "4 2 2 1 1 1 1\n",
                    .linesPerRecord = 0,
                    .partWayLines = 1};
const Program kNorm{.name = "quadnorm",
                    .lead = " ",
                    .openPrefix = " Cannot open file ",
                    .prefix = "qnorm-",
                    .savedLine = " bouwkampcodes saved to ",
                    .input = "4 2 2 (1,1)(1,1) * a\n5 3 7\n",
                    .records = 2};
const Program kOrbit{.name = "quadorbit",
                     .lead = " ",
                     .openPrefix = " Cannot open file ",
                     .prefix = "qorbit-",
                     .savedLine = " bouwkampcodes saved to ",
                     .input = "4 2 2 (1,1)(1,1) * a\n5 3 7\n",
                     .records = 2,
                     .linesPerRecord = 9,  // eight codes and an empty line
                     .weightPerRecord = 8};
// The 112 square in itself: 18 perfect compounds.
const Program kInlay{
    .name = "quadinlay",
    .lead = " ",
    .openPrefix = " Cannot open file ",
    .prefix = "cpss-",
    .savedLine = " bouwkampcodes saved to ",
    .input = "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n",
    .records = 18,
    .partWayLines = 1};
const Program kInset{.name = "quadinset",
                     .lead = " ",
                     .openPrefix = " Cannot open file ",
                     .prefix = "css-",
                     .savedLine = " bouwkampcodes saved to ",
                     .input = "4 2 2 1 1 1 1\n",
                     .records = 4,
                     .partWayLines = 3};

// The saved count a run reports: the number that begins (after blanks) the
// line holding program.savedLine; nullopt when it prints no such line.
std::optional<long> savedCount(const Program& program, const std::string& out) {
  if (program.savedLine.empty()) return std::nullopt;
  const std::size_t at = out.find(program.savedLine);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t newline = out.rfind('\n', at);
  const std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
  return std::stol(out.substr(lineStart, at - lineStart));
}

// `input` repeated until it is at least `lines` lines long.
std::string repeated(const std::string& input, int lines) {
  std::string text;
  int count = 0;
  while (count < lines) {
    text += input;
    for (char c : input) count += c == '\n' ? 1 : 0;
  }
  return text;
}

long countLines(const std::string& text) {
  long lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// ---------------------------------------------------------------------------
// Output that cannot be opened or written.

enum class Failure {
  kFolderInPlace,     // a folder stands where the output file goes
  kBelowRegularFile,  // the output's folder would be below a regular file
  kDevFull,           // the output is a link to /dev/full: every write fails
  kPartWay,           // the disk fills up in the middle of the run's records
};

struct FailureCase {
  const Program* program;
  Failure failure;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) {
  const char* const kNames[] = {"folder in place", "below a regular file", "/dev/full", "part way"};
  return os << c.program->name << ", " << kNames[static_cast<int>(c.failure)];
}

// The cases the programs' own tests do not already cover exactly. quadplot's
// own tests cover its document in every one of these ways.
const FailureCase kFailureCases[] = {
    {&kBracket, Failure::kPartWay},
    {&kMeet, Failure::kPartWay},
    {&kRim, Failure::kPartWay},
    {&kTwins, Failure::kPartWay},
    {&kNest, Failure::kPartWay},
    {&kSieve, Failure::kPartWay},
    {&kNorm, Failure::kBelowRegularFile},
    {&kNorm, Failure::kPartWay},
    {&kOrbit, Failure::kBelowRegularFile},
    {&kOrbit, Failure::kPartWay},
    {&kInlay, Failure::kFolderInPlace},
    {&kInlay, Failure::kBelowRegularFile},
    {&kInlay, Failure::kPartWay},
    {&kInset, Failure::kBelowRegularFile},
    {&kInset, Failure::kPartWay},
};

class OutputFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OutputFailure, ReportsLosesNothingCountedAndKeepsEarlierOutput) {
  const Program& program = *GetParam().program;
  const Failure failure = GetParam().failure;
  TempDir dir;
  std::string input = "c.txt";
  if (failure == Failure::kBelowRegularFile) {
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    input = "sub/c.txt";
    // The output's folder, prefix + "sub", is a regular file.
    dir.write(program.prefix + "sub", "a file\n");
  }
  const std::string output = program.prefix + input + program.suffix;
  // An earlier run's output, long enough that a file size limit can fall
  // within this run's records while the console's capture stays below it.
  const std::string earlier = repeated("an earlier run's record\n", 2000);

  RunResult r;
  std::string complete;  // the whole output of an undisturbed run
  switch (failure) {
    case Failure::kFolderInPlace:
      dir.write(input, program.input);
      ASSERT_EQ(::mkdir(dir.file(output).c_str(), 0755), 0);
      r = run(program.name, {input}, dir.path());
      break;
    case Failure::kBelowRegularFile:
      dir.write(input, program.input);
      r = run(program.name, {input}, dir.path());
      break;
    case Failure::kDevFull:
      dir.write(input, program.input);
      ASSERT_EQ(::symlink("/dev/full", dir.file(output).c_str()), 0);
      r = run(program.name, {input}, dir.path());
      break;
    case Failure::kPartWay: {
      const std::string many = repeated(program.input, program.partWayLines);
      TempDir reference;
      reference.write(input, many);
      ASSERT_EQ(run(program.name, {input}, reference.path()).status, 0);
      complete = reference.read(output);
      dir.write(input, many);
      dir.write(output, earlier);
      FileSizeLimit limit(earlier.size() + complete.size() / 2);
      r = run(program.name, {input}, dir.path());
      break;
    }
  }

  EXPECT_EQ(r.status, 1);
  const std::optional<long> saved = savedCount(program, r.out);
  switch (failure) {
    case Failure::kFolderInPlace:
    case Failure::kBelowRegularFile: {
      std::string expected;
      for (int i = 0; i < program.records; ++i) {
        expected += program.openPrefix + output + " for output.\n";
      }
      EXPECT_EQ(r.err, expected);
      EXPECT_EQ(saved.value_or(0), 0) << r.out;
      break;
    }
    case Failure::kDevFull:
      EXPECT_EQ(r.err, program.lead + "Cannot write file " + output + ".\n");
      EXPECT_EQ(saved.value_or(0), 0) << r.out;
      break;
    case Failure::kPartWay: {
      EXPECT_EQ(r.err, program.lead + "Cannot write file " + output + ".\n");
      const std::string content = readFile(dir.file(output));
      ASSERT_GE(content.size(), earlier.size());
      EXPECT_EQ(content.substr(0, earlier.size()), earlier);
      const std::string added = content.substr(earlier.size());
      if (program.linesPerRecord == 0) {
        EXPECT_EQ(added, "");  // the one record is taken back whole
        break;
      }
      // What follows is a beginning of the undisturbed output, in whole records.
      EXPECT_EQ(complete.substr(0, added.size()), added);
      EXPECT_TRUE(added.empty() || added.back() == '\n') << added;
      const long lines = countLines(added);
      EXPECT_GT(lines, 0);
      EXPECT_EQ(lines % program.linesPerRecord, 0);
      EXPECT_EQ(saved.value_or(0), lines / program.linesPerRecord * program.weightPerRecord)
          << r.out;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, OutputFailure, ::testing::ValuesIn(kFailureCases));

// ---------------------------------------------------------------------------
// Lines at the edges of the 32-bit range.

// One case a line, numbered for the messages expected of them.
const char kEdgeLines[] =
    "3 2147483647 2147483647 2147483647\n"                        // 1: the largest square
    "4 2147483647 2147483647 2147483647 1 1 1\n"                  // 2: the rest placed at NoGap
    "4 2 2147483647 1 2147483647 1 1\n"                           // 3: an edge past 2^31 - 1
    "-5 3 3 3\n"                                                  // 4: a negative order
    "2147483647 3 3 3\n"                                          // 5: the largest order
    "3 0 0 1 1 1\n"                                               // 6: width and height 0
    "3 5 5 -3 8 2\n"                                              // 7: a negative size
    "1 1000000000 5 1000000000 1\n"                               // 8: a gap at NoGap's depth
    "2 1000000000 1000000000 1000000000 1000000000 1000000000\n"  // 9: squares at NoGap
    "3 -2147483648 -2147483648 -2147483648 -2147483648\n"         // 10: an edge below -2^31
    "3 99999999999 5 99999999999 1\n"                             // 11: tokens past 32 bits
    "3 4 4 2147483647 2147483647\n"                               // 12: a group past 2^31 - 1
    "2 -7 -7 -7 -7 * negative\n"                                  // 13: a negative width
    "3 5 -5 5 5 5\n"                                              // 14: a negative height
    "1 2\n";                                                      // 15: order and width only

// The same for the compound programs, whose codes are guests of every host:
// each line at least 8 characters, the input ending at a shorter one.
const char kCompoundEdgeLines[] =
    "4 2 2 1 1 1 1\n"                           // 1: four unit squares
    "1 2147483647 2147483647 2147483647\n"      // 2: the largest square
    "3 0 0 1 1 1\n"                             // 3: width 0
    "4 2 2147483647 1 2147483647 1 1\n"         // 4: an edge past 2^31 - 1
    "1 -2 -2 -2\n"                              // 5: a negative width
    "3 99999999999 5\n"                         // 6: a token past 32 bits ends the code
    "1 1000000000 5 1000000000\n"               // 7: a square at NoGap's depth
    "2 -2147483648 -2147483648 -2147483648\n"   // 8: the smallest width
    "1 -2147483648 -2147483648 -2147483648\n";  // 9: the same, one element

struct EdgeCase {
  std::string program;
  std::vector<std::string> args;  // the input is e.txt
  const char* input;
  std::string lead;
  std::vector<std::pair<int, std::string>> skippedLines;  // line number, reason
  // Host line, guest line, element index of every compound skipped.
  std::vector<std::tuple<int, int, int>> skippedCompounds = {};
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.program; }

const std::string kBeyond = "sizes beyond 32 bits";
const std::string kFewerThanThree = "fewer than three numbers";
const std::string kFewerThanTwo = "fewer than two numbers";
const std::string kBelowOne = "width and height below 1";
const std::string kWidthZero = "width 0";
const std::string kOutside = "squares outside the rectangle";

// Host 1 (width 2) with guests of width 2147483647 or -2147483648 makes a
// compound 2^32 wide; host 2's element 2147483647 scales every host of
// another width past 32 bits; host 7's element 10^9 does the same for a
// width of 2^31 - 1 or -2^31 (no common divisor), and hosts 8 and 9 the
// same for 10^9 and 2^31 - 1.
const std::vector<std::tuple<int, int, int>> kCompoundsBeyond = {
    {1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 2, 6}, {1, 8, 3}, {1, 8, 4}, {1, 8, 5},
    {1, 8, 6}, {1, 9, 3}, {1, 9, 4}, {1, 9, 5}, {1, 9, 6}, {2, 1, 3}, {2, 5, 3},
    {2, 7, 3}, {2, 8, 3}, {2, 9, 3}, {5, 2, 3}, {7, 2, 3}, {7, 8, 3}, {7, 9, 3},
    {8, 2, 3}, {8, 7, 3}, {9, 2, 3}, {9, 7, 3}};

const EdgeCase kEdgeCases[] = {
    {"quadbracket",
     {"e.txt"},
     kEdgeLines,
     "",
     {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}, {15, kFewerThanThree}}},
    {"quadmeet", {"e.txt"}, kEdgeLines, " ", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}}},
    {"quadrim", {"e.txt"}, kEdgeLines, "", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}}},
    {"quadtwins", {"e.txt"}, kEdgeLines, "", {{15, kFewerThanThree}}},
    {"quadsieve",
     {"e.txt"},
     kEdgeLines,
     "",
     {{3, kBeyond},
      {6, kOutside},
      {7, kOutside},
      {8, kOutside},
      {9, kOutside},
      {10, kBeyond},
      {11, kOutside},
      {12, kBeyond},
      {13, kOutside},
      {14, kOutside},
      {15, kFewerThanThree}}},
    {"quadnest",
     {"e.txt"},
     kEdgeLines,
     " ",
     {{3, kBeyond}, {6, kWidthZero}, {10, kBeyond}, {12, kBeyond}}},
    {"quadnorm",
     {"e.txt"},
     kEdgeLines,
     " ",
     {{3, kBeyond},
      {6, kBelowOne},
      {10, kBeyond},
      {12, kBeyond},
      {13, kBelowOne},
      {15, kFewerThanThree}}},
    {"quadorbit",
     {"e.txt"},
     kEdgeLines,
     " ",
     {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}, {15, kFewerThanThree}}},
    // quadplot reports the lines its document could not draw on standard output.
    {"quadplot", {"s", "e.txt"}, kEdgeLines, "", {}},
    {"quadinlay",
     {"e.txt"},
     kCompoundEdgeLines,
     " ",
     {{3, kWidthZero}, {4, kBeyond}, {6, kFewerThanTwo}},
     kCompoundsBeyond},
    {"quadinset",
     {"e.txt"},
     kCompoundEdgeLines,
     " ",
     {{3, kWidthZero}, {4, kBeyond}, {6, kFewerThanTwo}},
     kCompoundsBeyond},
};

class EdgeLines : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeLines, AreSkippedWithTheirReasonOrWorkedOn) {
  const EdgeCase& c = GetParam();
  TempDir dir;
  dir.write("e.txt", c.input);
  RunResult r = run(c.program, c.args, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const auto& [line, reason] : c.skippedLines) {
    expected += c.lead + "line " + std::to_string(line) + " of e.txt skipped: " + reason + "\n";
  }
  for (const auto& [host, guest, element] : c.skippedCompounds) {
    expected += c.lead + "compound of lines " + std::to_string(host) + " and " +
                std::to_string(guest) + " at element " + std::to_string(element) +
                " skipped: " + kBeyond + "\n";
  }
  EXPECT_EQ(r.err, expected);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, EdgeLines, ::testing::ValuesIn(kEdgeCases));

}  // namespace
}  // namespace quad::testing
