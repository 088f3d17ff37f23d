// Every program against failing output files and lines at the edges of the
// 32-bit range, end to end, one table for all programs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// What the failure tests need to know of a program that appends records.
struct Program {
  std::string name;
  std::string lead;        // what its message style puts before "Cannot write file"
  std::string openPrefix;  // its "Cannot open file " variant
  std::string prefix;      // output name: prefix + input + suffix
  std::string suffix;
  // The text after the count in the summary line that gives the saved count;
  // the line is absent when the count is 0.
  std::string savedLine;
  // Input lines of which each gives records.
  std::string input;
  int records;          // appends the input makes
  int linesPerRecord;   // file lines of one append
  int weightPerRecord;  // what one append adds to the saved count
  // Lines of `input` in the part-way case: each picture of quadnest is a
  // file of its own, so there it is one line, one file and one record.
  int partWayLines = 40;
};

const Program kBracket{"quadbracket",
                       "",
                       "Cannot open file ",
                       "",
                       ".qgroup",
                       " bouwkampcodes saved to ",
                       "4 2 2 1 1 1 1 * a\n9 33 32 18 15 7 8 14 4 10 1 9 * b\n",
                       2,
                       1,
                       1};
const Program kMeet{"quadmeet",
                    " ",
                    " Cannot open file ",
                    "",
                    ".qmeet",
                    " tilings with cross(es) saved to ",
                    "4 2 2 1 1 1 1 * a\n4 2 2 (1,1)(1,1) * b\n",
                    2,
                    1,
                    1};
const Program kRim{"quadrim",
                   "",
                   "Cannot open file ",
                   "",
                   ".enb",
                   " tilings saved with largest element not on boundary",
                   "9 3 3 1 1 1 1 1 1 1 1 1 * a\n9 3 3 (1,1,1)(1,1,1)(1,1,1) * b\n",
                   2,
                   1,
                   1};
const Program kTwins{"quadtwins",
                     "",
                     "Cannot open isomer file ",
                     "",
                     ".ism",
                     " isomers saved to ",
                     "3 5 4 4 1 * a\n3 5 4 1 4 * b\n3 5 4 4 1 * c\n",
                     2,
                     1,
                     1};

const Program kNest{
    "quadnest", " ", "Cannot open file ", "", "4-2-1.ps", "", "4 2 2 1 1 1 1\n", 1, 1, 1, 1};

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

// The cases the programs' own tests do not already cover exactly.
const FailureCase kFailureCases[] = {
    {&kBracket, Failure::kPartWay}, {&kMeet, Failure::kPartWay}, {&kRim, Failure::kPartWay},
    {&kTwins, Failure::kPartWay},   {&kNest, Failure::kPartWay},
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
      // What follows is a beginning of the undisturbed output, in whole records.
      const std::string added = content.substr(earlier.size());
      EXPECT_EQ(complete.substr(0, added.size()), added);
      long lines = 0;
      for (char c : added) lines += c == '\n' ? 1 : 0;
      EXPECT_TRUE(added.empty() || added.back() == '\n') << added;
      EXPECT_EQ(lines % program.linesPerRecord, 0);
      if (program.partWayLines > 1) {
        EXPECT_GT(lines, 0);
      } else {
        EXPECT_EQ(added, "");  // the one record is taken back whole
      }
      EXPECT_EQ(saved.value_or(0), lines / program.linesPerRecord * program.weightPerRecord)
          << r.out;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, OutputFailure, ::testing::ValuesIn(kFailureCases));

// ---------------------------------------------------------------------------
// Lines at the edges of the 32-bit range.

// One line a number each: "line N of X skipped: REASON" is expected for the
// lines a program lists.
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
    "3 99999999999 5 99999999999 1\n"                             // 11: clamped tokens
    "3 4 4 2147483647 2147483647\n"                               // 12: a group past 2^31 - 1
    "2 -7 -7 -7 -7 * negative\n"                                  // 13: negative width
    "3 5 -5 5 5 5\n"                                              // 14: negative height
    "1 2\n";                                                      // 15: order and width only

struct EdgeCase {
  std::string program;
  std::string lead;
  std::vector<std::pair<int, std::string>> skipped;  // line number, reason
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.program; }

const std::string kBeyond = "sizes beyond 32 bits";
const std::string kFewerThanThree = "fewer than three numbers";

const EdgeCase kEdgeCases[] = {
    {"quadbracket", "", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}, {15, kFewerThanThree}}},
    {"quadmeet", " ", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}}},
    {"quadrim", "", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}}},
    {"quadtwins", "", {{15, kFewerThanThree}}},
    {"quadnest", " ", {{3, kBeyond}, {10, kBeyond}, {12, kBeyond}}},
};

class EdgeLines : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeLines, AreSkippedWithTheirReasonOrWorkedOn) {
  const EdgeCase& c = GetParam();
  TempDir dir;
  dir.write("e.txt", kEdgeLines);
  RunResult r = run(c.program, {"e.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const auto& [line, reason] : c.skipped) {
    expected += c.lead + "line " + std::to_string(line) + " of e.txt skipped: " + reason + "\n";
  }
  EXPECT_EQ(r.err, expected);
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, EdgeLines, ::testing::ValuesIn(kEdgeCases));

}  // namespace
}  // namespace quad::testing
