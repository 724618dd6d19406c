/*
 * Builds the byte images the textured view uploads, turning tile pixels stored column by column
 * into rows. Wall, floor and sky images hold palette indices, not colours; the colour table built
 * at the end supplies the RGBA for each index, shade row and swap. The functions share no state,
 * and an image with zero width and height means there was nothing to draw.
 */
#include "views/TileTextures.h"

#include "art/TileColours.h"
#include "views/TileMapping.h"

namespace tamsorix {
namespace {

std::uint8_t At(const std::vector<std::uint8_t>& pixels, int h, int x, int y) {
  // Columns are h bytes long, so with h = 64 the texel at x = 2, y = 5 is byte 133. Only the final
  // index is checked, so short pixel data reads as 0, but a y of h or more lands in the next
  // column.
  const std::size_t i = static_cast<std::size_t>(x) * static_cast<std::size_t>(h) + static_cast<std::size_t>(y);
  return i < pixels.size() ? pixels[i] : 0;
}

}  // namespace

TileImage WallFormImage(const std::vector<std::uint8_t>& pixels, int w, int h) {
  TileImage image;
  if (w <= 0 || h <= 0) return image;
  image.width = w;
  image.height = Pow2Above(h);
  image.texels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const int row = WallTileRow(y, h);
    for (int x = 0; x < w; ++x) image.texels[static_cast<std::size_t>(y) * w + x] = At(pixels, h, x, row);
  }
  return image;
}

TileImage PlaneFormImage(const std::vector<std::uint8_t>& pixels, int w, int h) {
  TileImage image;
  if (w <= 0 || h <= 0) return image;
  image.width = Pow2Below(w);
  image.height = Pow2Below(h);
  image.texels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Texel t = PlaneTileTexel(x, y, w, h);
      image.texels[static_cast<std::size_t>(y) * image.width + x] = At(pixels, h, t.x, t.y);
    }
  return image;
}

TileImage FormImage(const std::vector<std::uint8_t>& pixels, int w, int h, TileForm form) {
  return form == TileForm::Wall ? WallFormImage(pixels, w, h) : PlaneFormImage(pixels, w, h);
}

TileImage SkyStripImage(const TileSet& tiles, const SkyBatch& sky, int panelBits) {
  TileImage image;
  const TileInfo& base = tiles.Tile(sky.picnum);
  if (!base.HasPixels()) return image;
  const int panelWidth = Pow2Below(base.width), panels = 1 << panelBits;
  image.width = panelWidth * panels;
  image.height = Pow2Above(base.height);
  // The zero fill matters: panels skipped below keep index 0.
  image.texels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  for (int panel = 0; panel < panels; ++panel) {
    const int picnum = sky.picnum + sky.panels[static_cast<std::size_t>(panel)];
    const TileInfo& tile = tiles.Tile(picnum);
    if (!tile.HasPixels()) continue;
    Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(picnum);
    if (!pixels) continue;
    // A panel shorter than the strip repeats at its own rounded height: 48 rows round to 64, so
    // strip row 70 reads row 6.
    const int rows = Pow2Above(tile.height);
    for (int c = panel * panelWidth; c < (panel + 1) * panelWidth; ++c) {
      // Uses the strip-wide c, not the offset within the panel, so a tile 100 wide has 64-column
      // panels and panel 1 starts at its column 64 when xpanning is 0.
      const int column = Mod(c + sky.xpanning, tile.width);
      for (int y = 0; y < image.height; ++y)
        image.texels[static_cast<std::size_t>(y) * image.width + c] =
            At(*pixels, tile.height, column, WallTileRow(Mod(y, rows), tile.height));
    }
  }
  return image;
}

std::vector<std::uint8_t> ColourTableImage(const PaletteData& palette) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(256 * 4 * GameShadeRows * ColourTableSwaps));
  std::size_t at = 0;
  // This loop order fixes the layout: with 32 shade rows, swap 2 at row 5 is image row 69.
  for (int swap = 0; swap < ColourTableSwaps; ++swap)
    for (int row = 0; row < GameShadeRows; ++row) {
      TileColourMap colours = ShadedColours(palette, row, swap);
      // Index 255 is a colour here too (skies and one-way walls show it);
      // the surfaces that show through leave it out themselves.
      const std::uint8_t last = swap > 0 ? palette.LookupTables[static_cast<std::size_t>(swap - 1)][255] : 255;
      const PaletteColour& c255 = palette.BasePalettes[0][palette.ShadeTables[static_cast<std::size_t>(row)][last]];
      colours[255] = {EightBitIntensity(c255.red), EightBitIntensity(c255.green), EightBitIntensity(c255.blue), 255};
      for (const TileRgba& c : colours) {
        image[at++] = c.r;
        image[at++] = c.g;
        image[at++] = c.b;
        image[at++] = 255;
      }
    }
  return image;
}

}  // namespace tamsorix
