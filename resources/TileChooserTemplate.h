#pragma once
// Dialog template 14, "Choose a tile": the tiles as a grid with its scroll
// bar, the number of the selected tile, a line that describes it, and a
// note (no palette found, tile files refused).
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int TileChooserTemplateId = 14;

enum TileChooserControl : int {
  TcGrid = 101,    // a picture of one page of the grid
  TcScroll = 102,  // its scroll bar, by rows
  TcNumberLabel = 103,
  TcNumber = 104,  // the selected tile's number; typing one selects it
  TcInfo = 105,    // what the selected tile is
  TcNote = 106,
};

const DialogTemplate& TileChooserTemplate();

}  // namespace tamsorix
