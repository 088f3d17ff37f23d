// Every program against failing output files and lines at the edges of the
// 32-bit range, end to end, one table for all programs.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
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
  std::vector<std::string> layout = {};  // quadplot's layout word, before the input
  std::string lead = "";                 // what its message style puts before "Cannot write file"
  std::string openPrefix = "";           // its "Cannot open file " variant
  std::string prefix = "";               // output name: prefix + input + suffix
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

// quadplot appears only where every program is run alike.
const Program kPlot{
    .name = "quadplot",
    .layout = {"s"},
    .input = "4 2 2 1 1 1 1 * 4 : a\n* no numbers\n9 33 32 (18,15)(7,8)(14,4)(10,1)(9)\n"};

const Program* const kEveryProgram[] = {&kBracket, &kNorm,  &kOrbit, &kSieve, &kTwins, &kMeet,
                                        &kRim,     &kInlay, &kInset, &kNest,  &kPlot};

// The arguments of a run of `program` on `input`.
std::vector<std::string> argsFor(const Program& program, const std::string& input) {
  std::vector<std::string> args = program.layout;
  args.push_back(input);
  return args;
}

// Every regular file of `dir` but `except`, by name, with its content.
std::map<std::string, std::string> filesOf(const TempDir& dir, const std::string& except) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.entries()) {
    if (name != except && std::filesystem::is_regular_file(dir.file(name))) {
      files[name] = dir.read(name);
    }
  }
  return files;
}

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
  kLinkToInput,       // the output name is a symbolic link to the input
  kHardLinkToInput,   // the output name is a second name of the input
};

struct FailureCase {
  const Program* program;
  Failure failure;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) {
  const char* const kNames[] = {"folder in place",   "below a regular file",
                                "/dev/full",         "part way",
                                "link to the input", "hard link to the input"};
  return os << c.program->name << ", " << kNames[static_cast<int>(c.failure)];
}

// The cases that shared_checks_test.cc and the programs' own tests do not
// already cover exactly. quadplot's own tests cover its document in every
// one of these ways.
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
    // An output is never the input: prefixed, suffixed, quadnest's pictures.
    {&kBracket, Failure::kLinkToInput},
    {&kMeet, Failure::kLinkToInput},
    {&kRim, Failure::kLinkToInput},
    {&kTwins, Failure::kLinkToInput},
    {&kNest, Failure::kLinkToInput},
    {&kSieve, Failure::kLinkToInput},
    {&kNorm, Failure::kLinkToInput},
    {&kOrbit, Failure::kLinkToInput},
    {&kInlay, Failure::kLinkToInput},
    {&kInset, Failure::kLinkToInput},
    {&kBracket, Failure::kHardLinkToInput},
    {&kNest, Failure::kHardLinkToInput},
    {&kNorm, Failure::kHardLinkToInput},
    {&kInset, Failure::kHardLinkToInput},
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
    case Failure::kLinkToInput:
      dir.write(input, program.input);
      ASSERT_EQ(::symlink(input.c_str(), dir.file(output).c_str()), 0);
      r = run(program.name, {input}, dir.path());
      break;
    case Failure::kHardLinkToInput:
      dir.write(input, program.input);
      ASSERT_EQ(::link(dir.file(input).c_str(), dir.file(output).c_str()), 0);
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
    case Failure::kLinkToInput:
    case Failure::kHardLinkToInput:
      EXPECT_EQ(dir.read(input), program.input);
      [[fallthrough]];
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
// Standard streams that are closed, lead to a pipe whose reader has gone, or
// cannot be written.

struct StreamSetup {
  const char* name;
  Streams streams;
};

const StreamSetup kStreamSetups[] = {
    {"stdin closed", {.in = Stream::kClosed}},
    {"stdout and stderr closed", {.out = Stream::kClosed, .err = Stream::kClosed}},
    {"stdin and stdout closed", {.in = Stream::kClosed, .out = Stream::kClosed}},
    {"all closed", {.in = Stream::kClosed, .out = Stream::kClosed, .err = Stream::kClosed}},
    {"stdout a pipe without reader", {.out = Stream::kBrokenPipe}},
    {"stderr a pipe without reader", {.err = Stream::kBrokenPipe}},
    {"both pipes without reader", {.out = Stream::kBrokenPipe, .err = Stream::kBrokenPipe}},
    {"stdout on /dev/full", {.out = Stream::kFull}},
};

class StandardStreams : public ::testing::TestWithParam<std::tuple<const Program*, StreamSetup>> {};

TEST_P(StandardStreams, OutputFilesAsInAPlainRunAndTheConsoleNeverInThem) {
  const auto& [program, setup] = GetParam();
  const Streams& streams = setup.streams;
  // Long enough that an echoing program fills its console buffer, with a line
  // every program but quadplot skips with a message on standard error.
  const std::string input = repeated(program->input + "77      * x\n", program->partWayLines);
  TempDir reference;
  reference.write("c.txt", input);
  const RunResult plain = run(program->name, argsFor(*program, "c.txt"), reference.path());
  ASSERT_EQ(plain.status, 0) << plain.err;

  TempDir dir;
  dir.write("c.txt", input);
  const RunResult r = runWith(program->name, argsFor(*program, "c.txt"), dir.path(), streams);
  EXPECT_EQ(filesOf(dir, "c.txt"), filesOf(reference, "c.txt"));
  if (streams.out == Stream::kCaptured) {
    EXPECT_EQ(maskRunTime(r.out), maskRunTime(plain.out));
  }
  const std::string cannotWrite = "Cannot write standard output.\n";
  if (streams.out == Stream::kFull) {
    EXPECT_EQ(r.status, 1);
    // Reported once, where standard output was first written out.
    const std::size_t at = r.err.find(cannotWrite);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(std::string(r.err).erase(at, cannotWrite.size()), plain.err);
  } else {
    EXPECT_EQ(r.status, 0) << "killed, or an error reported: " << r.err;
    if (streams.err == Stream::kCaptured) {
      EXPECT_EQ(r.err, plain.err);
    }
  }
}

std::string streamCaseName(
    const ::testing::TestParamInfo<std::tuple<const Program*, StreamSetup>>& info) {
  std::string name = std::get<0>(info.param)->name + "_" + std::get<1>(info.param).name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, StandardStreams,
                         ::testing::Combine(::testing::ValuesIn(kEveryProgram),
                                            ::testing::ValuesIn(kStreamSetups)),
                         streamCaseName);

// ---------------------------------------------------------------------------
// Inputs that fail to read, begin with a byte-order mark or hold a line longer
// than 64 MiB.

enum class InputFault { kReadError, kByteOrderMark, kLongLine };

// A line of this many zero bytes: a hole in a sparse file, read but never stored.
constexpr std::size_t kLongLineBytes = std::size_t{1} << 30;

// Writes `tail` after a hole of `holeBytes` into the new file `path`.
void writeAfterHole(const std::string& path, std::size_t holeBytes, const std::string& tail) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fseek(file, static_cast<long>(holeBytes), SEEK_SET), 0);
  std::fwrite(tail.data(), 1, tail.size(), file);
  ASSERT_EQ(std::fclose(file), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps every buffer given up in quarantine.
constexpr long kLineBufferKiB = 8 * 64 * 1024;
#else
constexpr long kLineBufferKiB = 2 * 64 * 1024;
#endif

class InputFaults : public ::testing::TestWithParam<std::tuple<const Program*, InputFault>> {};

TEST_P(InputFaults, AreHandledAsInAPlainRun) {
  const auto& [program, fault] = GetParam();
  TempDir reference;
  TempDir dir;
  const std::string plainInput = fault == InputFault::kReadError ? "" : program->input;
  reference.write("c.txt", plainInput);
  const RunResult plain = run(program->name, argsFor(*program, "c.txt"), reference.path());
  ASSERT_EQ(plain.err, "");
  switch (fault) {
    case InputFault::kReadError:
      // Reading a process's own memory from its first byte fails (EIO).
      ASSERT_EQ(::symlink("/proc/self/mem", dir.file("c.txt").c_str()), 0);
      break;
    case InputFault::kByteOrderMark:
      dir.write("c.txt", "\xEF\xBB\xBF" + program->input);
      break;
    case InputFault::kLongLine:
      writeAfterHole(dir.file("c.txt"), kLongLineBytes, "\n" + program->input);
      break;
  }
  const RunResult r = run(program->name, argsFor(*program, "c.txt"), dir.path());
  EXPECT_EQ(filesOf(dir, "c.txt"), filesOf(reference, "c.txt"));
  switch (fault) {
    case InputFault::kReadError:
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(maskRunTime(r.out), maskRunTime(plain.out));
      EXPECT_EQ(r.err, program->lead + "Cannot read file c.txt.\n");
      break;
    case InputFault::kByteOrderMark:
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(maskRunTime(r.out), maskRunTime(plain.out));
      EXPECT_EQ(r.err, "");
      break;
    case InputFault::kLongLine: {
      EXPECT_EQ(r.status, 0);
      const std::string skipped = "line 1 of c.txt skipped: longer than 64 MiB\n";
      if (program->name == "quadplot") {
        EXPECT_NE(r.out.find("// " + skipped), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
      } else {
        EXPECT_EQ(r.err, program->lead + skipped);
      }
      // Far below the line: beside what the plain run needs, a line buffer of
      // 64 MiB at the most, grown by doubling.
      EXPECT_LT(r.peakKiB, plain.peakKiB + kLineBufferKiB) << "plain run: " << plain.peakKiB;
      break;
    }
  }
}

std::string inputFaultName(
    const ::testing::TestParamInfo<std::tuple<const Program*, InputFault>>& info) {
  const char* const kNames[] = {"read_error", "byte_order_mark", "line_over_64_MiB"};
  return std::get<0>(info.param)->name + "_" + kNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, InputFaults,
                         ::testing::Combine(::testing::ValuesIn(kEveryProgram),
                                            ::testing::Values(InputFault::kReadError,
                                                              InputFault::kByteOrderMark,
                                                              InputFault::kLongLine)),
                         inputFaultName);

// ---------------------------------------------------------------------------
// Lines at the edges of the 32-bit range.

// One case a line, numbered for the messages expected of them.
const char kEdgeLines[] =
    "3 2147483647 2147483647 2147483647\n"                        // 1: the largest square
    "4 2147483647 2147483647 2147483647 1 1 1\n"                  // 2: the rest below, past 2^31
    "4 2 2147483647 1 2147483647 1 1\n"                           // 3: an edge past 2^31 - 1
    "-5 3 3 3\n"                                                  // 4: a negative order
    "2147483647 3 3 3\n"                                          // 5: the largest order
    "3 0 0 1 1 1\n"                                               // 6: width and height 0
    "3 5 5 -3 8 2\n"                                              // 7: a negative size
    "1 1000000000 5 1000000000 1\n"                               // 8: a gap at NoGap's depth
    "2 1000000000 1000000000 1000000000 1000000000 1000000000\n"  // 9: a stack past 2^31 - 1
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
    "3 99999999999 5\n"                         // 6: a token past 32 bits skips the line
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

// `others` and the lines of kEdgeLines whose squares leave 32 bits, which
// every program that rebuilds skips, in line order.
std::vector<std::pair<int, std::string>> beyondAnd(
    std::vector<std::pair<int, std::string>> others) {
  for (int line : {2, 3, 9, 10, 11, 12}) others.push_back({line, kBeyond});
  std::sort(others.begin(), others.end());
  return others;
}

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
    {"quadbracket", {"e.txt"}, kEdgeLines, "", beyondAnd({{15, kFewerThanThree}})},
    {"quadmeet", {"e.txt"}, kEdgeLines, " ", beyondAnd({})},
    {"quadrim", {"e.txt"}, kEdgeLines, "", beyondAnd({})},
    {"quadtwins", {"e.txt"}, kEdgeLines, "", {{15, kFewerThanThree}}},
    {"quadsieve",
     {"e.txt"},
     kEdgeLines,
     "",
     beyondAnd({{6, kOutside},
                {7, kOutside},
                {8, kOutside},
                {13, kOutside},
                {14, kOutside},
                {15, kFewerThanThree}})},
    {"quadnest", {"e.txt"}, kEdgeLines, " ", beyondAnd({{6, kWidthZero}})},
    {"quadnorm",
     {"e.txt"},
     kEdgeLines,
     " ",
     beyondAnd({{6, kBelowOne}, {13, kBelowOne}, {15, kFewerThanThree}})},
    {"quadorbit", {"e.txt"}, kEdgeLines, " ", beyondAnd({{15, kFewerThanThree}})},
    // quadplot reports the lines its document could not draw on standard output.
    {"quadplot", {"s", "e.txt"}, kEdgeLines, "", {}},
    {"quadinlay",
     {"e.txt"},
     kCompoundEdgeLines,
     " ",
     {{3, kWidthZero}, {4, kBeyond}, {6, kBeyond}},
     kCompoundsBeyond},
    {"quadinset",
     {"e.txt"},
     kCompoundEdgeLines,
     " ",
     {{3, kWidthZero}, {4, kBeyond}, {6, kBeyond}},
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

// ---------------------------------------------------------------------------
// quadinlay and quadinset keep every code of their file; those beyond a fixed
// memory go to a temporary file in $TMPDIR.

// Codes of the four unit squares, each about 80 bytes of numbers, corners
// and line number: 240 MiB if all were held.
constexpr int kManyCodes = 3000000;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's shadow and quarantine about double a run's memory.
constexpr long kCodeListPeakKiB = 128 * 1024;
#else
constexpr long kCodeListPeakKiB = 64 * 1024;
#endif

class ManyCodes : public ::testing::TestWithParam<bool> {};

// The run is stopped once all lines are read, for the compounds of three
// million codes would take years: the peak memory is then that of the list.
// quadinlay, since these compounds are not perfect, writes none of them.
TEST_P(ManyCodes, TakeBoundedMemoryAndLeaveNothingInTheTemporaryFolder) {
  const bool folderExists = GetParam();
  TempDir dir;
  TempDir temporary;
  std::string input;
  for (int i = 0; i < kManyCodes; ++i) input += "4 2 2 1 1 1 1\n";
  input += "1 at the end\n";
  dir.write("c.txt", input);
  const std::string folder = folderExists ? temporary.path() : temporary.file("missing");
  const std::string lastLine =
      " line " + std::to_string(kManyCodes + 1) + " of c.txt skipped: fewer than two numbers\n";
  const std::string cannotWrite = " Cannot write a temporary file in " + folder + ".\n";
  const RunResult r = runUntilError("quadinlay", {"c.txt"}, dir.path(), {"TMPDIR=" + folder},
                                    folderExists ? lastLine : cannotWrite);
  EXPECT_EQ(r.err, folderExists ? lastLine : lastLine + cannotWrite);
  EXPECT_LT(r.peakKiB, kCodeListPeakKiB);
  EXPECT_TRUE(temporary.entries().empty());
  EXPECT_FALSE(dir.exists("cpss-c.txt"));
}

INSTANTIATE_TEST_SUITE_P(Quadinlay, ManyCodes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "temporary_folder" : "missing_temporary_folder";
                         });

}  // namespace
}  // namespace quad::testing
