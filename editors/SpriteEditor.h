#pragma once
// The "Sprte editor" dialog: every field of sprite CurrentSprite, the steps
// between sprites, what the sprite is in the game and the sprite's tile.
// Like the wall and sector editor it keeps no copy: steps, "Sector Num" and
// OK store first; "Current Sprite", the two switches, "Update" and Cancel do
// not. What one opening stores is one step of the map's history. A double
// click or Ctrl+T in the Image box opens the tile chooser.
#include <cstdint>

#include "art/ShownColours.h"
#include "art/TileSet.h"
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

// Where the picture of the sprite's tile comes from: the tiles of `context`,
// opened (their headers) when the editor opens.
struct SpriteTiles {
  const TileContext& context;
  TileSet tiles;
};

// Tile `number` in the picture beside the information, fitted to it, with
// a line under it: its number and size, and whether a palette was found.
void ShowSpriteTile(Dialog& dialog, int number, const SpriteTiles& tiles);

bool SpriteEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, EditorFlags& flags,
                      const SpriteTiles& tiles);

// Runs the dialog modally, owned by `owner` (the main window from the Edit menu).
std::intptr_t RunSpriteEditor(MapState& map, EditorFlags& flags, const TileContext& tiles, Host& host, WindowId owner);

}  // namespace tamsorix
