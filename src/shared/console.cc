#include "shared/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "shared/code_line.h"
#include "shared/descriptor.h"

namespace quad {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr std::string_view kCannotWriteOutput = "Cannot write standard output.\n";

// Opens /dev/null on every closed standard descriptor. Each is the lowest
// free descriptor when its turn comes, so open() gives it that number.
void fillClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

std::string runTimeText(double seconds, int digits) {
  char number[64];
  std::snprintf(number, sizeof number, "%.*g", digits, seconds);
  std::string text = "This program has run for: ";
  text += number;
  text += " seconds.";
  return text;
}

Console::Console(MessageStyle style) : style_(style) {
  fillClosedStandardDescriptors();
  // A write to a pipe whose reader has gone then fails with EPIPE instead.
  std::signal(SIGPIPE, SIG_IGN);
  // A write past the file size limit then fails with EFBIG instead, like one
  // to a full disk: its record is taken back and reported.
  std::signal(SIGXFSZ, SIG_IGN);
  terminal_ = ::isatty(STDOUT_FILENO) != 0;
}

Console::~Console() { flush(); }

void Console::line(std::string_view text) {
  if (text.size() >= kBufferSize) {
    // A text this long goes out as it stands, then its newline.
    write(text);
    write("\n");
    return;
  }
  if (outClosed_) return;
  out_.append(text).push_back('\n');
  if (terminal_ || out_.size() >= kBufferSize) flush();
}

void Console::write(std::string_view text) {
  if (outClosed_) return;
  if (text.size() >= kBufferSize) {
    // A text this long goes out as it stands: a copy would double it.
    flush();
    if (outClosed_) return;
    int writeError = 0;
    if (writeAll(STDOUT_FILENO, text, writeError) < text.size()) outFailed(writeError);
    return;
  }
  out_.append(text);
  if (terminal_ || out_.size() >= kBufferSize) flush();
}

void Console::flush() {
  if (out_.empty()) return;
  int writeError = 0;
  const bool whole = writeAll(STDOUT_FILENO, out_, writeError) == out_.size();
  out_.clear();
  if (!whole) outFailed(writeError);
}

void Console::outFailed(int writeError) {
  outClosed_ = true;
  if (writeError == EPIPE) return;
  failed_ = true;
  error(kCannotWriteOutput);
}

void Console::error(std::string_view text) {
  flush();
  if (errClosed_) return;
  int writeError = 0;
  // Nothing is left to report a failure of standard error to.
  if (writeAll(STDERR_FILENO, text, writeError) < text.size()) errClosed_ = true;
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

void Console::appendSkippedLine(std::int64_t lineNumber, std::string_view inputName,
                                std::string_view reason) {
  scratch_.append("line ");
  appendNumber(scratch_, lineNumber);
  scratch_.append(" of ").append(inputName).append(" skipped: ").append(reason);
}

void Console::skippedLine(std::int64_t lineNumber, std::string_view inputName,
                          std::string_view reason) {
  startMessage();
  appendSkippedLine(lineNumber, inputName, reason);
  scratch_.push_back('\n');
  error(scratch_);
}

void Console::skippedLineOnOutput(std::string_view lead, std::int64_t lineNumber,
                                  std::string_view inputName, std::string_view reason) {
  scratch_.assign(lead);
  appendSkippedLine(lineNumber, inputName, reason);
  line(scratch_);
}

void Console::cannotRead(std::string_view inputName) {
  failed_ = true;
  startMessage();
  scratch_.append("Cannot read file ").append(inputName).append(".\n");
  error(scratch_);
}

void Console::cannotOpenOutput(std::string_view prefix, std::string_view fileName) {
  scratch_.assign(prefix).append(fileName).append(" for output.\n");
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

ExitStatus Console::exitStatus(ExitStatus status) {
  flush();
  return status == kExitSuccess && failed_ ? kExitFailure : status;
}

}  // namespace quad
