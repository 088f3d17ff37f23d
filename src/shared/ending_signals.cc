#include "shared/ending_signals.h"

namespace quad {

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kEndingSignals) sigaddset(&signals, signal);
  ::sigprocmask(SIG_BLOCK, &signals, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace quad
