// quadmeet: the lines whose tiling has a cross, a point where four squares
// meet, copied as read.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/cross.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

// The clock, run-time digits and shortest line are not set, so this frame takes their defaults.
// The end reading comes before the summary lines.
constexpr quad::FrameParameters kQuadmeetFrame = {
    .style = quad::MessageStyle::kBlankLed,
    .openErrorPrefix = " Cannot open file ",
    .endReading = quad::EndReading::kBeforeSummary,
};

constexpr std::string_view kProgress = " Processing bouwkampcode for crosses...";

// withLead puts a blank in front of the version text so it lines up with the other banner lines.
constexpr auto kVersionLine = quad::withLead(" ", quad::kVersionText);

constexpr std::string_view kHelpBanner[] = {
    " quadmeet is an application",
    " designed to detect crosses in a bouwkampcode file.",
    " usage; quadmeet filename",
    " written by the quad suite developers",
    kVersionLine,
    " contact: see README.md of the quad suite",
};
constexpr std::string_view kEcho = " crossed ";

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadmeetFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  quad::OutputFile& output = run.outputFile("", ".qmeet");
  quad::CrossLineWork work;
  std::int64_t crossedCount = 0;
  const quad::LineCounts lines = run.forEachLine([&](std::string_view line) {
    const quad::SkipReason skip = quad::findCross(line, work);
    // A crossed line is copied exactly as read, not reformatted, to the output file. It is also
    // echoed to the console after " crossed ".
    if (skip.empty() && work.crossed) {
      output.appendLine(line);
      console.write(kEcho);
      console.line(line);
      ++crossedCount;
    }
    return skip;
  });

  return run.end([&] {
    // This uses lines.read, not lines.used(), so skipped lines are counted too.
    if (lines.read != 0) {
      console.line(" " + std::to_string(lines.read) + " bouwkampcode(s from file " +
                   run.inputName() + " processed.");
    }
    // The choice rests on crossedCount. When nothing crossed, the line names the input file rather
    // than an output file.
    if (crossedCount != 0) {
      console.line(" " + std::to_string(output.saved()) + " tilings with cross(es) saved to " +
                   output.name());
    } else {
      console.line(" no tilings with cross(es) found in file " + run.inputName());
    }
  });
}
