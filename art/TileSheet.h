#pragma once
// Tiles laid out as one picture: a grid of cells, each tile scaled to fit
// its cell with its number under it (tamsorix-cli art sheet), and the
// scaling rule the tile window shares.
#include <cstdint>
#include <vector>

#include "art/PngFile.h"
#include "art/TileColours.h"
#include "art/TileSet.h"
#include "platform/Result.h"

namespace tamsorix {

// The size a width x height tile is drawn at inside a box: scaled down to
// fit, or up by at most `maxScale`, its aspect kept (each side at least 1).
struct ScaledSize {
  int width = 0, height = 0;
};
ScaledSize FitTile(int width, int height, int boxWidth, int boxHeight, double maxScale);
// A tile's `width` x `height` palette indices (column by column) at `to`'s
// size, each pixel the nearest of the tile's, still column by column.
std::vector<std::uint8_t> NearestTile(const std::vector<std::uint8_t>& pixels, int width, int height, ScaledSize to);

struct SheetOptions {
  int from = 0;
  int to = TileCount - 1;
  int columns = 16;
  int cell = 64;  // the square each tile is fitted into (never scaled up)
};

// The strip under each cell that holds its number.
inline constexpr int SheetLabelHeight = 11;
inline constexpr std::array<std::uint8_t, 4> SheetBackground = {32, 32, 32, 255};
inline constexpr std::array<std::uint8_t, 4> SheetLabelColour = {224, 224, 224, 255};

// A picture of `width` x `height` pixels filled with `colour`.
RgbaImage FilledImage(int width, int height, const std::array<std::uint8_t, 4>& colour);

// Draws tile `number` (its record and its pixels, column by column; none
// for an empty tile) into `sheet`: fitted by FitTile with `maxScale` and
// centred in the `cell` x `cell` square whose top left corner is (left,
// top), its transparent pixels leaving the ground, and its number centred
// in the SheetLabelHeight strip under the square. The cell must lie inside
// the sheet.
void DrawTileCell(RgbaImage& sheet, int left, int top, int cell, int number, const TileInfo& t,
                  const std::vector<std::uint8_t>& pixels, const TileColourMap& colours, double maxScale);

// The tiles with pixels from `from` to `to`, in order.
std::vector<int> SheetTiles(const TileSet& tiles, int from, int to);

// The sheet of `numbers` (tiles with pixels): `columns` cells a row, each
// cell x (cell + SheetLabelHeight) pixels on an opaque dark ground, tiles
// centred in their square with their transparent pixels showing the
// ground. Fails when a tile's pixels cannot be read.
Result<RgbaImage> MakeTileSheet(const TileSet& tiles, const std::vector<int>& numbers, const TileColourMap& colours,
                                const SheetOptions& options);

}  // namespace tamsorix
