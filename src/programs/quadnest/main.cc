// quadnest: one PostScript picture per tiling, the tiling nested into its own
// squares.
#include <cstdint>
#include <string>
#include <string_view>

#include "postscript/nested_picture.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/program_frame.h"

namespace {

constexpr quad::FrameParameters kQuadnestFrame = {
    .style = quad::MessageStyle::kBlankLed,
    // Flush left, although the program's other lines begin with a blank.
    .openErrorPrefix = "Cannot open file ",
    .endReading = quad::EndReading::kBeforeSummary,
};

constexpr std::string_view kProgress = " Processing bouwkampcode for squared squares squared ...";

constexpr auto kVersionLine = quad::withLead(" ", quad::kVersionText);

constexpr std::string_view kHelpBanner[] = {
    " quadnest is an application",
    " designed to take a squared square bouwkampcode file ",
    " and produce 'fractal' squared squares",
    " drawing procedures: the quad suite's nested-square PostScript",
    " web: see README.md of the quad suite",
    " usage; quadnest filename",
    " written by the quad suite developers",
    kVersionLine,
    " contact: see README.md of the quad suite",
};

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadnestFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  quad::NestedPictureWork work;
  // A picture that did not reach its file whole keeps its running number but
  // is not counted.
  std::int64_t written = 0;
  run.forEachLine([&](std::string_view line) {
    const quad::SkipReason skip = quad::composeNestedPicture(line, run.inputName(), work);
    // Every picture is a file of its own.
    if (skip.empty() && run.appendToFile(work.fileName, work.picture)) ++written;
    return skip;
  });

  return run.end([&] {
    if (written > 0) {
      std::string summary = " ";
      summary.append(std::to_string(written)).append(" bouwkampcode(s) from file ");
      summary.append(run.inputName()).append(" processed.");
      console.line(summary);
    }
  });
}
