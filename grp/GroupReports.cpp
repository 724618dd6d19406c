/*
 * Failures are shown through the feedback first and then returned with the same text, so callers
 * can pass them on without showing them again.
 */
#include "grp/GroupReports.h"

#include <cstring>

namespace tamsorix::grp {

Error Report(GroupFeedback& feedback, std::string text, Error::Code code, const char* title) {
  feedback.ShowMessage(text, title);
  return MakeError(code, std::move(text));
}

Error ReportWithReason(GroupFeedback& feedback, std::string text, const std::string& reason, Error::Code code,
                       const char* title) {
  feedback.ShowFailure(text, title, reason);
  // The reason goes to the feedback alone; the returned error carries only the text.
  return MakeError(code, std::move(text));
}

std::string Because(const std::string& path, int err) { return path + ": " + std::strerror(err); }

bool HeldInterrupts::Noticed(GroupFeedback& feedback, const char* text) {
  if (!hold_.Interrupted()) return false;
  if (!told_) feedback.ShowInterrupted(text);
  told_ = true;
  return true;
}

}  // namespace tamsorix::grp
