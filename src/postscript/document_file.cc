#include "postscript/document_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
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

DocumentFile::DocumentFile(std::string name)
    : name_(std::move(name)), pending_(std::make_unique<PendingName>()) {}

DocumentFile::~DocumentFile() { removeTemporary(); }

void DocumentFile::removeTemporary() {
  if (temporary_.empty()) return;
  stream_.close();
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
    stream_.open(destination_, std::ios::out | std::ios::binary | std::ios::trunc);
    return stream_.is_open();
  }
  std::string pattern = destination_ + ".tmp-XXXXXX";
  EndingSignalsHeld held;
  int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  temporary_ = std::move(pattern);
  pending_->path = temporary_.c_str();
  hold(*pending_);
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
    // A signal from here on removes a name that is gone: the document stays.
    release(*pending_);
    temporary_.clear();
    return true;
  }
  removeTemporary();
  return false;
}

PageSpool::PageSpool(const std::string& documentName) {
  std::string pattern = documentName + ".spool-XXXXXX";
  EndingSignalsHeld held;
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return;
  stream_.open(pattern, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  ::unlink(pattern.c_str());
  ::close(descriptor);
}

bool PageSpool::rewind() {
  if (!stream_.is_open() || !stream_.flush()) return false;
  stream_.seekg(0);
  return !stream_.fail();
}

}  // namespace quad
