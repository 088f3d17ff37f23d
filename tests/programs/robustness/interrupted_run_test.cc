// Runs that end before their input does, end to end: cut by a file size
// limit, or stopped by SIGTERM, SIGINT or SIGHUP at random moments. Every
// output file they leave is a beginning of what an undisturbed run writes,
// ending with a whole record, so that a later run appends to whole lines.
#include <signal.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/started_program.h"

namespace quad::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers slow the programs down some fourfold.
constexpr int kInputShare = 4;
#else
constexpr int kInputShare = 1;
#endif

const std::string k112 = "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33";
const std::string k33 = "9 33 32 18 15 7 8 14 4 10 1 9";

// Eleven compound lines (four unit squares) and a simple one.
const std::vector<std::string> kElevenCompoundsAndASimple = [] {
  std::vector<std::string> cycle(11, "4 2 2 1 1 1 1");
  cycle.push_back(k112);
  return cycle;
}();

// `squares` unit squares in a row: a line whose picture is long.
std::string strip(int squares) {
  std::string line = std::to_string(squares) + " " + std::to_string(squares) + " 1";
  for (int i = 0; i < squares; ++i) line += " 1";
  return line;
}

// `lines` lines, `cycle` over and over.
std::string cycled(const std::vector<std::string>& cycle, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text.append(cycle[i % cycle.size()]).push_back('\n');
  return text;
}

struct Program {
  std::string name = "";
  std::vector<std::string> layout = {};  // quadplot's layout word, before the input
  std::string lead = "";                 // what its message style puts before "Cannot write file"
  // The input of a run cut by the file size limit, and the file it cuts.
  // A file of records holds an earlier run's records, so that this run's
  // pass the limit while what it echoes on standard output stays below it.
  std::string cutInput = "";
  std::string cutFile = "";
  std::string cutError = "";  // when the message is not "Cannot write file" + cutFile
  // Lines cycled into an input of `signalLines`, whose output files come to
  // some 5 to 15 MB: a run of a tenth to half a second; none for quadplot.
  std::vector<std::string> signalCycle = {};
  int signalLines = 0;
  // Where a record of its files ends: a line, or a block of lines and an
  // empty line; an empty text when a file is one record.
  std::string recordEnd = "\n";
  bool echoesRecords = false;  // writes every record to standard output too
};

std::ostream& operator<<(std::ostream& os, const Program& p) { return os << p.name; }

// The limit on the size of each file in the cut runs.
constexpr std::size_t kLimit = 100000;

const Program kPrograms[] = {
    {.name = "quadbracket",
     .cutInput = cycled({k33 + " * b"}, 1200),
     .cutFile = "c.txt.qgroup",
     .signalCycle = {k33 + " * b"},
     .signalLines = 300000},
    {.name = "quadnorm",
     .lead = " ",
     .cutInput = cycled({k112}, 700),
     .cutFile = "qnorm-c.txt",
     .signalCycle = {k112},
     .signalLines = 200000},
    {.name = "quadorbit",
     .lead = " ",
     .cutInput = cycled({k33}, 200),
     .cutFile = "qorbit-c.txt",
     .signalCycle = {k33},
     .signalLines = 50000,
     .recordEnd = "\n\n",
     .echoesRecords = true},
    // Compound lines pass the limit in X-cmp.txt; the simple ones stay below
    // it in X-smp.txt.
    {.name = "quadsieve",
     .cutInput = cycled(kElevenCompoundsAndASimple, 3000),
     .cutFile = "c.txt-cmp.txt",
     .signalCycle = {"4 2 2 (1,1)(1,1) * a", "4 2 2 (1,1)(1,1) * b", k112},
     .signalLines = 300000},
    {.name = "quadtwins",
     .cutInput = cycled({"3 5 4 4 1 * a", "3 5 4 1 4 * b"}, 4000),
     .cutFile = "c.txt.ism",
     .signalCycle = {"3 5 4 4 1 * a", "3 5 4 1 4 * b"},
     .signalLines = 400000},
    {.name = "quadmeet",
     .lead = " ",
     .cutInput = cycled({"4 2 2 1 1 1 1 * a"}, 2500),
     .cutFile = "c.txt.qmeet",
     .signalCycle = {"4 2 2 1 1 1 1 * a"},
     .signalLines = 500000},
    {.name = "quadrim",
     .cutInput = cycled({"9 3 3 1 1 1 1 1 1 1 1 1 * a"}, 1500),
     .cutFile = "c.txt.enb",
     .signalCycle = {"9 3 3 1 1 1 1 1 1 1 1 1 * a"},
     .signalLines = 400000},
    {.name = "quadinlay",
     .lead = " ",
     .cutInput = cycled({k112}, 4),
     .cutFile = "cpss-c.txt",
     .signalCycle = {k112},
     .signalLines = 40},
    {.name = "quadinset",
     .lead = " ",
     .cutInput = cycled({"4 2 2 1 1 1 1"}, 30),
     .cutFile = "css-c.txt",
     .signalCycle = {"4 2 2 1 1 1 1"},
     .signalLines = 400},
    // The long strip's new picture is cut; the pictures around it are written.
    {.name = "quadnest",
     .lead = " ",
     .cutInput = cycled({"4 2 2 1 1 1 1", strip(20000), "4 2 2 1 1 1 1"}, 3),
     .cutFile = "c.txt20000-20000-2.ps",
     .signalCycle = {"4 2 2 1 1 1 1", k33},
     .signalLines = 6000,
     .recordEnd = ""},
    // The document is made whole beside its name, or not at all. Last: it
    // is no line-at-a-time program.
    {.name = "quadplot",
     .layout = {"s"},
     .cutInput = cycled({"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : a"}, 2000),
     .cutFile = "c.txt6pp.ps",
     .cutError = "Cannot open file c.txt6pp.ps for output.\n",
     .recordEnd = ""},
};

// Every file of `dir` but the input c.txt, by name, with its content (read
// in one piece: the files run to megabytes).
std::map<std::string, std::string> outputFiles(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.entries()) {
    if (name == "c.txt") continue;
    std::string& content = files[name];
    std::ifstream in(dir.file(name), std::ios::binary);
    content.resize(std::filesystem::file_size(dir.file(name)));
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
  }
  return files;
}

// Whether `files`, left by a run that ended early, are each a beginning of
// the file of that name in `whole` ending where one of its records ends (the
// whole file when it is one record).
::testing::AssertionResult endWithWholeRecords(const Program& program,
                                               const std::map<std::string, std::string>& files,
                                               const std::map<std::string, std::string>& whole) {
  for (const auto& [name, content] : files) {
    const auto complete = whole.find(name);
    if (complete == whole.end()) {
      return ::testing::AssertionFailure() << name << " is no file of an undisturbed run";
    }
    if (content.empty()) return ::testing::AssertionFailure() << name << " is empty";
    if (!complete->second.starts_with(content)) {
      return ::testing::AssertionFailure()
             << name << " differs from an undisturbed run's within its first " << content.size()
             << " bytes";
    }
    const bool ended = program.recordEnd.empty() ? content.size() == complete->second.size()
                                                 : content.ends_with(program.recordEnd);
    if (!ended) {
      return ::testing::AssertionFailure() << name << " ends inside a record, at byte "
                                           << content.size() << " of " << complete->second.size();
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> argsFor(const Program& program) {
  std::vector<std::string> args = program.layout;
  args.push_back("c.txt");
  return args;
}

// The output files of an undisturbed run of `program` on the file `input`
// (by a link), and the seconds it took.
std::map<std::string, std::string> wholeRun(const Program& program, const std::string& input,
                                            double* seconds = nullptr) {
  TempDir dir;
  std::filesystem::create_symlink(input, dir.file("c.txt"));
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = run(program.name, argsFor(program), dir.path());
  if (seconds != nullptr) {
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 1000);
  return outputFiles(dir);
}

class CutRun : public ::testing::TestWithParam<Program> {};

// The limit cuts one file of each program part way (quadnest: a new
// picture; quadplot: its document), in a program started with SIGXFSZ at its
// default action: the program is not killed but tells the file once, keeps
// whole records only and ends with status 1.
TEST_P(CutRun, ByAFileSizeLimitLeavesWholeRecordsAndTellsTheFileOnce) {
  const Program& program = GetParam();
  TempDir dir;
  dir.write("c.txt", program.cutInput);
  std::map<std::string, std::string> whole = wholeRun(program, dir.file("c.txt"));
  if (!program.recordEnd.empty()) {
    std::string earlier;
    while (earlier.size() < 3 * kLimit / 4) earlier += "an earlier run's record\n";
    earlier += "\n";
    dir.write(program.cutFile, earlier);
    whole[program.cutFile].insert(0, earlier);
  }
  ASSERT_GT(whole[program.cutFile].size(), kLimit);
  RunResult r;
  {
    FileSizeLimit limit(kLimit);
    r = run(program.name, argsFor(program), dir.path());
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, program.cutError.empty()
                       ? program.lead + "Cannot write file " + program.cutFile + ".\n"
                       : program.cutError);
  const std::map<std::string, std::string> files = outputFiles(dir);
  EXPECT_TRUE(endWithWholeRecords(program, files, whole));
  if (program.recordEnd.empty()) {
    EXPECT_EQ(files.count(program.cutFile), 0u);
  } else {
    // Only the record cut is taken back: the file holds all but the end of
    // what the limit let in.
    EXPECT_GT(files.at(program.cutFile).size(), kLimit - kLimit / 10);
  }
}

class StoppedRun : public ::testing::TestWithParam<Program> {};

// Stopped at random moments of its run, by SIGTERM and now and then SIGINT
// or SIGHUP: every output file ends with a whole record.
TEST_P(StoppedRun, ByASignalLeavesWholeRecords) {
  const Program& program = GetParam();
  TempDir source;
  source.write("c.txt", cycled(program.signalCycle, program.signalLines / kInputShare));
  double seconds = 0;
  const std::map<std::string, std::string> whole =
      wholeRun(program, source.file("c.txt"), &seconds);
  const std::uint32_t seed = 2026;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moments(0, seconds);
  const int kSignals[] = {SIGTERM, SIGINT, SIGTERM, SIGHUP};
  for (int i = 0; i < 20; ++i) {
    const double moment = moments(random);
    const int signal = kSignals[i % 4];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(i) + ", " +
                 ::strsignal(signal) + " after " + std::to_string(moment) + " s of " +
                 std::to_string(seconds));
    TempDir dir;
    std::filesystem::create_symlink(source.file("c.txt"), dir.file("c.txt"));
    StartedProgram started(program.name, argsFor(program), dir.path(), program.echoesRecords);
    std::this_thread::sleep_for(std::chrono::duration<double>(moment));
    started.signal(signal);
    const StartedProgram::Ending ending = started.wait();
    const std::map<std::string, std::string> files = outputFiles(dir);
    if (ending.signal == 0) {
      // Done before the signal came.
      EXPECT_EQ(ending.status, 0);
      EXPECT_TRUE(files == whole);
    } else {
      EXPECT_EQ(ending.signal, signal);
    }
    EXPECT_TRUE(endWithWholeRecords(program, files, whole));
  }
}

std::string programName(const ::testing::TestParamInfo<Program>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(AllPrograms, CutRun, ::testing::ValuesIn(kPrograms), programName);

// quadplot, last in the table, is no line-at-a-time program.
INSTANTIATE_TEST_SUITE_P(LineAtATimePrograms, StoppedRun,
                         ::testing::ValuesIn(std::begin(kPrograms), std::end(kPrograms) - 1),
                         programName);

}  // namespace
}  // namespace quad::testing
