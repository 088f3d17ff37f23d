// quadbracket: tablecode into Bouwkamp code with its groups in brackets.
#include <string>
#include <string_view>

#include "shared/bracketing.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"
#include "shared/tiling.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    "quadbracket changes tablecodes into bouwkampcodes.",
    "The format for running the program is;",
    "usage: quadbracket filename  ",
    "output is ;  filename+'.qgroup'",
    "written by the quad suite developers; contact: see README.md of the quad suite",
    "version 1.0, December 2026",
};
constexpr std::string_view kProgress = "Processing tablecode into bouwkampcode ...";
constexpr std::string_view kOpenErrorPrefix = "Cannot open file ";

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer(quad::RunTimer::Clock::kWall);
  quad::Console console(quad::MessageStyle::kFlushLeft);
  quad::InputFile in;
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in)) return *status;
  const std::string inputName = argv[1];
  console.line(kProgress);

  quad::OutputFile output(quad::deriveOutputName("", inputName, ".qgroup"), kOpenErrorPrefix,
                          in.identity(), console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::CodeLineWork work;
  std::string record;
  const auto lines = quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    // Tablecode only: brackets stay in their tokens.
    std::string_view skip = quad::readTilingLine(line, quad::Separators::kKept, 3, work);
    if (!skip.empty()) return skip;
    record.clear();
    quad::formatBracketed(work.code, work.tiling, work.parts.titleTail, record);
    output.append(record);
    return skip;
  });
  in.close();
  const bool written = output.close();

  console.line(std::to_string(lines.used()) + " tablecodes from " + inputName + " processed;");
  if (output.saved() != 0) {
    console.line(std::to_string(output.saved()) + " bouwkampcodes saved to " + output.name());
  }
  timer.stop();
  return quad::endRun(console, timer, 5, written);
}
