// Files without a name (opened with O_TMPFILE): whether a folder takes them,
// and checks run in a process where the system refuses them, as a system or
// a file system without them does.
#ifndef QUAD_TESTS_SUPPORT_UNNAMED_FILES_H_
#define QUAD_TESTS_SUPPORT_UNNAMED_FILES_H_

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

#include "gtest/gtest.h"

namespace quad::testing {

// True when a file without a name can be made in `folder`.
inline bool unnamedFilesAllowed(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// From now on, every open of a file without a name fails with EOPNOTSUPP, in
// this process and in every program it starts; this cannot be undone. False
// when the system does not let the process restrict itself so.
inline bool refuseUnnamedFiles() {
  // The bit that tells O_TMPFILE from O_DIRECTORY, which it includes; the C
  // library opens every file with openat, the flags its third argument.
  constexpr unsigned kUnnamedBit = O_TMPFILE & ~O_DIRECTORY;
  constexpr unsigned kFlagsWord =
      offsetof(seccomp_data, args[2]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsWord),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `checks` in a child process that refuses files without a name. True
// when every check passed there; a failed one is printed by the child.
template <typename Checks>
bool passesWithUnnamedFilesRefused(Checks checks) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const bool refused = refuseUnnamedFiles();
    EXPECT_TRUE(refused) << "the system lets no process refuse files without a name";
    if (refused) checks();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_UNNAMED_FILES_H_
