#include "shared/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shared/descriptor.h"

namespace quad {
namespace {

// The size of the write buffer and of each reader's block.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

ScratchFile::~ScratchFile() { close(); }

bool ScratchFile::create(const std::string& folder) {
  close();
  std::string pattern = folder + "/quad-scratch-XXXXXX";
  // Every write appends, wherever a reader has moved the file offset.
  fd_ = ::mkostemp(pattern.data(), O_APPEND | O_CLOEXEC);
  if (fd_ < 0) return false;
  ::unlink(pattern.c_str());
  buffer_.reserve(kBlockSize);
  return true;
}

bool ScratchFile::append(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  if (buffer_.size() + size > kBlockSize && !flush()) return false;
  const char* bytes = static_cast<const char*>(data);
  if (size < kBlockSize) {
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
  }
  int error = 0;
  if (writeAll(fd_, {bytes, size}, error) == size) return true;
  close();
  return false;
}

bool ScratchFile::flush() {
  if (fd_ < 0) return false;
  int error = 0;
  const bool written = writeAll(fd_, {buffer_.data(), buffer_.size()}, error) == buffer_.size();
  buffer_.clear();
  if (!written) close();
  return written;
}

void ScratchFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

void ScratchReader::rewind() {
  // A block read from the first byte is still the start of the file, which
  // only ever grows at its end.
  blockBegin_ = 0;
  if (offset_ != blockEnd_) {
    blockEnd_ = 0;
    offset_ = 0;
  }
}

bool ScratchReader::fill() {
  const int fd = file_->fd_;
  if (fd < 0 || ::lseek(fd, static_cast<off_t>(offset_), SEEK_SET) < 0) return false;
  if (block_.empty()) block_.resize(kBlockSize);
  const std::ptrdiff_t n = readSome(fd, block_.data(), block_.size());
  if (n <= 0) return false;
  blockBegin_ = 0;
  blockEnd_ = static_cast<std::size_t>(n);
  offset_ += static_cast<std::uint64_t>(n);
  return true;
}

bool ScratchReader::skip(std::size_t size) {
  if (file_->fd_ < 0) return false;
  const std::size_t inBlock = std::min(size, blockEnd_ - blockBegin_);
  blockBegin_ += inBlock;
  if (size > inBlock) {
    // The block is used up: the next read starts past the skipped bytes.
    offset_ += size - inBlock;
    blockBegin_ = blockEnd_ = 0;
  }
  return true;
}

bool ScratchReader::readAcross(void* data, std::size_t size) {
  char* out = static_cast<char*>(data);
  while (size > 0) {
    if (blockBegin_ == blockEnd_ && !fill()) return false;
    const std::size_t part = std::min(size, blockEnd_ - blockBegin_);
    std::memcpy(out, block_.data() + blockBegin_, part);
    blockBegin_ += part;
    out += part;
    size -= part;
  }
  return true;
}

}  // namespace quad
