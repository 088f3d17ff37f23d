// A limit on the size of the files this process and its children write, for
// tests of output that fails part way: past the limit a write stores what
// fits and then fails (EFBIG), as on a disk that fills up.
//
// Such a write also raises SIGXFSZ. While the limit holds, this process
// catches it with a handler that does nothing, rather than ignoring it: a
// program started meanwhile begins with the signal at its default action
// (starting a program resets a handler but keeps a signal ignored), as from
// a shell, so the program has to ignore it itself not to be killed.
#ifndef QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
#define QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_

#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>

namespace quad::testing {

// Holds the limit from construction to destruction; programs started in
// between (run, runCombined, StartedProgram) inherit it. Files written by the
// test itself while it holds are limited too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) std::abort();
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    struct sigaction caught {};
    caught.sa_handler = [](int) {};
    sigemptyset(&caught.sa_mask);
    if (::sigaction(SIGXFSZ, &caught, &savedAction_) != 0) std::abort();
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::sigaction(SIGXFSZ, &savedAction_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_;
  struct sigaction savedAction_;
};

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
