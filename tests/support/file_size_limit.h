// A limit on the size of the files this process and its children write, for
// tests of output that fails part way: past the limit a write stores what
// fits and then fails (EFBIG), as on a disk that fills up. The signal such a
// write raises is ignored while the limit holds.
#ifndef QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
#define QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

namespace quad::testing {

// Holds the limit from construction to destruction; programs started in
// between (run, runCombined) inherit it. Files written by the test itself
// while it holds are limited too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) std::abort();
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_;
  void (*savedHandler_)(int);
};

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
