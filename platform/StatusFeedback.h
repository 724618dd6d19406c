#pragma once
// What long work tells the person waiting for it: a one-line status text,
// replaced by each new one, and messages that need reading (a modal box with
// an OK button in a dialog, a line on standard error from the command line).
#include <string_view>

namespace tamsorix {

class StatusFeedback {
 public:
  virtual ~StatusFeedback() = default;
  virtual void SetStatus(std::string_view text) = 0;
  virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
  // A failure whose message is the behaviour's own text, with what that
  // text does not say: the file and the system's reason. A dialog shows the
  // text alone; the command line adds the reason.
  virtual void ShowFailure(std::string_view text, std::string_view title, std::string_view /*reason*/) {
    ShowMessage(text, title);
  }
  // An interrupt (Ctrl-C, SIGTERM, SIGHUP) came while the work runs, which
  // finishes or undoes itself first. A dialog shows `text` as its status (a
  // message box would wait for an answer in the middle of the work); the
  // terminal as a message line.
  virtual void ShowInterrupted(std::string_view text) { SetStatus(text); }
};

// The status text of a dialog at rest.
inline constexpr const char* IdleStatusText = "Idle";

}  // namespace tamsorix
