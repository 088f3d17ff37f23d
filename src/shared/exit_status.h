// The exit status of a run.
#ifndef QUAD_SHARED_EXIT_STATUS_H_
#define QUAD_SHARED_EXIT_STATUS_H_

namespace quad {

enum ExitStatus : int {
  kExitSuccess = 0,  // the run did its job, or printed its help banner
  kExitFailure = 1,  // the input could not be opened or read, or an output not written
  kExitUsage = 2,    // the arguments are not what the program takes (quadplot)
};

}  // namespace quad

#endif  // QUAD_SHARED_EXIT_STATUS_H_
