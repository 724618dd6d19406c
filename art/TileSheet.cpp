#include "art/TileSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/PixelFont.h"

namespace tamsorix {

ScaledSize FitTile(int width, int height, int boxWidth, int boxHeight, double maxScale) {
  if (width <= 0 || height <= 0) return {};
  const double scale =
      std::min({maxScale, static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

std::vector<int> SheetTiles(const TileSet& tiles, int from, int to) {
  std::vector<int> numbers;
  for (int n = std::max(0, from); n <= std::min(to, TileCount - 1); ++n)
    if (tiles.Tile(n).HasPixels()) numbers.push_back(n);
  return numbers;
}

Result<RgbaImage> MakeTileSheet(const TileSet& tiles, const std::vector<int>& numbers, const TileColourMap& colours,
                                const SheetOptions& options) {
  const int cell = options.cell, cellHeight = cell + SheetLabelHeight;
  const int count = static_cast<int>(numbers.size());
  const int columns = std::max(1, std::min(options.columns, std::max(count, 1)));
  const int rows = (count + columns - 1) / columns;
  RgbaImage sheet;
  sheet.width = columns * cell;
  sheet.height = std::max(1, rows) * cellHeight;
  sheet.pixels.resize(4 * static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height));
  for (std::size_t i = 0; i < sheet.pixels.size(); i += 4)
    std::copy(SheetBackground.begin(), SheetBackground.end(), sheet.pixels.begin() + static_cast<std::ptrdiff_t>(i));

  std::vector<int> columnOf;
  for (int k = 0; k < count; ++k) {
    const int n = numbers[static_cast<std::size_t>(k)];
    const TileInfo& t = tiles.Tile(n);
    Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(n);
    if (!pixels) return pixels.error();
    const int left = (k % columns) * cell, top = (k / columns) * cellHeight;
    const ScaledSize size = FitTile(t.width, t.height, cell, cell, 1.0);
    const int x0 = left + (cell - size.width) / 2, y0 = top + (cell - size.height) / 2;
    // Nearest texel: each drawn column and row picks its source once.
    columnOf.resize(static_cast<std::size_t>(size.width));
    for (int x = 0; x < size.width; ++x)
      columnOf[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * t.width / size.width);
    for (int y = 0; y < size.height; ++y) {
      const int sy = static_cast<int>(static_cast<std::int64_t>(y) * t.height / size.height);
      std::uint8_t* out =
          sheet.pixels.data() +
          4 * (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(sheet.width) + static_cast<std::size_t>(x0));
      for (int x = 0; x < size.width; ++x, out += 4) {
        const std::uint8_t index = (*pixels)[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)]) *
                                                 static_cast<std::size_t>(t.height) +
                                             static_cast<std::size_t>(sy)];
        const TileRgba& c = colours[index];
        if (c.a == 0) continue;
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = 255;
      }
    }
    const std::string label = std::to_string(n);
    DrawText(sheet.pixels.data(), sheet.width, sheet.height, left + (cell - TextWidth(label)) / 2, top + cell + 2,
             label, SheetLabelColour);
  }
  return sheet;
}

}  // namespace tamsorix
