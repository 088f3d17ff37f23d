// The console: every program's messages on standard output and standard error.
//
// Programs write in one of two styles: blank-led programs begin their load
// error, progress, summary and run-time lines with one blank, flush-left ones
// with the first word or count. Standard output is buffered unless it is a
// terminal, and it is flushed before anything goes to standard error, so the
// two streams keep their order when they go to one place.
//
// A stream whose reader has gone (a closed pipe) is no longer written, and
// the run goes on. Any other failure to write standard output is reported
// once, "Cannot write standard output.", and makes the exit status 1.
#ifndef QUAD_SHARED_CONSOLE_H_
#define QUAD_SHARED_CONSOLE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/exit_status.h"

namespace quad {

enum class MessageStyle { kFlushLeft, kBlankLed };

// The run-time line: "This program has run for: " + seconds + " seconds.", the
// seconds in general format with `digits` significant digits.
std::string runTimeText(double seconds, int digits);

// Significant digits of the run-time line: the general format's default, and
// the fewer that quadnorm and quadbracket print.
inline constexpr int kRunTimeDigits = 6;
inline constexpr int kShortRunTimeDigits = 5;

// Writes to the process's standard output and standard error. One per run,
// made before the run opens any file: it opens /dev/null in place of a
// standard stream that is closed, so that no file of the run takes its
// descriptor, and it keeps a reader that goes away, or a file size limit,
// from ending the process (the write fails instead).
class Console {
 public:
  explicit Console(MessageStyle style);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `text` and a newline to standard output.
  void line(std::string_view text);
  // Writes `text` as it stands to standard output.
  void write(std::string_view text);
  // Writes every line of a help banner.
  template <std::size_t N>
  void lines(const std::string_view (&texts)[N]) {
    for (std::string_view text : texts) line(text);
  }
  void flush();

  // Writes `text` as it stands to standard error, after flushing standard output.
  void error(std::string_view text);

  // The frame's messages, each in the console's style.
  // "error; file X failed to load" + `tail`.
  void loadError(std::string_view inputName, std::string_view tail = {});
  // "line N of X skipped: REASON" on standard error.
  void skippedLine(std::int64_t lineNumber, std::string_view inputName, std::string_view reason);
  // `lead` + "line N of X skipped: REASON" on standard output, for a program
  // that names its skipped lines among its other lines.
  void skippedLineOnOutput(std::string_view lead, std::int64_t lineNumber,
                           std::string_view inputName, std::string_view reason);
  // "Cannot read file X." on standard error; the exit status becomes kExitFailure.
  void cannotRead(std::string_view inputName);
  // `prefix` + NAME + " for output." on standard error; the prefix carries
  // the program's lead, if any.
  void cannotOpenOutput(std::string_view prefix, std::string_view fileName);
  // "Cannot write file NAME." on standard error.
  void cannotWrite(std::string_view fileName);
  // The run-time line, the last line of a run.
  void runTime(double seconds, int digits);

  // Writes out standard output and returns the exit status for `status`:
  // kExitFailure in place of kExitSuccess when the input could not be read
  // or standard output could not be written.
  ExitStatus exitStatus(ExitStatus status);

 private:
  // Standard output took not all it was given: it is written to no more,
  // and unless its reader has gone the run fails with a message.
  void outFailed(int writeError);

  void startMessage();
  // Appends "line N of X skipped: REASON" to scratch_.
  void appendSkippedLine(std::int64_t lineNumber, std::string_view inputName,
                         std::string_view reason);

  MessageStyle style_;
  bool terminal_;
  std::string out_;  // standard output not yet written
  bool outClosed_ = false;
  bool errClosed_ = false;
  bool failed_ = false;
  std::string scratch_;
};

}  // namespace quad

#endif  // QUAD_SHARED_CONSOLE_H_
