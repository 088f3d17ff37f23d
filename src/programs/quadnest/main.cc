// quadnest: one PostScript picture per tiling, the tiling nested into its own
// squares.
#include <cstdint>
#include <string>
#include <string_view>

#include "postscript/nested_picture.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    " quadnest is an application",
    " designed to take a squared square bouwkampcode file ",
    " and produce 'fractal' squared squares",
    " drawing procedures: the quad suite's nested-square PostScript",
    " web: see README.md of the quad suite",
    " usage; quadnest filename",
    " written by the quad suite developers",
    " version 1.0, December 2026",
    " contact: see README.md of the quad suite",
};
constexpr std::string_view kProgress = " Processing bouwkampcode for squared squares squared ...";
// Flush left, although the program's other lines begin with a blank.
constexpr std::string_view kOpenErrorPrefix = "Cannot open file ";

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer;
  quad::Console console(quad::MessageStyle::kBlankLed);
  quad::InputFile in;
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in)) return *status;
  const std::string inputName = argv[1];
  console.line(kProgress);

  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::NestedPictureWork work;
  bool allWritten = true;
  quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    const quad::SkipReason skip = quad::composeNestedPicture(line, inputName, work);
    if (skip.empty()) {
      // Every picture is a file of its own, opened, written and closed here.
      quad::OutputFile output(work.fileName, kOpenErrorPrefix, in.identity(), console);
      output.append(work.picture);
      allWritten = output.close() && allWritten;
    }
    return skip;
  });
  in.close();
  timer.stop();

  if (work.pictures > 0) {
    std::string summary = " ";
    summary.append(std::to_string(work.pictures)).append(" bouwkampcode(s) from file ");
    summary.append(inputName).append(" processed.");
    console.line(summary);
  }
  return quad::endRun(console, timer, 6, allWritten);
}
