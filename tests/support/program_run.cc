/*
 * Starts the suite's built programs in a working directory, with each standard stream captured to
 * a file in a temporary directory, closed, tied to a pipe without a reader, or tied to /dev/full,
 * then waits for them and returns exit status, peak resident size and captured text. TempDir owns
 * such a directory and removes it with all its files when destroyed. run, runCombined, runWith and
 * runUntilError all go through runStopping, which can also poll the error file and kill the
 * program once a text appears.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gtest/gtest.h"

namespace quad::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable buffer; a
  // failure aborts rather than letting the test write elsewhere.
  std::string pattern = (fs::temp_directory_path() / "quad-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failing removal from throwing out of a destructor.
  fs::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view content) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TempDir::read(std::string_view name) const {
  // A missing file fails the test, but the read still goes on and yields empty text.
  EXPECT_TRUE(exists(name)) << "missing output file " << name;
  return readFile(file(name));
}

bool TempDir::exists(std::string_view name) const { return fs::exists(file(name)); }

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order; sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string programPath(std::string_view program) {
  return std::string(QUAD_BIN_DIR) + "/" + std::string(program);
}

std::string sourcePath(std::string_view relative) {
  return std::string(QUAD_SOURCE_DIR) + "/" + std::string(relative);
}

std::string maskRunTime(std::string text) {
  static const std::string kLead = "This program has run for: ";
  static const std::string kTail = " seconds.";
  std::string masked;
  std::size_t from = 0;
  std::size_t at;
  // For example "run for: 0.25 seconds." becomes "run for: T seconds."; a lead with no tail after
  // it stops the scan, and the rest is copied unchanged.
  while ((at = text.find(kLead, from)) != std::string::npos) {
    std::size_t begin = at + kLead.size();
    std::size_t end = text.find(kTail, begin);
    if (end == std::string::npos) break;
    // Only a number in the general format is masked; anything else stays
    // and fails the comparison.
    if (end == begin || text.find_first_not_of("0123456789.e+-", begin) < end) {
      // Keeps everything up to the lead and resumes just after it, so a later lead is still found.
      masked.append(text, from, begin - from);
      from = begin;
      continue;
    }
    masked.append(text, from, begin - from).append("T");
    // Starting at `end` keeps the tail in the copy.
    from = end;
  }
  masked.append(text, from, std::string::npos);
  return masked;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

// The descriptor a child takes for `stream`, opened close-on-exec: -1 to
// leave it closed.
int openFor(Stream stream, const std::string& capturePath, int pipeWriteEnd, int flags) {
  switch (stream) {
    case Stream::kCaptured:
      return ::open(capturePath.c_str(), flags | O_CLOEXEC, 0644);
    case Stream::kClosed:
      return -1;
    case Stream::kBrokenPipe:
      // Writes to this descriptor fail with EPIPE, raising SIGPIPE unless the program ignores it.
      return pipeWriteEnd;
    case Stream::kFull:
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  }
  return -1;
}

// runWith(), with `environment` added to the program's, and killed once its
// standard error holds `stopAtError` when that is not empty.
RunResult runStopping(std::string_view program, const std::vector<std::string>& args,
                      const std::string& workDir, const Streams& streams,
                      const std::vector<std::string>& environment, std::string_view stopAtError) {
  TempDir capture;
  const std::string outPath = capture.file("out");
  const std::string errPath = streams.combined ? outPath : capture.file("err");
  const std::string binary = programPath(program);
  // A pipe without a reader: its read end is closed before the program starts.
  int brokenPipe[2];
  // Close-on-exec keeps the write end out of the program except where dup2 places it on 0, 1 or 2.
  if (::pipe2(brokenPipe, O_CLOEXEC) != 0) std::abort();
  ::close(brokenPipe[0]);
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves with _exit, so the test process's exit handlers never run in it.
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    const int in = openFor(streams.in, "/dev/null", brokenPipe[1], O_RDONLY);
    const int out = openFor(streams.out, outPath, brokenPipe[1], O_WRONLY | O_CREAT | O_TRUNC);
    // Sharing one open file keeps the interleaving of output and errors in write order.
    const int err =
        streams.combined && streams.err == Stream::kCaptured
            ? out
            : openFor(streams.err, errPath, brokenPipe[1], O_WRONLY | O_CREAT | O_TRUNC);
    int wanted[] = {in, out, err};
    // Out of the way of 0, 1 and 2 first, in case one of those was free.
    for (int& fd : wanted) {
      // Without this, a descriptor opened as 1 could be overwritten by dup2 onto 1 before it is
      // itself copied; the copies at 10 and above close on exec.
      if (fd >= 0) fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    }
    // The dup2 copies lose close-on-exec, so only 0, 1 and 2 reach the program.
    for (int fd = 0; fd < 3; ++fd) {
      if (wanted[fd] < 0) {
        ::close(fd);
      } else {
        ::dup2(wanted[fd], fd);
      }
    }
    // putenv keeps the pointer; the strings live in the child's copy of `environment` until execv.
    for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(brokenPipe[1]);
  int wstatus = 0;
  struct rusage usage {};
  bool ended = false;
  // A run that never comes to the text is stopped after two minutes, so
  // that a failing test leaves no program behind.
  for (int polls = 0;
       !stopAtError.empty() && !(ended = ::wait4(pid, &wstatus, WNOHANG, &usage) == pid); ++polls) {
    if (polls == 12000 || readFile(errPath).find(stopAtError) != std::string::npos) {
      ::kill(pid, SIGKILL);
      break;
    }
    ::usleep(10000);
  }
  // After a kill, or with no polling, this blocking wait reaps the child and fills `usage`.
  if (!ended) ::wait4(pid, &wstatus, 0, &usage);
  RunResult result;
  // A program ended by a signal, the kill included, gives -1.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  // ru_maxrss is in kibibytes on Linux.
  result.peakKiB = usage.ru_maxrss;
  if (streams.combined) {
    result.combined = readFile(outPath);
  } else {
    result.out = readFile(outPath);
    result.err = readFile(errPath);
  }
  return result;
}

}  // namespace

RunResult runWith(std::string_view program, const std::vector<std::string>& args,
                  const std::string& workDir, const Streams& streams) {
  return runStopping(program, args, workDir, streams, {}, {});
}

RunResult runUntilError(std::string_view program, const std::vector<std::string>& args,
                        const std::string& workDir, const std::vector<std::string>& environment,
                        std::string_view stopAtError) {
  return runStopping(program, args, workDir, Streams{}, environment, stopAtError);
}

RunResult run(std::string_view program, const std::vector<std::string>& args,
              const std::string& workDir) {
  return runWith(program, args, workDir, Streams{});
}

RunResult runCombined(std::string_view program, const std::vector<std::string>& args,
                      const std::string& workDir) {
  return runWith(program, args, workDir, Streams{.combined = true});
}

}  // namespace quad::testing
