#pragma once
// Tiles as pictures for dialogs: one tile fitted to a box (the sprite
// editor), and pages of a grid of tiles (the tile chooser). Tiles are
// scaled down to fit and never up beyond twice their size.
#include <string>

#include "art/PngFile.h"
#include "art/TileColours.h"
#include "art/TileSet.h"
#include "platform/Dialog.h"

namespace tamsorix {

inline constexpr double DialogTileMaxScale = 2.0;

// Tile `number` fitted to `box`, its own size at most doubled, its
// transparent pixels fully transparent. Empty for a tile without pixels,
// or (with the reason in `problem`) one whose pixels cannot be read.
RgbaImage TilePicture(const TileSet& tiles, int number, const TileColourMap& colours, PixelSize box,
                      std::string* problem = nullptr);

// Tile numbers 0..count - 1 in rows of `columns` square cells of `cell`
// pixels, each with the strip for its number under it, shown a page of
// `pageRows` rows at a time from a top row in a picture of `area` pixels,
// the cells `left` pixels from its left edge.
struct TileGrid {
  int count = 1;
  int cell = 64;
  int columns = 1;
  int pageRows = 1;
  int left = 0;
  PixelSize area{64, 64};

  int CellHeight() const;
  int Rows() const { return (count + columns - 1) / columns; }
  int LastTopRow() const { return Rows() > pageRows ? Rows() - pageRows : 0; }
  int Width() const { return columns * cell; }
  int Height() const { return pageRows * CellHeight(); }
  // The tile at (x, y) of the picture of the page that starts at `topRow`; -1 for none.
  int TileAt(int x, int y, int topRow) const;
  // The top row nearest to `topRow` whose page shows `tile`.
  int TopRowShowing(int tile, int topRow) const;
  // Where a key moves the selection from `tile`: the arrows by one cell
  // (up and down by a row, not past the first or last), Page Up and Page
  // Down by a page, Home and End to the first and last tile.
  int Moved(int tile, DialogKey key) const;
};

// The grid of `count` tiles with as many `cell`-pixel columns and rows as
// fit `area` (at least one of each), centred from left to right.
TileGrid FitTileGrid(PixelSize area, int cell, int count);

inline constexpr std::array<std::uint8_t, 4> GridSelectionColour = {255, 208, 64, 255};

// The page of `grid` from `topRow`: a picture of the grid's area (at least
// its cells) on the sheet's dark ground, each tile fitted to its cell with
// its number, the cell of `selected` framed. A tile whose pixels cannot be read stays an empty
// cell; the first such reason is `problem`.
struct GridPage {
  RgbaImage image;
  std::string problem;
};
GridPage DrawGridPage(const TileSet& tiles, const TileColourMap& colours, const TileGrid& grid, int topRow,
                      int selected);

}  // namespace tamsorix
