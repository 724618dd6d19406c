/*
 * Draws tiles for dialogs, either one tile fitted to a box or a page of a numbered grid.
 * FitTileGrid works out the layout once, and the TileGrid methods then turn mouse positions and
 * keys into tile numbers and top rows by the same measures DrawGridPage draws with, so a click
 * lands on the tile seen there. Read failures come back as text beside the picture.
 */
#include "art/TilePictures.h"

#include <algorithm>

#include "art/TileSheet.h"

namespace tamsorix {
namespace {

// A frame two pixels wide just inside the `width` x `height` box at (left, top).
void DrawFrame(RgbaImage& image, int left, int top, int width, int height, const std::array<std::uint8_t, 4>& colour) {
  // Nothing is clipped here: the whole box must lie inside the image.
  auto put = [&](int x, int y) {
    std::copy(colour.begin(), colour.end(),
              image.pixels.begin() +
                  static_cast<std::ptrdiff_t>(4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                                   static_cast<std::size_t>(x))));
  };
  for (int d = 0; d < 2; ++d) {
    for (int x = left; x < left + width; ++x) {
      put(x, top + d);
      put(x, top + height - 1 - d);
    }
    for (int y = top; y < top + height; ++y) {
      put(left + d, y);
      put(left + width - 1 - d, y);
    }
  }
}

}  // namespace

RgbaImage TilePicture(const TileSet& tiles, int number, const TileColourMap& colours, PixelSize box,
                      std::string* problem) {
  const TileInfo& t = tiles.Tile(number);
  // An empty result for these cases leaves `problem` untouched, so a caller can tell them from a
  // failed read.
  if (!t.HasPixels() || box.width < 1 || box.height < 1) return {};
  Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(number);
  if (!pixels) {
    if (problem) *problem = pixels.error().message;
    return {};
  }
  const ScaledSize size = FitTile(t.width, t.height, box.width, box.height, DialogTileMaxScale);
  // The indices are scaled before they are coloured, so no blended colours arise and transparent
  // pixels stay exactly transparent.
  return RgbaImage{size.width, size.height,
                   ColourTile(NearestTile(*pixels, t.width, t.height, size), size.width, size.height, colours)};
}

int TileGrid::CellHeight() const { return cell + SheetLabelHeight; }

int TileGrid::TileAt(int x, int y, int topRow) const {
  x -= left;
  // Negative values must go before the division, which rounds toward zero and would put x = -1 in
  // column 0.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  // With 5 columns and top row 2, a click in the page's second row and fourth column gives (2 + 1)
  // * 5 + 3 = 18.
  const int tile = (topRow + y / CellHeight()) * columns + x / cell;
  return tile < count ? tile : -1;
}

int TileGrid::TopRowShowing(int tile, int topRow) const {
  const int row = std::clamp(tile, 0, count - 1) / columns;
  if (row < topRow) return row;
  // The page scrolls just far enough to make the tile's row its last: with 4 rows to a page, row 8
  // gives top row 5.
  if (row >= topRow + pageRows) return std::min(row - pageRows + 1, LastTopRow());
  return std::clamp(topRow, 0, LastTopRow());
}

int TileGrid::Moved(int tile, DialogKey key) const {
  const int page = columns * pageRows;
  int to = tile;
  switch (key) {
    case DialogKey::Left: to = tile - 1; break;
    case DialogKey::Right: to = tile + 1; break;
    // Up and Down stay put when the row move would leave the grid, while the page keys run to the
    // end. With 23 tiles in 10 columns, Down from 15 stays at 15, but a page down ends at 22.
    case DialogKey::Up:
      if (tile - columns >= 0) to = tile - columns;
      break;
    case DialogKey::Down:
      if (tile + columns < count) to = tile + columns;
      break;
    case DialogKey::PageUp: to = tile - page; break;
    case DialogKey::PageDown: to = tile + page; break;
    case DialogKey::Home: to = 0; break;
    case DialogKey::End: to = count - 1; break;
    case DialogKey::None: break;
  }
  return std::clamp(to, 0, count - 1);
}

TileGrid FitTileGrid(PixelSize area, int cell, int count) {
  // The order matters: CellHeight needs `cell`, and the area needs the columns and rows. An area
  // 330 wide with 64-pixel cells gives 5 columns and a left margin of 5.
  TileGrid grid;
  grid.count = std::max(1, count);
  grid.cell = std::max(1, cell);
  grid.columns = std::max(1, area.width / grid.cell);
  grid.pageRows = std::max(1, area.height / grid.CellHeight());
  grid.area = {std::max(area.width, grid.Width()), std::max(area.height, grid.Height())};
  grid.left = (grid.area.width - grid.Width()) / 2;
  return grid;
}

GridPage DrawGridPage(const TileSet& tiles, const TileColourMap& colours, const TileGrid& grid, int topRow,
                      int selected) {
  GridPage page;
  page.image = FilledImage(grid.area.width, grid.area.height, SheetBackground);
  const std::vector<std::uint8_t> none;
  for (int row = 0; row < grid.pageRows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      const int n = (topRow + row) * grid.columns + column;
      // This ends the current row; any later row stops at its first column.
      if (n >= grid.count) break;
      const int left = grid.left + column * grid.cell, top = row * grid.CellHeight();
      Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(n);
      if (!pixels && page.problem.empty()) page.problem = pixels.error().message;
      DrawTileCell(page.image, left, top, grid.cell, n, tiles.Tile(n), pixels ? *pixels : none, colours,
                   DialogTileMaxScale);
      // The frame goes on after the tile, or the tile would cover it.
      if (n == selected) DrawFrame(page.image, left, top, grid.cell, grid.CellHeight(), GridSelectionColour);
    }
  return page;
}

}  // namespace tamsorix
