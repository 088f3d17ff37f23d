// quadrim: the lines in which a square of the largest size touches none of
// the four sides, copied as read once for every such square.
#include <string>
#include <string_view>

#include "analysis/rim.h"
#include "shared/code_file.h"
#include "shared/code_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    "quadrim is an application",
    "designed to detect largest elements not on boundary in a bouwkampcode file.",
};
constexpr std::string_view kProgress = "Processing bouwkampcode  ...";
constexpr std::string_view kOpenErrorPrefix = "Cannot open file ";
constexpr std::string_view kEcho = " not on boundary ";
constexpr std::string_view kSummary = " tilings saved with largest element not on boundary ";

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer;
  quad::Console console(quad::MessageStyle::kFlushLeft);
  quad::InputFile in;
  // Unlike the other programs, the run goes on after the banner as with an empty input.
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in, {},
                                         quad::AfterBanner::kGoOn)) {
    return *status;
  }
  const std::string inputName = argc > 1 ? argv[1] : "";
  console.line(kProgress);

  quad::OutputFile output(quad::deriveOutputName("", inputName, ".enb"), kOpenErrorPrefix,
                          in.identity(), console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::RimLineWork work;
  std::string record;
  std::string echo;
  quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    const quad::SkipReason skip = quad::findLargestOffRim(line, work);
    if (skip.empty() && work.offRim != 0) {
      record.assign(line);
      record.push_back('\n');
      echo.clear();
      quad::appendNumber(echo, work.largestSize);
      echo.append(kEcho).append(line);
      for (std::size_t i = 0; i < work.offRim; ++i) {
        output.append(record);
        console.line(echo);
      }
    }
    return skip;
  });
  in.close();
  const bool written = output.close();
  timer.stop();

  console.line(std::to_string(output.saved()) + std::string(kSummary));
  return quad::endRun(console, timer, 6, written);
}
