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
  const bool opened = beginRecord();
  appendPart(record);
  endRecord(weight);
  return opened;
}

bool OutputFile::appendLine(std::string_view line) {
  const bool opened = beginRecord();
  appendPart(line);
  appendPart("\n");
  endRecord(1);
  return opened;
}

bool OutputFile::beginRecord() {
  recordLost_ = true;
  if (writeFailed_) {
    failed_ = true;
    return true;
  }
  if (!open()) return false;
  recordLost_ = false;
  return true;
}

void OutputFile::appendPart(std::string_view part) {
  if (recordLost_) return;
  if (part.size() >= kBufferSize) {
    // A part this long goes out as it stands: a copy in the buffer would
    // double it.
    if (!buffer_.empty()) writeBuffer();
    if (!writeFailed_) writeOut(part);
    return;
  }
  buffer_.append(part);
  if (buffer_.size() >= kBufferSize) writeBuffer();
}

void OutputFile::endRecord(std::int64_t weight) {
  if (recordLost_) return;
  pending_.emplace_back(buffer_.size(), weight);
  // A record whose bytes are all in the file already is settled at once.
  if (buffer_.size() >= kBufferSize || buffer_.empty()) writeBuffer();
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
    writtenOfRecord_ = 0;
  }
  pending_.clear();
  if (written == data.size()) {
    writtenOfRecord_ += data.size() - whole;
    return;
  }
  // Take back the cut record, its parts written before included, so that
  // the file ends with a whole line and a later run's first record does not
  // continue it.
  const std::size_t cutBytes = written - whole + writtenOfRecord_;
  if (cutBytes != 0) {
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    const off_t cut = static_cast<off_t>(cutBytes);
    if (size >= cut) static_cast<void>(::ftruncate(fd_, size - cut));
  }
  writtenOfRecord_ = 0;
  recordLost_ = true;
  writeFailed_ = true;
  failed_ = true;
  reporter_.cannotWrite(name_);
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
