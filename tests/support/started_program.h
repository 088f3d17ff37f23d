// A program of the suite started in a folder and not waited for, for tests
// that feed its standard input through a pipe or end it with a signal while
// it runs. Its standard output and error are captured.
#ifndef QUAD_TESTS_SUPPORT_STARTED_PROGRAM_H_
#define QUAD_TESTS_SUPPORT_STARTED_PROGRAM_H_

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"

namespace quad::testing {

class StartedProgram {
 public:
  // How the program ended.
  struct Ending {
    int status = -1;  // its exit status, or -1
    int signal = 0;   // the signal that ended it, or 0
    std::string out;
    std::string err;
  };

  // Starts `program` with `args` in `workDir`; its standard input is a pipe
  // that feed() writes, and SIGINT, SIGTERM and SIGHUP take their default
  // action, as in a program started from a shell. With `discardOutput` its
  // standard output goes to /dev/null (a program that echoes all it writes).
  StartedProgram(std::string_view program, const std::vector<std::string>& args,
                 const std::string& workDir, bool discardOutput = false) {
    const std::string binary = programPath(program);
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    const std::string outPath = discardOutput ? "/dev/null" : capture_.file("out");
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), flags, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, capture_.file("err").c_str(), flags, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (::posix_spawn(&pid_, binary.c_str(), &actions, &attributes, argv.data(), environ) != 0) {
      std::abort();
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    input_ = input[1];
  }

  ~StartedProgram() {
    if (!ended_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    closeInput();
  }

  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }

  // Writes `text` to the program's standard input. False when the program
  // no longer reads it.
  bool feed(std::string_view text) {
    // A program that has gone must not end the test with SIGPIPE.
    auto oldHandler = ::signal(SIGPIPE, SIG_IGN);
    bool fed = true;
    while (fed && !text.empty()) {
      const ssize_t n = ::write(input_, text.data(), text.size());
      fed = n > 0;
      if (fed) text.remove_prefix(static_cast<std::size_t>(n));
    }
    ::signal(SIGPIPE, oldHandler);
    return fed;
  }

  // Ends the program's standard input.
  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  void signal(int number) { ::kill(pid_, number); }

  // True until the program has ended.
  bool running() {
    if (!ended_) reap(WNOHANG);
    return !ended_;
  }

  // Waits for the program to end.
  Ending wait() {
    if (!ended_) reap(0);
    ending_.out = readFile(capture_.file("out"));
    ending_.err = readFile(capture_.file("err"));
    return ending_;
  }

 private:
  void reap(int options) {
    int wstatus = 0;
    if (::waitpid(pid_, &wstatus, options) != pid_) return;
    ended_ = true;
    if (WIFEXITED(wstatus)) ending_.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) ending_.signal = WTERMSIG(wstatus);
  }

  TempDir capture_;
  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
  Ending ending_;
};

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_STARTED_PROGRAM_H_
