#include "shared/program_frame.h"

namespace quad {

std::optional<int> openInputOrEnd(int argc, char** argv, std::span<const std::string_view> banner,
                                  Console& console, InputFile& in, std::string_view loadErrorTail,
                                  AfterBanner afterBanner) {
  switch (openInput(argc > 1 ? argv[1] : nullptr, in)) {
    case InputStatus::kNoArgument:
      for (std::string_view line : banner) console.line(line);
      if (afterBanner == AfterBanner::kEnd) return console.exitStatus(0);
      return std::nullopt;
    case InputStatus::kUnreadable:
      console.loadError(argv[1], loadErrorTail);
      return console.exitStatus(1);
    case InputStatus::kOpened:
      break;
  }
  return std::nullopt;
}

int endRun(Console& console, const RunTimer& timer, int significantDigits,
           bool everyRecordWritten) {
  console.runTime(timer.duration(), significantDigits);
  return console.exitStatus(everyRecordWritten ? 0 : 1);
}

}  // namespace quad
