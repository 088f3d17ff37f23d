// How far a running program has got, by the bytes it has read and written,
// for tests that act on it at a chosen point of its run.
#ifndef QUAD_TESTS_SUPPORT_PROCESS_IO_H_
#define QUAD_TESTS_SUPPORT_PROCESS_IO_H_

#include <sys/types.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "support/started_program.h"

namespace quad::testing {

// The bytes a process has moved through its reads and writes so far, files,
// pipes and terminals alike.
struct ProcessIo {
  std::int64_t read = 0;     // rchar of /proc/PID/io
  std::int64_t written = 0;  // wchar
};

// Zeros when the process has ended or its counts cannot be read.
inline ProcessIo processIo(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  ProcessIo counts;
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") counts.read = value;
    if (key == "wchar:") counts.written = value;
  }
  return counts;
}

// Waits, looking all the time, until `reached` holds for the program's
// counts. False when the program ended first.
template <typename Reached>
bool awaitIo(StartedProgram& program, Reached reached) {
  while (program.running()) {
    if (reached(processIo(program.pid()))) return true;
  }
  return false;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_PROCESS_IO_H_
