// quadbracket: tablecode into Bouwkamp code with its groups in brackets.
#include <string>
#include <string_view>

#include "shared/banner_line.h"
#include "shared/bracketing.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"
#include "shared/tiling.h"

namespace {

// Messages start flush left with no leading blank, and the open error reads "Cannot open file "
// without one. The end reading comes after the summary lines, and the run time is shown with the
// short digit count.
constexpr quad::FrameParameters kQuadbracketFrame = {
    .style = quad::MessageStyle::kFlushLeft,
    .openErrorPrefix = "Cannot open file ",
    .endReading = quad::EndReading::kAfterSummary,
    // Elapsed time, as quadbracket has always reported; the others report processor time.
    .clock = quad::RunTimer::Clock::kWall,
    .runTimeDigits = quad::kShortRunTimeDigits,
};

constexpr std::string_view kProgress = "Processing tablecode into bouwkampcode ...";

// Each entry is printed as one banner line, flush left to match the frame's style. So kVersionText
// goes in as it is, without the blank lead that the blank-led programs add through withLead.
constexpr std::string_view kHelpBanner[] = {
    "quadbracket changes tablecodes into bouwkampcodes.",
    "The format for running the program is;",
    "usage: quadbracket filename  ",
    "output is ;  filename+'.qgroup'",
    "written by the quad suite developers; contact: see README.md of the quad suite",
    quad::kVersionText,
};

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadbracketFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  quad::OutputFile& output = run.outputFile("", ".qgroup");
  quad::CodeLineWork work;
  std::string record;
  const quad::LineCounts lines = run.forEachLine([&](std::string_view line) {
    // Tablecode only: brackets stay in their tokens.
    const quad::SkipReason skip = quad::readTilingLine(line, quad::Separators::kKept, 3, work);
    if (skip.empty()) {
      // record is reused from line to line, so it is emptied before each code is formatted into
      // it.
      record.clear();
      quad::formatBracketed(work.code, work.tiling, work.parts.titleTail, record);
      output.append(record);
    }
    return skip;
  });

  return run.end([&] {
    // The processed count is printed even when it is 0; the saved line appears only once something
    // was saved.
    console.line(std::to_string(lines.used()) + " tablecodes from " + run.inputName() +
                 " processed;");
    if (output.saved() != 0) {
      console.line(std::to_string(output.saved()) + " bouwkampcodes saved to " + output.name());
    }
  });
}
