#include "shared/program_frame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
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
    run.status = endRun(console, RunTimer(), 6, true);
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
  EXPECT_EQ(run.out, " This program has run for: 0 seconds.\n");
  EXPECT_EQ(run.status, 0);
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
    EXPECT_EQ(run.out, lead + "This program has run for: 0 seconds.\n");
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
}  // namespace quad
