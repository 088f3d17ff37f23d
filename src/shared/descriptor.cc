/*
 * Wraps the system calls behind descriptor.h: identities come from stat or fstat, reads retry
 * after EINTR, and writes loop until every byte is taken or a call fails.
 */
#include "shared/descriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quad {
namespace {

FileIdentity identityFrom(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

FileIdentity identityOf(int fd) {
  struct stat info;
  // A failed lookup gives the zero identity, which sameFile treats as no file.
  if (::fstat(fd, &info) != 0) return {};
  return identityFrom(info);
}

FileIdentity identityOf(const char* name) {
  struct stat info;
  if (::stat(name, &info) != 0) return {};
  return identityFrom(info);
}

std::ptrdiff_t readSome(int fd, char* data, std::size_t size) {
  while (true) {
    const ssize_t n = ::read(fd, data, size);
    // Only an interruption repeats the read; other results go straight back.
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::size_t writeAll(int fd, std::string_view text, int& error) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write returning 0 sets no errno, so EIO is reported.
      error = n < 0 ? errno : EIO;
      break;
    }
  }
  return written;
}

}  // namespace quad
