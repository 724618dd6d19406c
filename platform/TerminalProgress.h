#pragma once
// Status texts and messages of tamsorix-cli. On a terminal each status text
// replaces the last on one progress line of standard error, and the idle
// text clears it; elsewhere (a file, a pipe) status texts are left out, so
// what a script reads holds only results and messages. Messages are lines
// on standard error, "Title: text", after the progress line is cleared.
#include <cstdio>

#include "platform/StatusFeedback.h"

namespace tamsorix {

class TerminalProgress : public StatusFeedback {
 public:
  // Standard error, shown as a progress line when it is a terminal.
  TerminalProgress();
  // `stream` for both, with the progress line when `terminal`.
  TerminalProgress(std::FILE* stream, bool terminal) : stream_(stream), terminal_(terminal) {}
  ~TerminalProgress() override { EndLine(); }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void SetStatus(std::string_view text) override;
  void ShowMessage(std::string_view text, std::string_view title) override;
  // "Title: text (reason)".
  void ShowFailure(std::string_view text, std::string_view title, std::string_view reason) override;
  // A message line under "Feedback", shown whether or not it is a terminal.
  void ShowInterrupted(std::string_view text) override { ShowMessage(text, "Feedback"); }

  // Clears the progress line, so other output starts on a clean line.
  void EndLine();

 private:
  std::FILE* stream_;
  bool terminal_;
  bool shown_ = false;
};

}  // namespace tamsorix
