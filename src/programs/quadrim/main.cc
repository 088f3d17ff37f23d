// quadrim: the lines in which a square of the largest size touches none of
// the four sides, copied as read once for every such square.
#include <fstream>
#include <string>
#include <string_view>

#include "analysis/rim.h"
#include "shared/code_file.h"
#include "shared/code_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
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
  std::ifstream in;
  switch (quad::openInput(argc, argv, in)) {
    case quad::InputStatus::kNoArgument:
      // Unlike the other programs, the run goes on as with an empty input.
      console.lines(kHelpBanner);
      break;
    case quad::InputStatus::kUnreadable:
      console.loadError(argv[1]);
      return 1;
    case quad::InputStatus::kOpened:
      break;
  }
  const std::string inputName = argc > 1 ? argv[1] : "";
  console.line(kProgress);

  quad::OutputFile output(quad::deriveOutputName("", inputName, ".enb"), kOpenErrorPrefix, console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::CodeLineWork work;
  std::string record;
  std::string echo;
  while (in.is_open() && reader.next()) {
    quad::RimResult result = quad::findLargestOffRim(reader.line(), work);
    if (!result.skipReason.empty()) {
      console.skippedLine(reader.lineNumber(), inputName, result.skipReason);
      continue;
    }
    if (result.offRim == 0) continue;
    record.assign(reader.line());
    record.push_back('\n');
    echo.clear();
    quad::appendNumber(echo, result.largestSize);
    echo.append(kEcho).append(reader.line());
    for (std::size_t i = 0; i < result.offRim; ++i) {
      output.append(record);
      console.line(echo);
    }
  }
  in.close();
  const bool written = output.close();
  timer.stop();

  console.line(std::to_string(output.saved()) + std::string(kSummary));
  console.runTime(timer.duration(), 6);
  return written ? 0 : 1;
}
