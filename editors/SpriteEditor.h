#pragma once
// The "Sprte editor" dialog: every field of sprite CurrentSprite, the steps
// between sprites, and what the sprite is in the game. Like the wall and
// sector editor it keeps no copy: steps, "Sector Num" and OK store first;
// "Current Sprite", the two switches, "Update" and Cancel do not. What one
// opening stores is one step of the map's history.
#include <cstdint>

#include "editors/EditorFlags.h"
#include "map/MapDocument.h"
#include "platform/Dialog.h"
#include "platform/Help.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* EnableTcInfoText = "Enable Varkhal TC sprite information";
inline constexpr const char* DisableTcInfoText = "Disable Varkhal TC sprite information";
inline constexpr const char* DisableAutoUpdateText = "Disable auto update";
inline constexpr const char* EnableAutoUpdateText = "Enable auto update";

// Control id -> help context id, ended by (0, 0).
HelpTable SpriteEditorHelp();

// The text of the TC button, then the current sprite box, every field box and the flag
// boxes from sprite CurrentSprite (brought into the table by WrapSelection
// first when it lies outside it).
void ShowSpriteFields(Dialog& dialog, MapState& map, const EditorFlags& flags);

// Every field box into sprite CurrentSprite (x, y and z last), then its cstat
// rebuilt from the flag boxes and the orientation box (other bits become 0).
void StoreSpriteFields(const Dialog& dialog, MapState& map);

bool SpriteEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, EditorFlags& flags);

// Runs the dialog modally, owned by `owner` (the main window from the Edit menu).
std::intptr_t RunSpriteEditor(MapState& map, EditorFlags& flags, Host& host, WindowId owner);

}  // namespace tamsorix
