/*
 * Carries out the stages that ProgramRun declares: opening the input or printing the banner,
 * making output files, closing them, and ending with the run-time line and exit status. ProgramRun
 * is its own OutputReporter, so every output failure reaches the console with the frame's prefix.
 * failed_ gathers lost records from closeFiles and appendToFile, and finish turns it into
 * kExitFailure.
 */
#include "shared/program_frame.h"

#include <utility>

#include "shared/ending_signals.h"

namespace quad {

ProgramRun::ProgramRun(const FrameParameters& frame)
    : frame_(frame),
      timer_(frame.clock),
      console_(frame.style),
      reader_(input_, frame.shortestLine) {}

std::optional<ExitStatus> ProgramRun::openInput(int argc, char** argv,
                                                std::span<const std::string_view> helpBanner,
                                                std::string_view progress) {
  // With AfterBanner::kGoOn and no argument, the switch falls through with inputName_ still empty,
  // so output names become prefix + suffix alone.
  switch (quad::openInput(argc > 1 ? argv[1] : nullptr, input_)) {
    case InputStatus::kNoArgument:
      for (std::string_view line : helpBanner) console_.line(line);
      if (frame_.afterBanner == AfterBanner::kEnd) return console_.exitStatus(kExitSuccess);
      break;
    case InputStatus::kUnreadable:
      console_.loadError(argv[1], frame_.loadErrorTail);
      return console_.exitStatus(kExitFailure);
    case InputStatus::kOpened:
      inputName_ = argv[1];
      break;
  }
  if (!progress.empty()) console_.line(progress);
  return std::nullopt;
}

OutputFile& ProgramRun::outputFile(std::string_view prefix, std::string_view suffix) {
  OutputReporter& reporter = *this;
  outputs_.push_back(std::make_unique<OutputFile>(deriveOutputName(prefix, inputName_, suffix),
                                                  input_.identity(), reporter));
  return *outputs_.back();
}

bool ProgramRun::appendToFile(std::string name, std::string_view record) {
  // Outlives the file: no ending signal comes between its opening and its
  // closing.
  EndingSignalsHeld held;
  OutputFile file(std::move(name), input_.identity(), *this);
  file.append(record);
  if (file.close()) return true;
  failed_ = true;
  return false;
}

void ProgramRun::closeFiles() {
  input_.close();
  for (const std::unique_ptr<OutputFile>& output : outputs_) {
    // Each file is closed even after an earlier one fails; their messages were already printed
    // through cannotOpen or cannotWrite.
    if (!output->close()) failed_ = true;
  }
}

ExitStatus ProgramRun::finish() {
  console_.runTime(timer_.duration(), frame_.runTimeDigits);
  return console_.exitStatus(failed_ ? kExitFailure : kExitSuccess);
}

void ProgramRun::cannotOpen(const std::string& name) {
  console_.cannotOpenOutput(frame_.openErrorPrefix, name);
}

void ProgramRun::cannotWrite(const std::string& name) { console_.cannotWrite(name); }

}  // namespace quad
