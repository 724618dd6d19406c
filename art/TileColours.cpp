/*
 * Turns palette indices into RGBA colours and colours back into indices. A map of 256 colours is
 * built first, from palette 0, from a shade with an optional palette swap, or as greys; ColourTile
 * then looks every pixel up in it while turning column storage into rows. NearestIndex goes the
 * other way and remembers its answers, so a picture with few colours costs few searches.
 */
#include "art/TileColours.h"

#include "art/ArtFormat.h"
#include "palette/SamplePalette.h"

namespace tamsorix {
namespace {

TileRgba Opaque(const PaletteColour& c) {
  return {EightBitIntensity(c.red), EightBitIntensity(c.green), EightBitIntensity(c.blue), 255};
}

}  // namespace

TileColourMap Palette0Colours(const PaletteData& palette) {
  TileColourMap map;
  for (std::size_t i = 0; i < 256; ++i) map[i] = Opaque(palette.BasePalettes[0][i]);
  // The loop gave this entry an opaque colour, so clearing it must come last; the empty value has
  // alpha 0.
  map[TransparentIndex] = {};
  return map;
}

TileColourMap ShadedColours(const PaletteData& palette, int shade, int pal) {
  TileColourMap map;
  const ColourTable& shadeTable = palette.ShadeTables[static_cast<std::size_t>(shade)];
  for (std::size_t i = 0; i < 256; ++i) {
    // Palette number 0 means no swap, so number 1 reads table 0. The swap comes before the shade:
    // the shade table is indexed by the swapped value.
    const std::uint8_t swapped =
        pal > 0 ? palette.LookupTables[static_cast<std::size_t>(pal - 1)][i] : static_cast<std::uint8_t>(i);
    map[i] = Opaque(palette.BasePalettes[0][shadeTable[swapped]]);
  }
  map[TransparentIndex] = {};
  return map;
}

TileColourMap GreyRamp() {
  TileColourMap map;
  for (std::size_t i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    map[i] = {v, v, v, 255};
  }
  map[TransparentIndex] = {};
  return map;
}

void ColourTile(const std::uint8_t* pixels, int width, int height, const TileColourMap& colours, std::uint8_t* rgba) {
  for (int x = 0; x < width; ++x) {
    // In a tile 2 wide and 3 high, pixel (1, 2) is read from 1 * 3 + 2 = 5 and written at byte 4 *
    // 1 + 2 * 8 = 20.
    const std::uint8_t* column = pixels + static_cast<std::size_t>(x) * static_cast<std::size_t>(height);
    std::uint8_t* out = rgba + 4 * static_cast<std::size_t>(x);
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y, out += stride) {
      const TileRgba& c = colours[column[y]];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
    }
  }
}

std::vector<std::uint8_t> ColourTile(const std::vector<std::uint8_t>& pixels, int width, int height,
                                     const TileColourMap& colours) {
  std::vector<std::uint8_t> rgba(4 * pixels.size());
  // The pointer form checks no sizes, so a non-empty `pixels` must hold width * height bytes.
  if (!pixels.empty()) ColourTile(pixels.data(), width, height, colours, rgba.data());
  return rgba;
}

NearestIndex::NearestIndex(const TileColourMap& colours) {
  for (std::size_t i = 0; i < 256; ++i) colours_[i] = {colours[i].r, colours[i].g, colours[i].b};
}

std::uint8_t NearestIndex::operator()(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint32_t key = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const std::uint8_t index = NearestColour(colours_, r, g, b, TransparentIndex);
  cache_.emplace(key, index);
  return index;
}

}  // namespace tamsorix
