// The frame every line-at-a-time program runs: open the input named on the
// command line (or print the help banner, or the load error), hand each line
// to the program's work, and end with the run-time line and the exit status.
//
// Exit status: 0 when the run did its job or printed its help banner; 1 when
// the input could not be opened or read, any record could not be written, or
// standard output could not be written.
#ifndef QUAD_SHARED_PROGRAM_FRAME_H_
#define QUAD_SHARED_PROGRAM_FRAME_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/run_timer.h"
#include "shared/skip_reason.h"

namespace quad {

// What a run does after its help banner: end there, or go on as with an
// empty input.
enum class AfterBanner { kEnd, kGoOn };

// Opens the input named by argv[1] into `in`. Without an argument prints
// `banner`; with AfterBanner::kEnd the run then ends with status 0. An input
// that cannot be read gets the load error, followed by `loadErrorTail`, and
// the run ends with status 1. Returns the exit status when the run ends here,
// nothing when it goes on.
std::optional<int> openInputOrEnd(int argc, char** argv, std::span<const std::string_view> banner,
                                  Console& console, InputFile& in,
                                  std::string_view loadErrorTail = {},
                                  AfterBanner afterBanner = AfterBanner::kEnd);

// The lines a line loop went through.
struct LineCounts {
  std::int64_t read = 0;     // the number of the last line read: skipped ones count too
  std::int64_t skipped = 0;  // lines that got a "skipped" message
  std::int64_t used() const { return read - skipped; }
};

// Hands every line the reader delivers to `work(line)`, which returns its
// SkipReason. A skipped line, and a line too long to hold (never handed to
// `work`), gets its "line N of X skipped" message. A read error ends the loop with its
// "Cannot read file X." message, as if the input ended there.
template <typename Work>
LineCounts forEachCodeLine(CodeFileReader& reader, Console& console, std::string_view inputName,
                           Work&& work) {
  LineCounts counts;
  while (reader.next()) {
    const SkipReason skip = reader.tooLong() ? skip_reason::kLongerThan64MiB : work(reader.line());
    if (skip.empty()) continue;
    console.skippedLine(reader.lineNumber(), inputName, skip);
    ++counts.skipped;
  }
  if (reader.readFailed()) console.cannotRead(inputName);
  counts.read = reader.lineNumber();
  return counts;
}

// Prints the run-time line, the last of a run, with `significantDigits`, and
// returns the exit status: 0 when every record was written and the console
// saw no failure, 1 otherwise.
int endRun(Console& console, const RunTimer& timer, int significantDigits, bool everyRecordWritten);

}  // namespace quad

#endif  // QUAD_SHARED_PROGRAM_FRAME_H_
