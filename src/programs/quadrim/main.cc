// quadrim: the lines in which a square of the largest size touches none of
// the four sides, copied as read once for every such square.
#include <string>
#include <string_view>

#include "analysis/rim.h"
#include "shared/code_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

constexpr quad::FrameParameters kQuadrimFrame = {
    .style = quad::MessageStyle::kFlushLeft,
    .openErrorPrefix = "Cannot open file ",
    .endReading = quad::EndReading::kBeforeSummary,
    // Unlike the other programs, the run goes on after the banner as with an empty input.
    .afterBanner = quad::AfterBanner::kGoOn,
};

constexpr std::string_view kProgress = "Processing bouwkampcode  ...";

constexpr std::string_view kHelpBanner[] = {
    "quadrim is an application",
    "designed to detect largest elements not on boundary in a bouwkampcode file.",
};
constexpr std::string_view kEcho = " not on boundary ";
constexpr std::string_view kSummary = " tilings saved with largest element not on boundary ";

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadrimFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  quad::OutputFile& output = run.outputFile("", ".enb");
  quad::RimLineWork work;
  std::string echo;
  run.forEachLine([&](std::string_view line) {
    const quad::SkipReason skip = quad::findLargestOffRim(line, work);
    if (skip.empty() && work.offRim != 0) {
      echo.clear();
      quad::appendNumber(echo, work.largestSize);
      echo.append(kEcho).append(line);
      for (std::size_t i = 0; i < work.offRim; ++i) {
        output.appendLine(line);
        console.line(echo);
      }
    }
    return skip;
  });

  return run.end([&] { console.line(std::to_string(output.saved()) + std::string(kSummary)); });
}
