#include "programs/compound_program/compound_program.h"

#include <cstdint>
#include <string>

#include "compound/code_list.h"
#include "shared/code_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"
#include "shared/run_timer.h"

namespace quad {
namespace {

constexpr FrameParameters kCompoundFrame = {
    .style = MessageStyle::kBlankLed,
    .openErrorPrefix = " Cannot open file ",
    // The end reading follows the last compound written.
    .endReading = EndReading::kBeforeSummary,
    .shortestLine = kShortestCompoundLine,
};

// The texts both programs print, beside those of CompoundProgram.
constexpr std::string_view kSubstituteLine =
    " designed to substitute a squared square inside each element ";
constexpr std::string_view kInputLine =
    " input is squared square bouwkampcode (or tablecode) and output files are tablecode";
constexpr std::string_view kAuthorLine = " written by the quad suite developers";
constexpr std::string_view kVersionLine = " version 1.0, December 2026";
constexpr std::string_view kContactLine = " contact: see README.md of the quad suite";
// " compound of lines H and G at element K skipped: REASON"
constexpr std::string_view kSkippedCompound[] = {" compound of lines ", " and ", " at element ",
                                                 " skipped: "};
// " N bouwkampcodes from file X processed."
constexpr std::string_view kProcessed[] = {" bouwkampcodes from file ", " processed."};
// " S bouwkampcodes saved to NAME"
constexpr std::string_view kSaved = " bouwkampcodes saved to ";

void skippedCompoundText(std::int64_t hostLine, std::int64_t guestLine, std::size_t k,
                         SkipReason reason, std::string& text) {
  text.assign(kSkippedCompound[0]);
  appendNumber(text, hostLine);
  text.append(kSkippedCompound[1]);
  appendNumber(text, guestLine);
  text.append(kSkippedCompound[2]);
  appendNumber(text, static_cast<std::int64_t>(k));
  text.append(kSkippedCompound[3]).append(reason).push_back('\n');
}

}  // namespace

ExitStatus runCompoundProgram(int argc, char** argv, const CompoundProgram& program) {
  ProgramRun run(kCompoundFrame);
  const std::string_view banner[] = {
      program.applicationLine, kSubstituteLine, program.produceLine, kInputLine,
      program.usageLine,       kAuthorLine,     kVersionLine,        kContactLine};
  if (auto status = run.openInput(argc, argv, banner, program.progress)) return *status;
  Console& console = run.console();

  OutputFile& output = run.outputFile(program.outputPrefix, "");
  CodeList codes;
  run.forEachLine([&](std::string_view line) { return codes.add(line, run.lineNumber()); });

  CompoundBuilder builder;
  std::string message;
  for (std::size_t h = 0; h < codes.size(); ++h) {
    const PlacedCode host = codes[h];
    for (std::size_t g = 0; g < codes.size(); ++g) {
      const PlacedCode guest = codes[g];
      for (std::size_t k = 3; k < host.code.size(); ++k) {
        const SkipReason skip = builder.build(host, guest, k, program.filter);
        if (!skip.empty()) {
          skippedCompoundText(codes.lineNumber(h), codes.lineNumber(g), k, skip, message);
          console.error(message);
        } else if (!builder.record().empty()) {
          output.append(builder.record());
        }
      }
    }
  }

  return run.end([&] {
    if (output.saved() != 0) {
      message.assign(1, ' ');
      appendNumber(message, static_cast<std::int64_t>(codes.size()));
      message.append(kProcessed[0]).append(run.inputName()).append(kProcessed[1]);
      console.line(message);
    }
    message.assign(1, ' ');
    appendNumber(message, output.saved());
    message.append(kSaved).append(output.name());
    console.line(message);
  });
}

}  // namespace quad
