// quadorbit: the codes of all eight orientations of every tiling of a code file.
#include <string>
#include <string_view>

#include "orientation/orbit_block.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

// Settings passed to ProgramRun: blank-led messages, the prefix used when the input cannot be
// opened, and EndReading::kBeforeSummary, where quadsieve and quadtwins use kAfterSummary.
constexpr quad::FrameParameters kQuadorbitFrame = {
    .style = quad::MessageStyle::kBlankLed,
    .openErrorPrefix = " Cannot open file ",
    .endReading = quad::EndReading::kBeforeSummary,
};

constexpr std::string_view kProgress = " Processing bouwkampcodes...";

// The shared version text with a one-blank lead, joined at compile time so that it can stand in
// the constant banner array next to the literal lines.
constexpr auto kVersionLine = quad::withLead(" ", quad::kVersionText);

// Handed to openInput together with kProgress; every line carries the one-blank lead of this
// program's messages.
constexpr std::string_view kHelpBanner[] = {
    " quadorbit is an application",
    " designed to read a single bouwkampcode of a squared rectangle",
    " or squared square and produce all the rotations and reflections.",
    " of that tiling, also in bouwkampcode",
    " usage; quadorbit filename",
    " written by the quad suite developers",
    kVersionLine,
    " contact: see README.md of the quad suite",
};
// One block holds the lines of eight codes.
constexpr int kCodesPerBlock = 8;

// Each part of a block goes to the output file and to standard output.
class BlockOutput final : public quad::BlockParts {
 public:
  // Both references are only held, not owned: the output file and the console come from the
  // ProgramRun in main and must outlive this object.
  BlockOutput(quad::OutputFile& output, quad::Console& console)
      : output_(output), console_(console) {}
  // Each part goes first to the file, then to the console, so both receive the same parts in the
  // same order.
  void write(std::string_view part) override {
    output_.appendPart(part);
    console_.write(part);
  }

 private:
  quad::OutputFile& output_;
  quad::Console& console_;
};

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadorbitFrame);
  // A status from openInput ends the run with that code; without one, the input is open and the
  // lines can be read.
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  quad::OutputFile& output = run.outputFile("qorbit-", "");
  // One lister serves every line; orbitBlock refills it for each code before writeBlock sends it
  // out.
  quad::OrbitLister orbits;
  BlockOutput blockOutput(output, console);
  const quad::LineCounts lines = run.forEachLine([&](std::string_view line) {
    // An empty SkipReason means the line gave a block to write; any other reason means nothing is
    // written for this line.
    const quad::SkipReason skip = orbits.orbitBlock(line);
    if (skip.empty()) {
      // beginRecord and endRecord enclose all parts of one block, and endRecord is given
      // kCodesPerBlock, the number of codes that block holds.
      output.beginRecord();
      orbits.writeBlock(blockOutput);
      output.endRecord(kCodesPerBlock);
    }
    // The reason goes back to forEachLine unchanged, whether or not a block was written.
    return skip;
  });

  return run.end([&] {
    // The line about processed codes is left out when no line was read; the line about saved codes
    // is always printed.
    if (lines.read != 0) {
      console.line(" " + std::to_string(lines.read) + " bouwkampcodes from file " +
                   run.inputName() + " processed.");
    }
    console.line(" " + std::to_string(output.saved()) + " bouwkampcodes saved to " + output.name());
  });
}
