#include "programs/compound_program/compound_program.h"

#include <cstdint>
#include <string>

#include "compound/code_list.h"
#include "shared/banner_line.h"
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
constexpr auto kVersionLine = withLead(" ", kVersionText);
constexpr std::string_view kContactLine = " contact: see README.md of the quad suite";
// " compound of lines H and G at element K skipped: REASON"
constexpr std::string_view kSkippedCompound[] = {" compound of lines ", " and ", " at element ",
                                                 " skipped: "};
// " Cannot write a temporary file in FOLDER." (when the codes that do not fit
// in memory cannot be kept) and " Cannot read a temporary file in FOLDER."
constexpr std::string_view kCannotWriteScratch = " Cannot write a temporary file in ";
constexpr std::string_view kCannotReadScratch = " Cannot read a temporary file in ";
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

// Prints the message of the scratch file's `fault` when the list has it, and
// marks the run failed.
void reportScratchFault(const CodeList& codes, CodeList::Fault fault, ProgramRun& run,
                        std::string& text) {
  if (codes.fault() != fault) return;
  text.assign(fault == CodeList::Fault::kCannotWrite ? kCannotWriteScratch : kCannotReadScratch);
  text.append(codes.folder()).append(".\n");
  run.console().error(text);
  run.markFailed();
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
  CodeList::Cursor hosts = codes.cursor();
  CodeList::Cursor guests = codes.cursor();
  reportScratchFault(codes, CodeList::Fault::kCannotWrite, run, message);
  while (hosts.next()) {
    const PlacedCode& host = hosts.code();
    guests.rewind();
    while (guests.next(hosts)) {
      const PlacedCode& guest = guests.code();
      for (std::size_t k = 3; k < host.code.size(); ++k) {
        const SkipReason skip = builder.build(host, guest, k, program.filter);
        if (!skip.empty()) {
          skippedCompoundText(hosts.lineNumber(), guests.lineNumber(), k, skip, message);
          console.error(message);
        } else if (!builder.record().empty()) {
          output.append(builder.record());
        }
      }
    }
  }
  reportScratchFault(codes, CodeList::Fault::kCannotRead, run, message);

  return run.end([&] {
    if (output.saved() != 0) {
      message.assign(1, ' ');
      appendNumber(message, codes.size());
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
