// Running the suite's real programs in a temporary folder, for end-to-end tests.
#ifndef QUAD_TESTS_SUPPORT_PROGRAM_RUN_H_
#define QUAD_TESTS_SUPPORT_PROGRAM_RUN_H_

#include <string>
#include <string_view>
#include <vector>

namespace quad::testing {

// What one run printed and how it ended.
struct RunResult {
  std::string out;       // standard output
  std::string err;       // standard error
  std::string combined;  // both, as they arrived on one descriptor (only with runCombined)
  int status = -1;       // exit status, or -1 when the program did not exit normally
  long peakKiB = 0;      // the program's peak resident memory
};

// What a standard descriptor of a run is.
enum class Stream {
  kCaptured,    // standard input: empty; output and error: captured
  kClosed,      // closed when the program starts
  kBrokenPipe,  // a pipe whose reader has gone: writes fail with EPIPE
  kFull,        // /dev/full: writes fail with ENOSPC
};

struct Streams {
  Stream in = Stream::kCaptured;
  Stream out = Stream::kCaptured;
  Stream err = Stream::kCaptured;
  bool combined = false;  // output and error captured on one descriptor
};

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  void write(std::string_view name, std::string_view content) const;
  std::string read(std::string_view name) const;  // fails the test when missing
  bool exists(std::string_view name) const;
  // The names of the folder's entries, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

// The path of a built program, by its name ("quadbracket").
std::string programPath(std::string_view program);

// The path of a file of the source tree ("examples/codes.txt").
std::string sourcePath(std::string_view relative);

// Runs `program` with `args` in `workDir`, standard input empty; stdout and
// stderr captured apart.
RunResult run(std::string_view program, const std::vector<std::string>& args,
              const std::string& workDir);

// The same, with stdout and stderr sent to one descriptor: `combined` shows
// their order.
RunResult runCombined(std::string_view program, const std::vector<std::string>& args,
                      const std::string& workDir);

// Runs `program` with `args` in `workDir`, its standard descriptors set up as
// `streams` says.
RunResult runWith(std::string_view program, const std::vector<std::string>& args,
                  const std::string& workDir, const Streams& streams);

// Runs `program` with `args` in `workDir` as run() does, with `environment`
// ("NAME=value") added to its environment, and kills it once its standard
// error holds `stopAtError`, or after two minutes: for a run that goes on
// long after the point a test looks at. `status` is then -1; `peakKiB`
// counts up to the kill.
RunResult runUntilError(std::string_view program, const std::vector<std::string>& args,
                        const std::string& workDir, const std::vector<std::string>& environment,
                        std::string_view stopAtError);

// `text` with the seconds of every run-time line replaced by "T", so that a
// whole console can be compared byte for byte.
std::string maskRunTime(std::string text);

// Reads a whole file; empty when it does not exist.
std::string readFile(const std::string& path);

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_PROGRAM_RUN_H_
