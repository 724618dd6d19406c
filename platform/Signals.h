#pragma once
// How the programs meet signals while they write files.
//
// A file-size limit must not kill a save half-way: with SIGXFSZ ignored the
// write fails with EFBIG, the save reports "File too large" and removes its
// temporary file. An interrupt (SIGINT, SIGTERM, SIGHUP) is held while a file
// is replaced or a group rewritten, and acted on once the work has reached a
// state that loses nothing.
#include <signal.h>

namespace tamsorix {

// Both programs call this first thing in main.
void IgnoreFileSizeSignal();

// Holds the interrupt signals from construction to destruction. A signal
// that arrives meanwhile stays pending and takes its usual effect when the
// hold ends (for an interrupt with the default action: the program ends).
// Holds nest.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

  // True when an interrupt is waiting that will not be ignored.
  bool Interrupted() const;

 private:
  sigset_t previous_;
};

// The interrupt signals, as the hold blocks them.
sigset_t InterruptSignals();

}  // namespace tamsorix
