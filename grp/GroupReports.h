#pragma once
// How the group operations report: a message shown through the feedback
// and returned as the failure, and the interrupts held while they work.
#include <string>

#include "grp/GroupFeedback.h"
#include "grp/GroupTexts.h"
#include "platform/Result.h"
#include "platform/Signals.h"

namespace tamsorix::grp {

// Shows `text` under `title` and returns it as the failure.
Error Report(GroupFeedback& feedback, std::string text, Error::Code code = Error::Code::Failed,
             const char* title = ErrorTitle);

// The same for a message of the behaviour's own text that names neither
// the file nor the cause: `reason` adds both where the caller shows it.
Error ReportWithReason(GroupFeedback& feedback, std::string text, const std::string& reason,
                       Error::Code code = Error::Code::Failed, const char* title = ErrorTitle);

// "FILE: the system's reason" for the last failed call.
std::string Because(const std::string& path, int err);

// Interrupts wait while a group operation runs (see InterruptHold); the user
// is told once that the operation is finishing.
class HeldInterrupts {
 public:
  // True once an interrupt is waiting; the first time, `text` is shown.
  bool Noticed(GroupFeedback& feedback, const char* text);

 private:
  InterruptHold hold_;
  bool told_ = false;
};

}  // namespace tamsorix::grp
