#pragma once
// Undo and Redo of the Edit menu. They act on the history of the window
// shown: the colour files' in the palette window, the map's in the others.
// The menu's two items name the step each would take back or do again, and
// are greyed when there is none.
#include <string>

#include "app/Program.h"
#include "platform/EditHistory.h"
#include "platform/Host.h"

namespace tamsorix {

// The history Undo and Redo use in the window shown.
EditHistory& ShownHistory(Program& program);

// Take back the shown history's last step, or do again the last one taken
// back; nothing when there is none.
void UndoShown(Program& program, Host& host);
void RedoShown(Program& program, Host& host);

// "&Undo" or "&Undo NAME", "&Redo" or "&Redo NAME".
std::string UndoItemText(const EditHistory& history);
std::string RedoItemText(const EditHistory& history);

// The two items as the shown history has them.
void ShowUndoRedoItems(Program& program, Host& host);

}  // namespace tamsorix
