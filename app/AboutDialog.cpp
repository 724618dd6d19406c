/*
 * Runs the About box modally over the main window; the id passed to EndDialog tells the caller
 * which button closed it.
 */
#include "app/AboutDialog.h"

#include "resources/AboutTemplate.h"

namespace tamsorix {

bool AboutDialogProc(Dialog& dialog, const DialogMessage& message) {
  if (message.kind == DialogMessageKind::Command && (message.id == IdOk || message.id == IdCancel))
    dialog.EndDialog(message.id);
  return false;
}

std::intptr_t ShowAboutDialog(Host& host) {
  return host.RunModal(AboutDialogTemplate(), AboutDialogProc, MainWindowId);
}

}  // namespace tamsorix
