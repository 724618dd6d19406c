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
  virtual void ShowFailure(std::string_view text, std::string_view title, std::string_view /*reason*/) { ShowMessage(text, title); }
};

// The status text of a dialog at rest.
inline constexpr const char* IdleStatusText = "Idle";

}  // namespace tamsorix
