#pragma once
// The tile window in the program: switching to it (its tiles opened from
// the current folder, the colour files loaded quietly when none are, as
// the editors' tile pictures load them), its frame in the colours of
// palette 0 (a grey ramp while there is no palette) and its input.
#include "app/Program.h"
#include "app/WindowMessage.h"
#include "gl/Gl.h"
#include "platform/Host.h"

namespace tamsorix {

// Window, Switch to Tiles Window: with no tile file in the current folder
// or its group it says so ("No tiles found in ...") and the window stays as
// it is; refused files are said in one message and the others show.
void SwitchToTileWindow(Program& program, Host& host);

void DrawTileWindowFrame(Program& program, Gl& gl);

// The window's input while it shows the tiles; false when the message is
// not the tile window's (another window is shown, or a key it does not use).
bool TileWindowMessage(Program& program, Host& host, const WindowMessage& message);

}  // namespace tamsorix
