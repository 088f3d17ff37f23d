#include "shared/ending_signals.h"

namespace quad {
namespace {

// The holders alive, and the mask from before the first of them.
int holders = 0;
sigset_t maskBefore;

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  if (holders++ > 0) return;
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kEndingSignals) sigaddset(&signals, signal);
  ::sigprocmask(SIG_BLOCK, &signals, &maskBefore);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--holders > 0) return;
  ::sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
}

}  // namespace quad
