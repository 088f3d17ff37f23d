// quadnest: one PostScript picture per tiling, the tiling nested into its own
// squares.
#include <fstream>
#include <string>
#include <string_view>

#include "postscript/nested_picture.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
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
  std::ifstream in;
  switch (quad::openInput(argc, argv, in)) {
    case quad::InputStatus::kNoArgument:
      console.lines(kHelpBanner);
      return 0;
    case quad::InputStatus::kUnreadable:
      console.loadError(argv[1]);
      return 1;
    case quad::InputStatus::kOpened:
      break;
  }
  const std::string inputName = argv[1];
  console.line(kProgress);

  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::NestedPictureWork work;
  int pictures = 0;  // the running number of the file names
  bool allWritten = true;
  while (reader.next()) {
    std::string_view skip = quad::composeNestedPicture(reader.line(), inputName, pictures, work);
    if (!skip.empty()) {
      console.skippedLine(reader.lineNumber(), inputName, skip);
      continue;
    }
    // Every picture is a file of its own, opened, written and closed here.
    quad::OutputFile output(work.fileName, kOpenErrorPrefix, console);
    output.append(work.picture);
    allWritten = output.close() && allWritten;
  }
  in.close();
  timer.stop();

  if (pictures > 0) {
    std::string summary = " ";
    summary.append(std::to_string(pictures)).append(" bouwkampcode(s) from file ");
    summary.append(inputName).append(" processed.");
    console.line(summary);
  }
  console.runTime(timer.duration(), 6);
  return allWritten ? 0 : 1;
}
