#include "shared/code_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "shared/code_line.h"

namespace quad {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

InputFile::~InputFile() { close(); }

bool InputFile::open(const char* name) {
  close();
  fd_ = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat info;
  // A folder opens, but holds no lines to read.
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    close();
    return false;
  }
  identity_ = identityOf(fd_);
  failed_ = false;
  return true;
}

std::ptrdiff_t InputFile::read(char* data, std::size_t size) {
  if (fd_ < 0) return 0;
  const std::ptrdiff_t n = readSome(fd_, data, size);
  if (n < 0) failed_ = true;
  return n;
}

void InputFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

CodeFileReader::CodeFileReader(ByteSource& source, std::size_t shortestLine,
                               std::int64_t linesBefore)
    : source_(source), shortestLine_(shortestLine), block_(kBlockSize), lineNumber_(linesBefore) {}

bool CodeFileReader::fillBlock() {
  blockBegin_ = 0;
  blockEnd_ = 0;
  while (!readFailed_) {
    const std::ptrdiff_t n = source_.read(block_.data() + blockEnd_, block_.size() - blockEnd_);
    if (n < 0) readFailed_ = true;
    if (n <= 0) break;
    blockEnd_ += static_cast<std::size_t>(n);
    if (atStart_) {
      const std::string_view start(block_.data(), blockEnd_);
      // A pipe may deliver the mark a byte at a time.
      if (start.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start)) continue;
      atStart_ = false;
      if (start.starts_with(kByteOrderMark)) blockBegin_ = kByteOrderMark.size();
    }
    if (blockBegin_ < blockEnd_) return true;
    blockBegin_ = 0;
    blockEnd_ = 0;
  }
  atStart_ = false;
  // Bytes that could have begun a mark, then the end: they are a line.
  return blockBegin_ < blockEnd_;
}

CodeFileReader::Scan CodeFileReader::scanLine(bool hold) {
  bool readAny = false;
  while (true) {
    if (blockBegin_ == blockEnd_ && !fillBlock()) {
      return readAny && !readFailed_ ? Scan::kLastLine : Scan::kNothing;
    }
    readAny = true;
    const char* begin = block_.data() + blockBegin_;
    const std::size_t available = blockEnd_ - blockBegin_;
    const char* newline = static_cast<const char*>(std::memchr(begin, '\n', available));
    const std::size_t length =
        newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
    blockBegin_ += newline != nullptr ? length + 1 : length;
    if (hold && line_.size() + length > kLongestCodeLine) {
      passing_ = newline == nullptr;
      return Scan::kTooLong;
    }
    if (hold) {
      if (line_.size() + length > line_.capacity()) {
        // Grown by hand, so that the buffer never outgrows the longest line.
        line_.reserve(
            std::min(kLongestCodeLine, std::max(line_.size() + length, 2 * line_.capacity())));
      }
      line_.insert(line_.end(), begin, begin + length);
    }
    if (newline != nullptr) return Scan::kLine;
  }
}

bool CodeFileReader::stop() {
  stopped_ = true;
  tooLong_ = false;
  // The room of a wide line is given back: a program's work after reading
  // (the compounds of quadinlay and quadinset) can use it. The room counts
  // bytes: a wide code's text has more of them than numbers, so it goes too.
  giveBackIfWide(line_);
  line_.clear();
  return false;
}

bool CodeFileReader::next() {
  if (stopped_) return false;
  if (passing_) {
    passing_ = false;
    if (scanLine(false) != Scan::kLine) return stop();
  }
  line_.clear();
  tooLong_ = false;
  switch (scanLine(true)) {
    case Scan::kNothing:
      return stop();
    case Scan::kTooLong:
      tooLong_ = true;
      line_.clear();
      break;
    case Scan::kLine:
    case Scan::kLastLine:
      if (line_.size() < shortestLine_) return stop();
      break;
  }
  ++lineNumber_;
  return true;
}

InputStatus openInput(const char* path, InputFile& in) {
  if (path == nullptr) return InputStatus::kNoArgument;
  return in.open(path) ? InputStatus::kOpened : InputStatus::kUnreadable;
}

}  // namespace quad
