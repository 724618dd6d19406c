#include "platform/Signals.h"

#include <pthread.h>

#include <initializer_list>

namespace tamsorix {

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

sigset_t InterruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

InterruptHold::InterruptHold() {
  const sigset_t set = InterruptSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptHold::~InterruptHold() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool InterruptHold::Interrupted() const {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    if (!sigismember(&pending, sig)) continue;
    // A blocked signal stays pending even when its action is to ignore it
    // (a program started with nohup): that one changes nothing.
    struct sigaction action {};
    if (::sigaction(sig, nullptr, &action) == 0 && !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN)
      continue;
    return true;
  }
  return false;
}

}  // namespace tamsorix
