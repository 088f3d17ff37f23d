#include "postscript/document_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quad {
namespace {

// The most links followed before giving up, as the system itself does.
constexpr int kMostLinks = 40;

// `name` with its symbolic links followed, also a last one that leads to a
// file not yet there. A loop of links is left as it stands.
std::string followLinks(const std::string& name) {
  std::string path = name;
  std::vector<char> target(4096);
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return path;
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (next.front() != '/') {
      // A relative link is read from the folder that holds the link.
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next.insert(0, path, 0, slash + 1);
    }
    path = std::move(next);
  }
  return name;
}

// The permissions a new file gets from the process's file-creation mask.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

DocumentFile::DocumentFile(std::string name) : name_(std::move(name)) {}

DocumentFile::~DocumentFile() {
  if (!temporary_.empty()) {
    stream_.close();
    std::remove(temporary_.c_str());
  }
}

bool DocumentFile::open(const FileIdentity& input) {
  destination_ = followLinks(name_);
  if (sameFile(identityOf(destination_.c_str()), input)) return false;
  struct stat info;
  const bool exists = ::stat(destination_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    stream_.open(destination_, std::ios::out | std::ios::binary | std::ios::trunc);
    return stream_.is_open();
  }
  std::string pattern = destination_ + ".tmp-XXXXXX";
  int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  temporary_ = pattern;
  // The new document gets the permissions of the one it replaces, or those
  // of any new file.
  ::fchmod(descriptor, exists ? (info.st_mode & 07777) : newFileMode());
  ::close(descriptor);
  stream_.open(temporary_, std::ios::out | std::ios::binary | std::ios::trunc);
  return stream_.is_open();
}

bool DocumentFile::commit() {
  stream_.close();
  bool written = !stream_.fail();
  if (temporary_.empty()) return written;
  if (written && std::rename(temporary_.c_str(), destination_.c_str()) == 0) {
    temporary_.clear();
    return true;
  }
  std::remove(temporary_.c_str());
  temporary_.clear();
  return false;
}

}  // namespace quad
