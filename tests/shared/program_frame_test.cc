#include "shared/program_frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"
#include "support/text_source.h"

namespace quad {
namespace {

using testing::TextSource;

// The line loop over `source` from line `linesBefore` + 1 on, its work
// skipping every line that begins with "s"; what it printed, counted and
// handed to the work, and the run's exit status.
struct LoopRun {
  LineCounts counts;
  std::vector<std::string> used;
  std::string out;
  std::string err;
  int status = -1;
};

LoopRun runLoop(ByteSource& source, MessageStyle style, std::int64_t linesBefore) {
  LoopRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  {
    Console console(style);
    CodeFileReader reader(source, kShortestCodeLine, linesBefore);
    run.counts = forEachCodeLine(reader, console, "in.txt", [&](std::string_view line) {
      if (line.starts_with("s")) return skip_reason::kFewerThanThree;
      run.used.emplace_back(line);
      return std::string_view();
    });
    run.status = console.exitStatus(kExitSuccess);
  }
  run.err = ::testing::internal::GetCapturedStderr();
  run.out = ::testing::internal::GetCapturedStdout();
  return run;
}

TEST(ForEachCodeLine, CountsAndNumbersLinesPast32Bits) {
  TextSource source("ab\ns1\ncd\ns2\nef\n");
  const std::int64_t before = (std::int64_t{1} << 31) - 2;
  const LoopRun run = runLoop(source, MessageStyle::kBlankLed, before);
  EXPECT_EQ(run.counts.read, before + 5);
  EXPECT_EQ(run.counts.skipped, 2);
  EXPECT_EQ(run.counts.used(), before + 3);
  EXPECT_EQ(run.used, (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_EQ(run.err,
            " line 2147483648 of in.txt skipped: fewer than three numbers\n"
            " line 2147483650 of in.txt skipped: fewer than three numbers\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, kExitSuccess);
}

TEST(ForEachCodeLine, ReadErrorEndsTheLoopWithItsMessageAndStatus1) {
  const std::string text = "ab\ns1\ncd\nef\n";
  for (MessageStyle style : {MessageStyle::kFlushLeft, MessageStyle::kBlankLed}) {
    const std::string lead = style == MessageStyle::kBlankLed ? " " : "";
    // The error cuts "ef": the lines before it are worked on.
    TextSource source(text, TextSource::kNever, text.size() - 2);
    const LoopRun run = runLoop(source, style, 0);
    EXPECT_EQ(run.used, (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(run.counts.read, 3);
    EXPECT_EQ(run.err, lead + "line 2 of in.txt skipped: fewer than three numbers\n" + lead +
                           "Cannot read file in.txt.\n");
    EXPECT_EQ(run.status, kExitFailure);
  }
}

constexpr std::string_view kBanner[] = {"banner one", "banner two"};

// One run of the frame on the command line `args` (the program's name
// first): when it goes on past its input, every line is appended to the
// output file `prefix` + input name + ".out" and the summary line tells the
// records saved. With `markFailed` the run is marked failed before its end.
struct FrameRun {
  std::optional<int> openStatus;  // what openInput returned
  int status = -1;                // what end returned
  std::string out;
  std::string err;
};

FrameRun runFrame(const FrameParameters& frame, std::vector<std::string> args,
                  std::string_view prefix = {}, bool markFailed = false) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  FrameRun result;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  {
    ProgramRun run(frame);
    result.openStatus =
        run.openInput(static_cast<int>(argv.size()), argv.data(), kBanner, "progress");
    if (!result.openStatus) {
      OutputFile& output = run.outputFile(prefix, ".out");
      run.forEachLine([&](std::string_view line) {
        output.appendLine(line);
        return SkipReason();
      });
      if (markFailed) run.markFailed();
      result.status =
          run.end([&] { run.console().line("saved " + std::to_string(output.saved())); });
    }
  }
  result.err = ::testing::internal::GetCapturedStderr();
  result.out = testing::maskRunTime(::testing::internal::GetCapturedStdout());
  return result;
}

constexpr FrameParameters kFlushLeft = {
    .style = MessageStyle::kFlushLeft,
    .openErrorPrefix = "Cannot open file ",
    .endReading = EndReading::kAfterSummary,
};

TEST(ProgramRun, WithoutAnArgumentEndsAtTheBannerOrGoesOnAsWithAnEmptyInput) {
  const FrameRun ends = runFrame(kFlushLeft, {"program"});
  EXPECT_EQ(ends.openStatus, kExitSuccess);
  EXPECT_EQ(ends.out, "banner one\nbanner two\n");

  FrameParameters goesOn = kFlushLeft;
  goesOn.afterBanner = AfterBanner::kGoOn;
  const FrameRun run = runFrame(goesOn, {"program"});
  EXPECT_EQ(run.openStatus, std::nullopt);
  EXPECT_EQ(run.out,
            "banner one\nbanner two\nprogress\nsaved 0\nThis program has run for: T seconds.\n");
  EXPECT_EQ(run.status, kExitSuccess);
}

TEST(ProgramRun, AnInputThatCannotBeOpenedGetsTheLoadErrorInTheStyle) {
  FrameParameters frame = kFlushLeft;
  frame.style = MessageStyle::kBlankLed;
  frame.loadErrorTail = " exiting.";
  testing::TempDir dir;
  const FrameRun run = runFrame(frame, {"program", dir.file("missing.txt"), "ignored"});
  EXPECT_EQ(run.openStatus, kExitFailure);
  EXPECT_EQ(run.out, " error; file " + dir.file("missing.txt") + " failed to load exiting.\n");
  EXPECT_EQ(run.err, "");
}

// The output files are closed before the summary, so it counts every record
// written; the run-time line comes last. An output that cannot be opened
// gets its message for every record, and the run ends with status 1.
TEST(ProgramRun, TheSummaryCountsEveryRecordWrittenAndTheRunTimeLineComesLast) {
  testing::TempDir dir;
  dir.write("in.txt", "ab\ncd\nef\n");
  for (EndReading endReading : {EndReading::kBeforeSummary, EndReading::kAfterSummary}) {
    FrameParameters frame = kFlushLeft;
    frame.endReading = endReading;
    const FrameRun written = runFrame(frame, {"program", dir.file("in.txt")});
    EXPECT_EQ(written.out, "progress\nsaved 3\nThis program has run for: T seconds.\n");
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(written.status, kExitSuccess);

    const std::string lostPrefix = dir.file("no folder");
    const FrameRun failed = runFrame(frame, {"program", dir.file("in.txt")}, lostPrefix);
    EXPECT_EQ(failed.out, "progress\nsaved 0\nThis program has run for: T seconds.\n");
    const std::string message =
        "Cannot open file " + lostPrefix + dir.file("in.txt.out") + " for output.\n";
    EXPECT_EQ(failed.err, message + message + message);
    EXPECT_EQ(failed.status, kExitFailure);
  }
  EXPECT_EQ(dir.read("in.txt.out"), "ab\ncd\nef\nab\ncd\nef\n");
}

// A program that marks its run failed, having printed its own message, gets
// its summary and run-time line as ever, and status 1.
TEST(ProgramRun, ARunMarkedFailedEndsAsEverWithStatus1) {
  testing::TempDir dir;
  dir.write("in.txt", "ab\ncd\n");
  const FrameRun run = runFrame(kFlushLeft, {"program", dir.file("in.txt")}, {}, true);
  EXPECT_EQ(run.out, "progress\nsaved 2\nThis program has run for: T seconds.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(dir.read("in.txt.out"), "ab\ncd\n");
}

}  // namespace
}  // namespace quad
