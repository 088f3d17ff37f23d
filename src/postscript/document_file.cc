#include "postscript/document_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shared/ending_signals.h"

namespace quad {

struct PendingName {
  std::atomic<const char*> path{nullptr};  // set before the name is held, kept while it is
  std::atomic<PendingName*> next{nullptr};
};

namespace {

// The names a signal handler removes. The handler may run between any two
// instructions of the run, so the list changes by single atomic stores.
std::atomic<PendingName*> pendingNames{nullptr};
static_assert(std::atomic<PendingName*>::is_always_lock_free);

extern "C" void removePendingNamesAndEnd(int signal) {
  for (PendingName* name = pendingNames.load(); name != nullptr; name = name->next.load()) {
    ::unlink(name->path.load());
  }
  // The handler has given way to the default action, which ends the run as
  // soon as the handler returns.
  ::raise(signal);
}

void installHandlerOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = removePendingNamesAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESETHAND;
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    // nohup and background jobs start a run with some of them ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
  }
}

void hold(PendingName& name) {
  installHandlerOnce();
  name.next.store(pendingNames.load());
  pendingNames.store(&name);
}

void release(PendingName& name) {
  for (std::atomic<PendingName*>* link = &pendingNames; link->load() != nullptr;
       link = &link->load()->next) {
    if (link->load() == &name) {
      link->store(name.next.load());
      return;
    }
  }
}

// The size of a DescriptorBuffer's own buffer.
constexpr std::size_t kBufferSize = std::size_t{1} << 13;

// The most temporary names tried beside a document before giving up.
constexpr int kMostTemporaryNames = 100;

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

// The folder that holds `path`.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

#ifdef O_TMPFILE
// A new file without a name in `folder`, open for `access` (O_WRONLY or
// O_RDWR); -1 with errno set when the system or the folder's file system
// makes none.
int openUnnamed(const std::string& folder, int access) {
  return ::open(folder.c_str(), O_TMPFILE | access | O_CLOEXEC, 0600);
}

// Gives the unnamed file open on `fd` the name `name`. False, errno set, when
// it cannot: EEXIST when the name is taken.
bool linkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  // Without /proc, the descriptor itself, where the process is allowed to.
  return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}
#else
int openUnnamed(const std::string&, int) {
  errno = EOPNOTSUPP;
  return -1;
}

bool linkUnnamed(int, const std::string&) {
  errno = EOPNOTSUPP;
  return false;
}
#endif

}  // namespace

DescriptorBuffer::~DescriptorBuffer() { close(); }

void DescriptorBuffer::adopt(int fd) {
  fd_ = fd;
  if (fd_ < 0) return;
  buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  setp(buffer_.get(), buffer_.get() + kBufferSize);
}

bool DescriptorBuffer::writeOut(const char* data, std::size_t size) {
  int error = 0;
  // Once a write failed the text is lost anyway: nothing more is tried.
  if (!failed_ && writeAll(fd_, {data, size}, error) != size) failed_ = true;
  return !failed_;
}

bool DescriptorBuffer::flush() {
  if (fd_ < 0) return false;
  if (!reading_) {
    writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.get(), buffer_.get() + kBufferSize);
  }
  return !failed_;
}

bool DescriptorBuffer::rewind() {
  if (!flush() || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  reading_ = true;
  setp(nullptr, nullptr);
  setg(buffer_.get(), buffer_.get(), buffer_.get());
  return true;
}

bool DescriptorBuffer::close() {
  if (fd_ < 0) return false;
  bool closed = flush();
  if (::close(fd_) != 0) closed = false;
  fd_ = -1;
  setp(nullptr, nullptr);
  setg(nullptr, nullptr, nullptr);
  buffer_.reset();
  return closed;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (reading_ || !flush()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
  if (fd_ < 0 || reading_) return 0;
  const std::size_t bytes = static_cast<std::size_t>(size);
  if (bytes > static_cast<std::size_t>(epptr() - pptr())) {
    if (!flush()) return 0;
    if (bytes >= kBufferSize) return writeOut(data, bytes) ? size : 0;
  }
  std::memcpy(pptr(), data, bytes);
  pbump(static_cast<int>(bytes));
  return size;
}

int DescriptorBuffer::sync() { return flush() ? 0 : -1; }

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  if (gptr() == egptr()) {
    if (!reading_) return traits_type::eof();
    const std::ptrdiff_t n = readSome(fd_, buffer_.get(), kBufferSize);
    if (n <= 0) return traits_type::eof();
    setg(buffer_.get(), buffer_.get(), buffer_.get() + n);
  }
  return traits_type::to_int_type(*gptr());
}

std::streamsize DescriptorBuffer::xsgetn(char* data, std::streamsize size) {
  std::streamsize done = 0;
  while (done < size) {
    const std::streamsize held = std::min<std::streamsize>(egptr() - gptr(), size - done);
    if (held > 0) {
      std::memcpy(data + done, gptr(), static_cast<std::size_t>(held));
      gbump(static_cast<int>(held));
      done += held;
    } else if (reading_ && static_cast<std::size_t>(size - done) >= kBufferSize) {
      const std::ptrdiff_t n = readSome(fd_, data + done, static_cast<std::size_t>(size - done));
      if (n <= 0) break;
      done += n;
    } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
      break;
    }
  }
  return done;
}

DocumentFile::DocumentFile(std::string name)
    : name_(std::move(name)), pending_(std::make_unique<PendingName>()) {}

DocumentFile::~DocumentFile() { discard(); }

void DocumentFile::discard() {
  buffer_.close();
  if (temporary_.empty()) return;
  // Unlinked before it is released, so that a signal in between still finds it.
  ::unlink(temporary_.c_str());
  release(*pending_);
  temporary_.clear();
}

bool DocumentFile::open(const FileIdentity& input) {
  destination_ = followLinks(name_);
  if (sameFile(identityOf(destination_.c_str()), input)) return false;
  struct stat info;
  const bool exists = ::stat(destination_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    inPlace_ = true;
    buffer_.adopt(::open(destination_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return buffer_.fd() >= 0;
  }
  int descriptor = openUnnamed(folderOf(destination_), O_WRONLY);
  if (descriptor < 0) {
    std::string pattern = destination_ + ".tmp-XXXXXX";
    EndingSignalsHeld held;
    descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    temporary_ = std::move(pattern);
    pending_->path = temporary_.c_str();
    hold(*pending_);
  }
  // The new document gets the permissions of the one it replaces, or those
  // of any new file; neither kind of temporary file is made with them.
  ::fchmod(descriptor, exists ? (info.st_mode & 07777) : newFileMode());
  buffer_.adopt(descriptor);
  return true;
}

bool DocumentFile::nameTemporary() {
  std::string name = destination_ + ".tmp-" + std::to_string(::getpid());
  const std::size_t stem = name.size();
  for (int attempt = 1; attempt <= kMostTemporaryNames; ++attempt) {
    if (linkUnnamed(buffer_.fd(), name)) {
      temporary_ = std::move(name);
      pending_->path = temporary_.c_str();
      hold(*pending_);
      return true;
    }
    // A name left by a run that was killed, or taken by someone else.
    if (errno != EEXIST) return false;
    name.resize(stem);
    name.append("-").append(std::to_string(attempt));
  }
  return false;
}

bool DocumentFile::commit() {
  if (inPlace_) return buffer_.close();
  if (!buffer_.flush()) {
    discard();
    return false;
  }
  // From the moment the file has a name until that name is the target's,
  // SIGINT, SIGTERM and SIGHUP wait (and the name is pending for them). A
  // SIGKILL in this short time is the one way to leave the temporary name.
  EndingSignalsHeld held;
  if ((temporary_.empty() && !nameTemporary()) || !buffer_.close() ||
      std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
    discard();
    return false;
  }
  // A signal from here on removes a name that is gone: the document stays.
  release(*pending_);
  temporary_.clear();
  return true;
}

PageSpool::PageSpool(const std::string& documentName) {
  int descriptor = openUnnamed(folderOf(documentName), O_RDWR);
  if (descriptor < 0) {
    std::string pattern = documentName + ".spool-XXXXXX";
    EndingSignalsHeld held;
    descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) ::unlink(pattern.c_str());
  }
  buffer_.adopt(descriptor);
}

bool PageSpool::rewind() { return buffer_.rewind(); }

}  // namespace quad
