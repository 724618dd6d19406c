#pragma once
// The "Optimisation processor" dialog: replaces one picture number by
// another on the ceilings, floors, walls (and masked walls) and sprites
// ticked. "Replace" runs the replacement and leaves the dialog open for
// another; "Close", Enter, Escape and the close box end it. It keeps nothing
// between openings: the numbers start at "0" and the boxes unticked.
#include <cstdint>

#include "map/MapDocument.h"
#include "platform/Dialog.h"
#include "platform/EditHistory.h"
#include "platform/Help.h"
#include "platform/Host.h"

namespace tamsorix {

// Control id -> help context id, ended by (0, 0).
HelpTable OptimisationProcessorHelp();

// Reads the dialog's numbers (signed; 0 for a text that is not a whole
// number) and ticks, replaces, and shows the counts titled "Completed".
// With `history` (the map's), the replacement is a step of its own.
void ReplaceImageNumbers(Dialog& dialog, MapDocument& map, EditHistory* history = nullptr);

// The dialog procedure over `map` (and its history, when given).
bool OptimisationProcessorProc(Dialog& dialog, const DialogMessage& message, MapDocument& map, EditHistory* history);

// Runs the dialog modally, owned by `owner` (the main window from the Edit
// menu, the wall and sector editor from its "Replacement" button). With the
// map's `history`, each "Replace" is a step of it, between the steps of an
// editor that is open.
std::intptr_t RunOptimisationProcessor(MapDocument& map, Host& host, WindowId owner, EditHistory* history = nullptr);

}  // namespace tamsorix
