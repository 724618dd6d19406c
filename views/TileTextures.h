#pragma once
// The pictures the textured 3D view uploads: a tile's palette indices laid
// out as walls or floors read them, a sky's panels side by side, and the
// colour table that turns an index, a shade row and a palette swap into a
// colour. Rows are given from t = 0 (the tile's top row) up.
#include <cstdint>
#include <vector>

#include "art/TileSet.h"
#include "palette/PaletteData.h"
#include "views/TexturedScene.h"

namespace tamsorix {

struct TileImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> texels;  // width x height indices, row by row
};

// From a tile's w x h indices stored column by column: as walls read it (w
// wide, h rounded up to a power of two high, rows past the tile repeating
// its top rows) or as floors read it (both sides rounded down to powers of
// two, each texel where the game's addressing finds it).
TileImage WallFormImage(const std::vector<std::uint8_t>& pixels, int w, int h);
TileImage PlaneFormImage(const std::vector<std::uint8_t>& pixels, int w, int h);
TileImage FormImage(const std::vector<std::uint8_t>& pixels, int w, int h, TileForm form);

// A sky's panels in a row: 2^bits panels of the base tile's width rounded
// down to a power of two, as many rows as the base tile's height rounded up;
// strip column c shows, of tile picnum + the offset of panel c / W, column
// (c + xpanning) modulo that tile's width. Tiles without pixels show index
// 0.
TileImage SkyStripImage(const TileSet& tiles, const SkyBatch& sky, int panelBits = 3);

// The palette swaps a colour table holds: 0 (none) and the lookup tables
// 1..25; a larger number draws as 0.
inline constexpr int ColourTableSwaps = 26;
inline int ColourTableSwap(int pal) { return pal >= 0 && pal < ColourTableSwaps ? pal : 0; }

// 256 colours across and 32 shade rows for each swap down (swap 0's rows
// first): the RGBA colour of index i at row r of swap p is palette 0's
// colour of shade table r's entry for lookup table p's entry for i.
std::vector<std::uint8_t> ColourTableImage(const PaletteData& palette);

}  // namespace tamsorix
