#pragma once
// The answer of a dialog with context help to its help and context-menu
// requests: the help viewer gets the dialog's help table and the control.
#include "platform/Dialog.h"
#include "platform/Help.h"

namespace tamsorix {

// Hands a Help request (F1, the caption's help button) or a ContextMenu
// request (a right click) to the help viewer with `table`; true when
// `message` was one of them.
inline bool AnswerHelpRequest(Dialog& dialog, const DialogMessage& message, HelpTable table) {
  switch (message.kind) {
    case DialogMessageKind::Help:
      dialog.host().WinHelp(dialog.Window(), HelpFileName, HelpCommand::WmHelp, table, message.id);
      return true;
    case DialogMessageKind::ContextMenu:
      dialog.host().WinHelp(dialog.Window(), HelpFileName, HelpCommand::ContextMenu, table, message.id);
      return true;
    default: return false;
  }
}

}  // namespace tamsorix
