// quadplot ended by any signal, SIGKILL included, at any moment of its run:
// the folder holds what it held before, byte for byte, and nothing else.
// Also where the system makes no file without a name.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/ending_signals.h"
#include "support/process_io.h"
#include "support/program_run.h"
#include "support/started_program.h"
#include "support/unnamed_files.h"

namespace quad::testing {
namespace {

const std::string kEarlier = "earlier document\n";

// Codes enough for a run of a good part of a second on pages of one, whose
// document is about eight times the input.
std::string largeCatalogue() {
  std::string text;
  for (int i = 0; i < 300000; ++i) text += "4 2 2 1 1 1 1 * 4 : " + std::to_string(i) + "\n";
  return text;
}

// The permission bits of `path`.
mode_t permissions(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A document from the line after its creation date, which two runs may
// differ in; a text without one as it is.
std::string undated(const std::string& document) {
  const std::size_t date = document.find("%%CreationDate: ");
  return date == std::string::npos ? document : document.substr(document.find('\n', date));
}

// Waits until `dir` holds a file whose name begins with `prefix`. False when
// the program ended first.
bool awaitFile(const TempDir& dir, const std::string& prefix, StartedProgram& program) {
  while (program.running()) {
    for (const std::string& name : dir.entries()) {
      if (name.starts_with(prefix)) return true;
    }
  }
  return false;
}

// SIGQUIT as a shell gives it to a program it runs: its default action, here
// without a core file, which would land in the program's folder.
class QuitWithoutCore {
 public:
  QuitWithoutCore() {
    ::getrlimit(RLIMIT_CORE, &core_);
    struct rlimit none = core_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &none);
    quit_ = std::signal(SIGQUIT, SIG_DFL);
  }
  ~QuitWithoutCore() {
    ::setrlimit(RLIMIT_CORE, &core_);
    std::signal(SIGQUIT, quit_);
  }

 private:
  struct rlimit core_;
  void (*quit_)(int);
};

// Runs quadplot on pages of one over c.txt in `dir`, the earlier document in
// place and nothing else beside the input, and sends it `signal` once
// `reached(program)` returns. On a busy machine a run may outrun the test
// that watches it and be through, its `whole` document (undated) in place,
// before the signal comes: it is then run again, a few times. Returns how
// the last run ended; the folder is as it left it.
template <typename Reached>
StartedProgram::Ending signalled(const TempDir& dir, const std::string& whole, int signal,
                                 Reached reached) {
  StartedProgram::Ending ending;
  for (int attempt = 0; attempt < 5; ++attempt) {
    for (const std::string& name : dir.entries()) {
      if (name != "c.txt") std::filesystem::remove(dir.file(name));
    }
    dir.write("c.txt1pp.ps", kEarlier);
    StartedProgram plot("quadplot", {"o", "c.txt"}, dir.path());
    plot.closeInput();
    reached(plot);
    // Once it has been waited for, its process number may be another's.
    if (plot.running()) plot.signal(signal);
    ending = plot.wait();
    if (ending.signal != 0 && undated(readFile(dir.file("c.txt1pp.ps"))) != whole) break;
  }
  return ending;
}

// What `signalled` leaves when its signal came in time: the input and the
// earlier document as they were, and nothing else.
void expectEarlierState(const TempDir& dir, const std::string& input) {
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt1pp.ps"}));
  EXPECT_TRUE(readFile(dir.file("c.txt1pp.ps")) == kEarlier)
      << "the earlier document was replaced: every run was through before the signal came";
  EXPECT_TRUE(readFile(dir.file("c.txt")) == input) << "the input changed";
}

TEST(QuadplotLeavesNothing, RunReplacesTheDocumentKeepingItsPermissions) {
  TempDir dir;
  for (const char* input : {"c.txt", "new.txt"}) dir.write(input, "4 2 2 1 1 1 1\n");
  dir.write("c.txt6pp.ps", kEarlier);
  ASSERT_EQ(::chmod(dir.file("c.txt6pp.ps").c_str(), 0604), 0);
  // A second name of the earlier document keeps it: it is replaced, not
  // written over.
  ASSERT_EQ(::link(dir.file("c.txt6pp.ps").c_str(), dir.file("kept.ps").c_str()), 0);
  const mode_t mask = ::umask(002);
  const RunResult replacing = run("quadplot", {"s", "c.txt"}, dir.path());
  const RunResult creating = run("quadplot", {"s", "new.txt"}, dir.path());
  ::umask(mask);
  for (const auto& [r, name] : {std::pair(replacing, "c.txt"), std::pair(creating, "new.txt")}) {
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_EQ(r.out, "// Processing " + std::string(name) + "\n\n// Output file; " + name +
                         "6pp.ps\n1 bouwkamp files in a 1 page postscript document " + name +
                         "6pp.ps\nwith 6 tiling(s) per page.\n");
  }
  const std::string document = dir.read("new.txt6pp.ps");
  EXPECT_NE(document.find("(4 2 2 1 1 1 1)"), std::string::npos);
  EXPECT_EQ(undated(dir.read("c.txt6pp.ps")), undated(document));
  EXPECT_EQ(permissions(dir.file("c.txt6pp.ps")), 0604u);
  EXPECT_EQ(permissions(dir.file("new.txt6pp.ps")), 0664u);
  EXPECT_EQ(dir.read("kept.ps"), kEarlier);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt6pp.ps", "kept.ps", "new.txt",
                                                     "new.txt6pp.ps"}));
}

// A large catalogue alone in a folder, and the document (undated) of a run
// over it with nothing in its way, for runs that a signal ends.
class QuadplotEndedBySignal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("c.txt", input_);
    whole_ = run("quadplot", {"o", "c.txt"}, dir_.path());
    ASSERT_EQ(whole_.status, 0) << whole_.err;
    document_ = undated(dir_.read("c.txt1pp.ps"));
  }

  const std::string input_ = largeCatalogue();
  TempDir dir_;
  RunResult whole_;
  std::string document_;
};

// SIGKILL and SIGQUIT, each at one moment in every quarter of the run (by
// the bytes it reads and writes: the input read and its pages written, the
// pages read back and the document written), drawn from a fixed seed.
TEST_F(QuadplotEndedBySignal, KilledAtAnyMoment) {
  // Pages as large as the document are written and read back before it.
  const double runBytes = static_cast<double>(input_.size() + 3 * document_.size());

  QuitWithoutCore quit;
  constexpr std::uint32_t kSeed = 2026;
  constexpr int kParts = 4;
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<double> withinPart(0, 1);
  for (int signal : {SIGKILL, SIGQUIT}) {
    for (int part = 0; part < kParts; ++part) {
      // Short of the very end, where the run may finish before the signal.
      const double moment = (part + withinPart(random)) / kParts * 0.95;
      SCOPED_TRACE(std::string(::strsignal(signal)) + " after " + std::to_string(moment) +
                   " of the run's bytes (seed " + std::to_string(kSeed) + ")");
      const StartedProgram::Ending ending =
          signalled(dir_, document_, signal, [&](StartedProgram& plot) {
            awaitIo(plot, [&](const ProcessIo& io) {
              return static_cast<double>(io.read + io.written) >= moment * runBytes;
            });
          });
      EXPECT_EQ(ending.signal, signal);
      expectEarlierState(dir_, input_);
    }
  }
}

// Where the system makes no file without a name, the document is written
// under a temporary name beside it, which a run ended by SIGINT, SIGTERM or
// SIGHUP still removes, and the pages' file is named only for a moment.
TEST_F(QuadplotEndedBySignal, WithoutUnnamedFilesTheDocumentHasATemporaryName) {
  EXPECT_TRUE(passesWithUnnamedFilesRefused([&] {
    for (int signal : kEndingSignals) {
      SCOPED_TRACE(::strsignal(signal));
      const StartedProgram::Ending ending =
          signalled(dir_, document_, signal,
                    [&](StartedProgram& plot) { awaitFile(dir_, "c.txt1pp.ps.tmp-", plot); });
      EXPECT_EQ(ending.signal, signal);
      expectEarlierState(dir_, input_);
    }
    ASSERT_EQ(::chmod(dir_.file("c.txt1pp.ps").c_str(), 0604), 0);
    const RunResult named = run("quadplot", {"o", "c.txt"}, dir_.path());
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, whole_.out);
    EXPECT_TRUE(undated(dir_.read("c.txt1pp.ps")) == document_) << "another document";
    EXPECT_EQ(permissions(dir_.file("c.txt1pp.ps")), 0604u);
    EXPECT_EQ(dir_.entries(), (std::vector<std::string>{"c.txt", "c.txt1pp.ps"}));
  }));
}

}  // namespace
}  // namespace quad::testing
