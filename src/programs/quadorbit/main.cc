// quadorbit: the codes of all eight orientations of every tiling of a code file.
#include <cstdint>
#include <string>
#include <string_view>

#include "orientation/orbit_block.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    " quadorbit is an application",
    " designed to read a single bouwkampcode of a squared rectangle",
    " or squared square and produce all the rotations and reflections.",
    " of that tiling, also in bouwkampcode",
    " usage; quadorbit filename",
    " written by the quad suite developers",
    " version 1.0, December 2026",
    " contact: see README.md of the quad suite",
};
constexpr std::string_view kProgress = " Processing bouwkampcodes...";
constexpr std::string_view kOutputPrefix = "qorbit-";
constexpr std::string_view kOpenErrorPrefix = " Cannot open file ";
// One block holds the lines of eight codes.
constexpr int kCodesPerBlock = 8;

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer;
  quad::Console console(quad::MessageStyle::kBlankLed);
  quad::InputFile in;
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in)) return *status;
  const std::string inputName = argv[1];
  console.line(kProgress);

  quad::OutputFile output(quad::deriveOutputName(kOutputPrefix, inputName, ""), kOpenErrorPrefix,
                          in.identity(), console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::OrbitLister orbits;
  const auto lines = quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    const quad::SkipReason skip = orbits.orbitBlock(line);
    if (skip.empty()) {
      output.append(orbits.record(), kCodesPerBlock);
      console.write(orbits.record());
    }
    return skip;
  });
  in.close();
  const bool written = output.close();
  timer.stop();

  if (lines.read != 0) {
    console.line(" " + std::to_string(lines.read) + " bouwkampcodes from file " + inputName +
                 " processed.");
  }
  const std::int64_t codesWritten = output.saved();
  console.line(" " + std::to_string(codesWritten) + " bouwkampcodes saved to " + output.name());
  return quad::endRun(console, timer, 6, written);
}
