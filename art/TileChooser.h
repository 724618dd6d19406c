#pragma once
// The tile chooser: a modal dialog (template 14) showing the tiles of a set
// as a grid of 64-pixel cells, each tile scaled down to fit (never up
// beyond twice its size) with its number under it, on a given tile.
//
// A click selects a tile; the arrows, Page Up, Page Down, Home and End move
// the selection; the wheel and the scroll bar scroll; typing a number in
// the Tile box selects that tile. Return, OK or a double click on a tile
// choose it; Escape, Cancel or the close box leave without a choice.
#include <optional>

#include "art/ShownColours.h"
#include "art/TileSet.h"
#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr int ChooserCell = 64;

// The tiles the grid runs over: 0 up to the last one any of the set's files holds.
int ChooserTileCount(const TileSet& tiles);

// Shows the chooser on tile `start` (kept inside the grid); the chosen tile,
// or nothing when the user left without one.
std::optional<int> RunTileChooser(const TileSet& tiles, const ShownColours& colours, int start, Host& host,
                                  WindowId owner);

// What an editor's picture box does on a double click or Ctrl+T: opens the
// tiles of `context` and runs the chooser on the box's number; the chosen
// number goes into the box as though typed there (the editor stores it as
// it stores any typed value). With no tile file found, a message says so;
// with no usable one, the message gives each file's reason. The box stays
// as it was unless a tile was chosen. True when a number was put there.
bool ChooseTileForBox(Dialog& dialog, int box, const TileContext& context);

// Whether `message` asks the edit box it names for its chooser.
inline bool AsksForChooser(const DialogMessage& message) {
  return message.kind == DialogMessageKind::Command &&
         (message.notification == EnDblClk || message.notification == EnChooserKey);
}

}  // namespace tamsorix
