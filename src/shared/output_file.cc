#include "shared/output_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace quad {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

std::string deriveOutputName(std::string_view prefix, std::string_view inputName,
                             std::string_view suffix) {
  std::string name;
  name.reserve(prefix.size() + inputName.size() + suffix.size());
  name.append(prefix).append(inputName).append(suffix);
  return name;
}

OutputFile::OutputFile(std::string name, const FileIdentity& input, OutputReporter& reporter)
    : name_(std::move(name)), input_(input), reporter_(reporter) {}

OutputFile::~OutputFile() { close(); }

bool OutputFile::open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0 && !sameFile(identityOf(fd_), input_)) return true;
  if (fd_ >= 0) {
    // Nothing was written yet: opening for appending leaves the input as it was.
    ::close(fd_);
    fd_ = -1;
  }
  reporter_.cannotOpen(name_);
  failed_ = true;
  return false;
}

bool OutputFile::append(std::string_view record, std::int64_t weight) {
  return add(record, {}, weight);
}

bool OutputFile::appendLine(std::string_view line) { return add(line, "\n", 1); }

bool OutputFile::add(std::string_view text, std::string_view end, std::int64_t weight) {
  if (writeFailed_) {
    failed_ = true;
    return true;
  }
  if (!open()) return false;
  if (end.empty() && text.size() >= kBufferSize) {
    // A record this long goes out as it stands: a copy in the buffer would
    // double it.
    if (!buffer_.empty()) writeBuffer();
    if (writeFailed_) {
      failed_ = true;
      return true;
    }
    pending_.emplace_back(text.size(), weight);
    writeOut(text);
    return true;
  }
  buffer_.append(text).append(end);
  pending_.emplace_back(buffer_.size(), weight);
  if (buffer_.size() >= kBufferSize) writeBuffer();
  return true;
}

void OutputFile::writeBuffer() {
  writeOut(buffer_);
  buffer_.clear();
}

void OutputFile::writeOut(std::string_view data) {
  int writeError = 0;
  const std::size_t written = writeAll(fd_, data, writeError);
  std::size_t whole = 0;  // end of the last record that reached the file whole
  for (const auto& [end, weight] : pending_) {
    if (end > written) break;
    saved_ += weight;
    whole = end;
  }
  if (written < data.size()) {
    // Take back the cut record, so that the file ends with a whole line and a
    // later run's first record does not continue it.
    if (written > whole) {
      const off_t size = ::lseek(fd_, 0, SEEK_END);
      const off_t cut = static_cast<off_t>(written - whole);
      if (size >= cut) static_cast<void>(::ftruncate(fd_, size - cut));
    }
    writeFailed_ = true;
    failed_ = true;
    reporter_.cannotWrite(name_);
  }
  pending_.clear();
}

bool OutputFile::close() {
  if (fd_ < 0) return !failed_;
  if (!buffer_.empty()) writeBuffer();
  if (::close(fd_) != 0 && !writeFailed_) {
    writeFailed_ = true;
    failed_ = true;
    reporter_.cannotWrite(name_);
  }
  fd_ = -1;
  return !failed_;
}

}  // namespace quad
