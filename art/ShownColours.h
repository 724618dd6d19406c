#pragma once
// The colours tiles are shown in on the screen (the tile chooser, the
// sprite editor's picture): palette 0 of the colour data the palette
// editor holds, so that a palette edit shows on the tiles at once.
//
// Before any colour file has been loaded, the colour files are loaded as
// Palette, Open, Default loads them (palette.dat and lookup.dat) but
// silently: from the source's folder, else from its group, and with no
// message box when they are missing. What was read counts as loaded, as if
// it had been opened (named as the loose file beside the tiles, else by
// the default name in their folder), and begins a new colour history. Colours edited in
// the palette window before any file was loaded are shown as they are, not
// replaced. With no palette anywhere the tiles show in a grey ramp, and the
// note says so.
#include <string>

#include "art/TileColours.h"
#include "art/TileSet.h"
#include "palette/PaletteData.h"
#include "platform/EditHistory.h"
#include "platform/ProgramFlags.h"

namespace tamsorix {

// Where the tiles a dialog shows come from, and the colour data (the
// palette editor's) they are shown in.
struct TileContext {
  TileSource source;
  PaletteData& palette;
  EditHistory& history;  // the colour files' history
  LoadedFlags& loaded;
};

struct ShownColours {
  TileColourMap colours{};
  bool paletteFound = false;
  std::string note;  // when no palette was found: one line saying so and why
};

ShownColours ColoursToShow(const TileContext& context);

// The texts users see about tiles.
inline constexpr const char* TilesTitle = "Tiles";
// "No tiles found in FOLDER (TILES000.ART ... or DUKE3D.GRP)." for the
// source's folder (the current one by its full path).
std::string NoTilesFoundText(const TileSource& source);
// "Tile N  WxH", or "Tile N  empty" (texts for dialogs, in plain ASCII as
// every code page holds it).
std::string TileSizeText(int number, const TileInfo& tile);
// TileSizeText, then for a tile with pixels "  offset X, Y  KIND FRAMES
// frames, speed S".
std::string DescribeTile(int number, const TileInfo& tile);

}  // namespace tamsorix
