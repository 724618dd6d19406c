#pragma once
// The questions at Exit and the close box before unsaved changes would be
// lost (New and Open ask about the map through MayReplaceMap).
#include "app/Program.h"
#include "platform/Host.h"

namespace tamsorix {

// "Save changes to FILE?" for each changed document (the map, the palette
// file, the lookup file): Yes saves it, No drops its changes, Cancel goes
// back with nothing closed (false). Once every question is answered, the
// documents' autosaves go.
bool AskBeforeExit(Program& program, Host& host);

}  // namespace tamsorix
