#pragma once
// A tile's palette indices as colours.
//
// A TileColourMap gives each of the 256 indices an eight-bit RGBA colour;
// index 255 is fully transparent in every map. Six-bit palette values widen
// as EightBitIntensity does (palette/PaletteData.h), so every picture the
// tool writes agrees.
//
// - Palette0Colours: index -> palette 0 of the colour data (what the tile
//   window shows, and what export writes by default).
// - ShadedColours: index -> the lookup table of palette number `pal` (when
//   above 0) -> the shade table of `shade` -> palette 0: a tile as the game
//   draws it with a shade and a palette swap.
// - GreyRamp: index i -> grey i, for when no palette is found anywhere.
//
//   TileColourMap map = Palette0Colours(program.palette);
//   ColourTile(pixels.data(), t.width, t.height, map, rgba.data());  // rows from the top
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "palette/PaletteData.h"

namespace tamsorix {

struct TileRgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const TileRgba&, const TileRgba&) = default;
};
using TileColourMap = std::array<TileRgba, 256>;

TileColourMap Palette0Colours(const PaletteData& palette);
// `shade` must be a row of the shade tables (0..ShadeTableCount - 1) and
// `pal` 0..LookupTableCount; the caller checks both.
TileColourMap ShadedColours(const PaletteData& palette, int shade, int pal);
TileColourMap GreyRamp();

// The colours of a tile whose `pixels` are stored column by column, written
// as `width` x `height` RGBA pixels row by row from the top (4 bytes each).
void ColourTile(const std::uint8_t* pixels, int width, int height, const TileColourMap& colours, std::uint8_t* rgba);
std::vector<std::uint8_t> ColourTile(const std::vector<std::uint8_t>& pixels, int width, int height,
                                     const TileColourMap& colours);

// The index 0..254 whose eight-bit colour is nearest to (r, g, b) by
// squared distance, the lower index on a tie (how a picture becomes tile
// pixels).
class NearestIndex {
 public:
  explicit NearestIndex(const TileColourMap& colours);
  std::uint8_t operator()(std::uint8_t r, std::uint8_t g, std::uint8_t b);

 private:
  BasePalette colours_{};                                  // eight-bit values
  std::unordered_map<std::uint32_t, std::uint8_t> cache_;  // by 24-bit colour
};

}  // namespace tamsorix
