// The frame every line-at-a-time program runs, in five stages:
//
//   1. the start reading of the run timer (a ProgramRun is made);
//   2. the input named on the command line opened (openInput), or the help
//      banner, or the load error;
//   3. the program's progress line (openInput);
//   4. the line loop (forEachLine): each line to the program's work, the
//      lines it cannot use reported;
//   5. the end (end): the input and output files closed, the end reading,
//      the program's summary lines, the run-time line and the exit status.
//
// A driver gives its FrameParameters, its texts, its work on a line and its
// summary lines; the frame does the rest, and prints what the libraries
// report.
//
// Exit status: kExitSuccess when the run did its job or printed its help
// banner; kExitFailure when the input could not be opened or read, any record
// could not be written, standard output could not be written, or the program
// marked the run failed.
#ifndef QUAD_SHARED_PROGRAM_FRAME_H_
#define QUAD_SHARED_PROGRAM_FRAME_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/exit_status.h"
#include "shared/output_file.h"
#include "shared/run_timer.h"
#include "shared/skip_reason.h"

namespace quad {

// What a run does after its help banner: end there, or go on as with an
// empty input.
enum class AfterBanner { kEnd, kGoOn };

// Where the run timer takes its end reading: before the summary lines, or
// after them, so that printing them counts in the run time. Either way the
// input has been worked through and the run-time line comes last.
enum class EndReading { kBeforeSummary, kAfterSummary };

// The frame's parameters of one program.
struct FrameParameters {
  MessageStyle style;
  // In front of "NAME for output." when an output file cannot be opened.
  std::string_view openErrorPrefix;
  EndReading endReading;
  RunTimer::Clock clock = RunTimer::Clock::kProcess;
  int runTimeDigits = kRunTimeDigits;
  AfterBanner afterBanner = AfterBanner::kEnd;
  // Input ends at the first line shorter than this.
  std::size_t shortestLine = kShortestCodeLine;
  // After "error; file X failed to load".
  std::string_view loadErrorTail = {};
};

// The lines a line loop went through.
struct LineCounts {
  std::int64_t read = 0;     // the number of the last line read: skipped ones count too
  std::int64_t skipped = 0;  // lines that got a "skipped" message
  std::int64_t used() const { return read - skipped; }
};

// Hands every line the reader delivers to `work(line)`, which returns its
// SkipReason. A skipped line, and a line too long to hold (never handed to
// `work`), gets its "line N of X skipped" message. A read error ends the loop
// with its "Cannot read file X." message, as if the input ended there.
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

// One run of a line-at-a-time program.
class ProgramRun final : private OutputReporter {
 public:
  // Stage 1: takes the start reading and sets up the console.
  explicit ProgramRun(const FrameParameters& frame);
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Stages 2 and 3: opens argv[1] as the input. Without an argument prints
  // `helpBanner`, after which the run ends with kExitSuccess unless the frame
  // goes on as with an empty input. An input that cannot be read gets the
  // load error and the run ends with kExitFailure. Returns the exit status
  // when the run ends here; otherwise prints `progress`, unless it is empty,
  // and returns nothing.
  std::optional<ExitStatus> openInput(int argc, char** argv,
                                      std::span<const std::string_view> helpBanner,
                                      std::string_view progress);

  Console& console() { return console_; }

  // The input argument as typed; empty when the run goes on without one.
  const std::string& inputName() const { return inputName_; }

  // The output file `prefix` + the input name + `suffix`, opened at its first
  // record and closed by end().
  OutputFile& outputFile(std::string_view prefix, std::string_view suffix);

  // Appends `record` to the file `name`, opened, written and closed for it
  // alone: the output of a program that writes a file for every record.
  // Returns true when the record is in the file whole. No ending signal
  // comes between the opening and the closing.
  bool appendToFile(std::string name, std::string_view record);

  // Stage 4: hands every input line to `work(line)`, which returns its
  // SkipReason (see forEachCodeLine). Call it once.
  template <typename Work>
  LineCounts forEachLine(Work&& work) {
    return forEachCodeLine(reader_, console_, inputName_, work);
  }

  // The number of the line forEachLine handed over last, counted from 1.
  std::int64_t lineNumber() const { return reader_.lineNumber(); }

  // Makes end() return kExitFailure: for a fault of the program's own work,
  // whose message it has printed.
  void markFailed() { failed_ = true; }

  // Stage 5: closes the input and the output files, prints what
  // `summaryLines()` prints and the run-time line, the end reading taken
  // where the frame says. Returns the exit status.
  template <typename SummaryLines>
  ExitStatus end(SummaryLines&& summaryLines) {
    closeFiles();
    if (frame_.endReading == EndReading::kBeforeSummary) timer_.stop();
    summaryLines();
    if (frame_.endReading == EndReading::kAfterSummary) timer_.stop();
    return finish();
  }

 private:
  // OutputReporter: the frame's messages for failing output files.
  void cannotOpen(const std::string& name) override;
  void cannotWrite(const std::string& name) override;

  void closeFiles();
  ExitStatus finish();

  FrameParameters frame_;
  RunTimer timer_;
  Console console_;
  InputFile input_;
  CodeFileReader reader_;
  std::string inputName_;
  // Output files are kept where they were made: the program holds references.
  std::vector<std::unique_ptr<OutputFile>> outputs_;
  // A record could not be written, or the program marked the run failed.
  bool failed_ = false;
};

}  // namespace quad

#endif  // QUAD_SHARED_PROGRAM_FRAME_H_
