#include "shared/console.h"

#include <unistd.h>

#include "shared/code_line.h"

namespace quad {

std::string runTimeText(double seconds, int digits) {
  char number[64];
  std::snprintf(number, sizeof number, "%.*g", digits, seconds);
  std::string text = "This program has run for: ";
  text += number;
  text += " seconds.";
  return text;
}

Console::Console(MessageStyle style) : style_(style) {
  if (::isatty(STDOUT_FILENO)) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  } else {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  }
}

Console::~Console() { flush(); }

void Console::line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void Console::write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void Console::flush() { std::fflush(stdout); }

void Console::error(std::string_view text) {
  flush();
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void Console::startMessage() {
  scratch_.clear();
  if (style_ == MessageStyle::kBlankLed) scratch_.push_back(' ');
}

void Console::loadError(std::string_view inputName, std::string_view tail) {
  startMessage();
  scratch_.append("error; file ").append(inputName).append(" failed to load").append(tail);
  line(scratch_);
}

void Console::skippedLine(int lineNumber, std::string_view inputName, std::string_view reason) {
  startMessage();
  scratch_.append("line ");
  appendNumber(scratch_, lineNumber);
  scratch_.append(" of ").append(inputName).append(" skipped: ").append(reason).push_back('\n');
  error(scratch_);
}

void Console::cannotWrite(std::string_view fileName) {
  startMessage();
  scratch_.append("Cannot write file ").append(fileName).append(".\n");
  error(scratch_);
}

void Console::runTime(double seconds, int digits) {
  startMessage();
  scratch_.append(runTimeText(seconds, digits));
  line(scratch_);
  flush();
}

}  // namespace quad
