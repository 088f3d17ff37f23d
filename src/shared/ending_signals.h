// The signals that end a run from outside (SIGINT, SIGTERM, SIGHUP), held
// off while the run does something that must not be cut in two.
#ifndef QUAD_SHARED_ENDING_SIGNALS_H_
#define QUAD_SHARED_ENDING_SIGNALS_H_

#include <signal.h>

namespace quad {

inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// While one lives, the ending signals wait; one that arrived meanwhile takes
// effect when the last holder ends. Holders nest and may end in any order;
// only the first and the last one change the signal mask. For a run of one
// thread.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

}  // namespace quad

#endif  // QUAD_SHARED_ENDING_SIGNALS_H_
