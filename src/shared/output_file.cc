#include "shared/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
  // Held before the file may come into being, so that no signal leaves a
  // new file without its first record.
  held_.emplace();
  // Made here only if the name is free: then the file is surely this run's.
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created_ = fd_ >= 0;
  if (fd_ < 0 && errno == EEXIST) {
    fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // A link that leads to no file yet, or a file removed meanwhile: opened
    // as ever, and never taken for one this run made.
    if (fd_ < 0 && errno == ENOENT) {
      fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
  }
  if (fd_ >= 0 && !sameFile(identityOf(fd_), input_)) {
    if (!created_) held_.reset();
    return true;
  }
  held_.reset();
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
    if (!buffer_.empty()) writeBuffered(buffer_.size());
    if (!writeFailed_) writeOut(part);
    return;
  }
  buffer_.append(part);
  if (buffer_.size() < kBufferSize) return;
  // Out go the whole records; the start of the open record stays, unless it
  // fills a buffer by itself.
  if (!pending_.empty()) writeBuffered(pending_.back().first);
  if (!writeFailed_ && buffer_.size() >= kBufferSize) writeBuffered(buffer_.size());
}

void OutputFile::endRecord(std::int64_t weight) {
  if (recordLost_) return;
  pending_.emplace_back(buffer_.size(), weight);
  // The rest of a record partly in the file, and the first record of a new
  // file, go in at once, to let the ending signals through again. A record
  // whose bytes are all in the file already is settled at once.
  if (held_ || buffer_.empty() || buffer_.size() >= kBufferSize) writeBuffered(buffer_.size());
}

void OutputFile::writeBuffered(std::size_t end) {
  writeOut(std::string_view(buffer_).substr(0, end));
  if (writeFailed_) {
    buffer_.clear();
  } else {
    buffer_.erase(0, end);
  }
}

void OutputFile::writeOut(std::string_view data) {
  {
    EndingSignalsHeld held;
    int writeError = 0;
    const std::size_t written = writeAll(fd_, data, writeError);
    std::size_t whole = 0;  // end of the last record that reached the file whole
    for (const auto& [end, weight] : pending_) {
      if (end > written) break;
      saved_ += weight;
      recordKept_ = true;
      whole = end;
      writtenOfRecord_ = 0;
    }
    pending_.clear();
    if (written == data.size()) {
      writtenOfRecord_ += data.size() - whole;
      // A record partly in the file keeps the signals waiting until its last
      // part is in.
      if (writtenOfRecord_ == 0) {
        held_.reset();
      } else if (!held_) {
        held_.emplace();
      }
      return;
    }
    // The cut record goes, its parts written before included, so that the
    // file ends with a whole line and a later run's first record does not
    // continue it.
    takeBack(written - whole + writtenOfRecord_);
    held_.reset();
  }
  writtenOfRecord_ = 0;
  recordLost_ = true;
  writeFailed_ = true;
  failed_ = true;
  reporter_.cannotWrite(name_);
}

void OutputFile::takeBack(std::size_t cutBytes) {
  if (cutBytes != 0) {
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    const off_t cut = static_cast<off_t>(cutBytes);
    if (size >= cut) static_cast<void>(::ftruncate(fd_, size - cut));
  }
  // Only while the name still leads to this file: another may have taken it.
  if (created_ && !recordKept_ && sameFile(identityOf(name_.c_str()), identityOf(fd_))) {
    ::unlink(name_.c_str());
  }
}

bool OutputFile::close() {
  if (fd_ < 0) return !failed_;
  if (!buffer_.empty()) writeBuffered(buffer_.size());
  if (::close(fd_) != 0 && !writeFailed_) {
    writeFailed_ = true;
    failed_ = true;
    reporter_.cannotWrite(name_);
  }
  fd_ = -1;
  held_.reset();
  return !failed_;
}

}  // namespace quad
