#pragma once
// The menu commands whose dialogs and operations belong to other parts of
// the tool (the editors, the palette files and browsers, the group file
// manager, the patcher, the CON optimiser, the launcher).
#include "app/Program.h"
#include "art/ShownColours.h"
#include "platform/Host.h"

namespace tamsorix {

// The tiles the editors show: the current folder's (the group signature
// setting applies), in the colours of the palette editor's data.
TileContext CurrentFolderTiles(Program& program);

// Opens the dialog or runs the operation of `command`, owned by the main
// window. A command whose owner is not built in does nothing.
void RouteToOwner(Program& program, Host& host, int command);

}  // namespace tamsorix
