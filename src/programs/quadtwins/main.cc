// quadtwins: isomers, neighbouring lines with the same width, height and set
// of sizes, written as compact tablecode.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/isomer.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

// Uses its own open-error prefix and adds " exiting." as loadErrorTail, which none of the other
// programs here set.
constexpr quad::FrameParameters kQuadtwinsFrame = {
    .style = quad::MessageStyle::kFlushLeft,
    .openErrorPrefix = "Cannot open isomer file ",
    .endReading = quad::EndReading::kAfterSummary,
    .loadErrorTail = " exiting.",
};

// Handed to openInput, which is given no progress text for this program.
constexpr std::string_view kHelpBanner[] = {
    "written by the quad suite developers",
    quad::kVersionText,
    "contact: see README.md of the quad suite",
    "quadtwins is an application",
    "designed to detect isomers in a sorted bouwkampcode file.",
    "Isomers are square tilings of the same height and width, with all the same sized elements, "
    "but arranged differently.",
    "Usage; quadtwins  'input filename' ",
    "Output; 'input filename'+'.ism' for isomers              - (if they exist in the input file) ",
};
constexpr std::string_view kEcho = " isomer ";

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadtwinsFrame);
  // The progress line names the input, once it is open.
  if (auto status = run.openInput(argc, argv, kHelpBanner, {})) return *status;
  quad::Console& console = run.console();
  // Printed only after a successful open, because the text includes run.inputName().
  console.line("Processing bouwkampcode file " + run.inputName() + " for isomers ...");

  quad::OutputFile& output = run.outputFile("", ".ism");
  quad::IsomerScanner scanner;
  const quad::LineCounts lines = run.forEachLine([&](std::string_view line) {
    // The scanner is given each line together with its number; a non-zero rowsToWrite after an
    // accepted line means a record is ready.
    const quad::SkipReason skip = scanner.addLine(line, run.lineNumber());
    if (skip.empty() && scanner.rowsToWrite() != 0) {
      // One pair is one record: its file lines go out before its echo lines.
      output.append(scanner.record(), static_cast<std::int64_t>(scanner.rowsToWrite()));
      // One echo line for each row of the record, in the same order as the rows.
      for (std::size_t i = 0; i < scanner.rowsToWrite(); ++i) {
        console.write(kEcho);
        console.line(scanner.rowText(i));
      }
    }
    return skip;
  });

  return run.end([&] {
    // lines.read comes from forEachLine, so skipped lines count here, unlike quadsieve's processed
    // total.
    console.line(std::to_string(lines.read) + " Bouwkampcodes from " + run.inputName() +
                 " processed;");
    // The saved line appears only when at least one isomer row was written.
    if (output.saved() != 0) {
      console.line(std::to_string(output.saved()) + " isomers saved to " + output.name());
    }
  });
}
