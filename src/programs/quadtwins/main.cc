// quadtwins: isomers, neighbouring lines with the same width, height and set
// of sizes, written as compact tablecode.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/isomer.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace {

constexpr std::string_view kHelpBanner[] = {
    "written by the quad suite developers",
    "version 1.0, December 2026",
    "contact: see README.md of the quad suite",
    "quadtwins is an application",
    "designed to detect isomers in a sorted bouwkampcode file.",
    "Isomers are square tilings of the same height and width, with all the same sized elements, "
    "but arranged differently.",
    "Usage; quadtwins  'input filename' ",
    "Output; 'input filename'+'.ism' for isomers              - (if they exist in the input file) ",
};
constexpr std::string_view kLoadErrorTail = " exiting.";
constexpr std::string_view kOpenErrorPrefix = "Cannot open isomer file ";
constexpr std::string_view kEcho = " isomer ";

}  // namespace

int main(int argc, char** argv) {
  quad::RunTimer timer;
  quad::Console console(quad::MessageStyle::kFlushLeft);
  quad::InputFile in;
  if (auto status = quad::openInputOrEnd(argc, argv, kHelpBanner, console, in, kLoadErrorTail)) {
    return *status;
  }
  const std::string inputName = argv[1];
  console.line("Processing bouwkampcode file " + inputName + " for isomers ...");

  quad::OutputFile output(quad::deriveOutputName("", inputName, ".ism"), kOpenErrorPrefix,
                          in.identity(), console);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::IsomerScanner scanner;
  const auto lines = quad::forEachCodeLine(reader, console, inputName, [&](std::string_view line) {
    const quad::SkipReason skip = scanner.addLine(line, reader.lineNumber());
    if (skip.empty() && scanner.rowsToWrite() != 0) {
      // One pair is one record: its file lines go out before its echo lines.
      output.append(scanner.record(), static_cast<std::int64_t>(scanner.rowsToWrite()));
      for (std::size_t i = 0; i < scanner.rowsToWrite(); ++i) {
        console.write(kEcho);
        console.line(scanner.rowText(i));
      }
    }
    return skip;
  });
  in.close();
  const bool written = output.close();

  console.line(std::to_string(lines.read) + " Bouwkampcodes from " + inputName + " processed;");
  if (output.saved() != 0) {
    console.line(std::to_string(output.saved()) + " isomers saved to " + output.name());
  }
  timer.stop();
  return quad::endRun(console, timer, 6, written);
}
