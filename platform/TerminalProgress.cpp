/*
 * Keeps at most one unfinished status line on the stream, with `shown_` telling whether one is
 * there, and clears it before anything else is written.
 */
#include "platform/TerminalProgress.h"

#include <unistd.h>

#include <string>

namespace tamsorix {
namespace {

// One line: breaks inside a text would leave part of it behind.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

TerminalProgress::TerminalProgress() : TerminalProgress(stderr, ::isatty(STDERR_FILENO) == 1) {}

void TerminalProgress::SetStatus(std::string_view text) {
  if (!terminal_) return;
  // Comes before the idle test, so the idle text does nothing but clear.
  EndLine();
  if (text == IdleStatusText) return;
  std::fputs(OneLine(text).c_str(), stream_);
  std::fflush(stream_);
  shown_ = true;
}

void TerminalProgress::ShowMessage(std::string_view text, std::string_view title) {
  EndLine();
  std::fprintf(stream_, "%s: %s\n", OneLine(title).c_str(), OneLine(text).c_str());
  std::fflush(stream_);
}

void TerminalProgress::ShowFailure(std::string_view text, std::string_view title, std::string_view reason) {
  if (reason.empty()) return ShowMessage(text, title);
  ShowMessage(std::string(text) + " (" + std::string(reason) + ")", title);
}

void TerminalProgress::EndLine() {
  if (!shown_) return;
  // Back to the first column, then erase to the line's end. Off a terminal `shown_` stays false,
  // so these codes never reach a file.
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

}  // namespace tamsorix
