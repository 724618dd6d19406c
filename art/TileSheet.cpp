/*
 * Scales palette tiles stored column by column and composes them into an RGBA picture stored row
 * by row. MakeTileSheet sizes the grid from the number of tiles, fills the ground, then reads each
 * tile's pixels and passes them to DrawTileCell, which takes the drawn size from FitTile and
 * writes texels and number straight into the picture. NearestTile does the same sampling on bare
 * indices, for callers that colour them afterwards. Nothing is kept between calls.
 */
#include "art/TileSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/PixelFont.h"

namespace tamsorix {

// Takes the smallest of the three scales and cuts the sides to whole pixels: a 128 x 64 tile in a
// 64 x 64 box gets 0.5 and becomes 64 x 32. A 300 x 2 tile would come out 0 high there, so it is
// raised to 1. A tile without area gives 0 x 0.
ScaledSize FitTile(int width, int height, int boxWidth, int boxHeight, double maxScale) {
  if (width <= 0 || height <= 0) return {};
  const double scale =
      std::min({maxScale, static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

std::vector<int> SheetTiles(const TileSet& tiles, int from, int to) {
  std::vector<int> numbers;
  // The range is cut to the set's numbers; when `from` lies past `to` the list is empty.
  for (int n = std::max(0, from); n <= std::min(to, TileCount - 1); ++n)
    if (tiles.Tile(n).HasPixels()) numbers.push_back(n);
  return numbers;
}

RgbaImage FilledImage(int width, int height, const std::array<std::uint8_t, 4>& colour) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    std::copy(colour.begin(), colour.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
  return image;
}

std::vector<std::uint8_t> NearestTile(const std::vector<std::uint8_t>& pixels, int width, int height, ScaledSize to) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height));
  for (int x = 0; x < to.width; ++x) {
    // The product is taken in 64 bits before dividing, and x < to.width keeps the result below
    // width: 4 columns brought to 2 pick columns 0 and 2.
    const auto sx = static_cast<std::size_t>(static_cast<std::int64_t>(x) * width / to.width);
    for (int y = 0; y < to.height; ++y) {
      const auto sy = static_cast<std::size_t>(static_cast<std::int64_t>(y) * height / to.height);
      out[static_cast<std::size_t>(x) * static_cast<std::size_t>(to.height) + static_cast<std::size_t>(y)] =
          pixels[sx * static_cast<std::size_t>(height) + sy];
    }
  }
  return out;
}

void DrawTileCell(RgbaImage& sheet, int left, int top, int cell, int number, const TileInfo& t,
                  const std::vector<std::uint8_t>& pixels, const TileColourMap& colours, double maxScale) {
  // Without pixels the size is 0 x 0, so both loops are skipped and just the number is drawn.
  const ScaledSize size = pixels.empty() ? ScaledSize{} : FitTile(t.width, t.height, cell, cell, maxScale);
  const int x0 = left + (cell - size.width) / 2, y0 = top + (cell - size.height) / 2;
  // Nearest texel: each drawn column and row picks its source once.
  std::vector<int> columnOf(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x)
    columnOf[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * t.width / size.width);
  for (int y = 0; y < size.height; ++y) {
    const int sy = static_cast<int>(static_cast<std::int64_t>(y) * t.height / size.height);
    std::uint8_t* out =
        sheet.pixels.data() +
        4 * (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(sheet.width) + static_cast<std::size_t>(x0));
    // `out` advances in the loop header, so skipping a transparent texel still moves on to the
    // next pixel.
    for (int x = 0; x < size.width; ++x, out += 4) {
      const std::uint8_t index =
          pixels[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)]) * static_cast<std::size_t>(t.height) +
                 static_cast<std::size_t>(sy)];
      const TileRgba& c = colours[index];
      if (c.a == 0) continue;
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
  const std::string label = std::to_string(number);
  DrawText(sheet.pixels.data(), sheet.width, sheet.height, left + (cell - TextWidth(label)) / 2, top + cell + 2, label,
           SheetLabelColour);
}

Result<RgbaImage> MakeTileSheet(const TileSet& tiles, const std::vector<int>& numbers, const TileColourMap& colours,
                                const SheetOptions& options) {
  const int cell = options.cell, cellHeight = cell + SheetLabelHeight;
  const int count = static_cast<int>(numbers.size());
  // 20 tiles at 16 columns give 2 rows, while 5 tiles narrow the sheet to 5 columns. No tiles
  // still give one blank cell.
  const int columns = std::max(1, std::min(options.columns, std::max(count, 1)));
  const int rows = (count + columns - 1) / columns;
  RgbaImage sheet = FilledImage(columns * cell, std::max(1, rows) * cellHeight, SheetBackground);
  for (int k = 0; k < count; ++k) {
    const int n = numbers[static_cast<std::size_t>(k)];
    Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(n);
    if (!pixels) return pixels.error();
    DrawTileCell(sheet, (k % columns) * cell, (k / columns) * cellHeight, cell, n, tiles.Tile(n), *pixels, colours,
                 1.0);
  }
  return sheet;
}

}  // namespace tamsorix
