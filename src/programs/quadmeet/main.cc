// quadmeet: the lines whose tiling has a cross, a point where four squares
// meet, copied as read.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/cross.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    " quadmeet is an application", " designed to detect crosses in a bouwkampcode file.",
    " usage; quadmeet filename",   " written by the quad suite developers",
    " version 1.0, December 2026", " contact: see README.md of the quad suite",
};
constexpr std::string_view kProgress = " Processing bouwkampcode for crosses...";
constexpr std::string_view kOpenErrorPrefix = " Cannot open file ";
constexpr std::string_view kEcho = " crossed ";

// Appends the input line as read, with its newline, to the output file.
void saveCodeLine(quad::OutputFile& output, std::string_view line, std::string& record) {
  record.assign(line);
  record.push_back('\n');
  output.append(record);
}

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer;
  quad::Console console(quad::MessageStyle::kBlankLed);
  quad::InputFile in;
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in)) return *status;
  const std::string inputName = argv[1];
  console.line(kProgress);

  quad::OutputFile output(quad::deriveOutputName("", inputName, ".qmeet"), kOpenErrorPrefix,
                          in.identity(), console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::CrossLineWork work;
  std::string record;
  std::int64_t crossedCount = 0;
  const auto lines = quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    const quad::SkipReason skip = quad::findCross(line, work);
    if (skip.empty() && work.crossed) {
      saveCodeLine(output, line, record);
      console.write(kEcho);
      console.line(line);
      ++crossedCount;
    }
    return skip;
  });
  in.close();
  const bool written = output.close();
  timer.stop();

  if (lines.read != 0) {
    console.line(" " + std::to_string(lines.read) + " bouwkampcode(s from file " + inputName +
                 " processed.");
  }
  if (crossedCount != 0) {
    console.line(" " + std::to_string(output.saved()) + " tilings with cross(es) saved to " +
                 output.name());
  } else {
    console.line(" no tilings with cross(es) found in file " + inputName);
  }
  return quad::endRun(console, timer, 6, written);
}
