/*
 * Answers message boxes without a user: the text goes to standard error, and the reply comes from
 * the answer fixed at construction.
 */
#include "platform/ConsoleHost.h"

#include <string>

namespace tamsorix {

MbAnswer ConsoleHost::ShowMessageBox(WindowId, std::string_view text, std::string_view title, MbButtons buttons,
                                     MbIcon) {
  ++messagesShown_;
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  // A string_view need not end in a null, so the title is printed by its length.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(title.size()), title.data(), line.c_str());
  switch (buttons) {
    case MbButtons::Ok: return MbAnswer::Ok;
    // Any fixed answer other than Yes becomes No here.
    case MbButtons::YesNo: return questionAnswer_ == MbAnswer::Yes ? MbAnswer::Yes : MbAnswer::No;
    default: return questionAnswer_;
  }
}

std::intptr_t ConsoleHost::ShowModalDialog(const DialogTemplate& dialog, DialogProc, WindowId) {
  std::fprintf(stderr, "%s: dialogs are not available from the command line\n", dialog.title.c_str());
  return -1;
}

}  // namespace tamsorix
