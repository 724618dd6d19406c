#pragma once
// The game's colour data in memory: six base palettes (palette 0 from the
// palette file, 1..5 from the lookup file), 25 lookup tables (index t holds
// the lookup file's table number t + 1), 320 shade tables (the palette
// file's table block), the selections the palette window shows and the
// mixer colour.
#include <array>
#include <cstdint>

#include "platform/FileName.h"

namespace tamsorix {

inline constexpr int BasePaletteCount = 6;
inline constexpr int LookupTableCount = 25;
inline constexpr int ShadeTableCount = 320;

struct PaletteColour {
  std::uint8_t red, green, blue;  // six-bit intensities as the files hold them
  friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};
static_assert(sizeof(PaletteColour) == 3);

// A six-bit intensity as an eight-bit one: v x 255 / 63 rounded down, a
// value above 63 counting as 63. Every picture the tool writes uses this.
constexpr std::uint8_t EightBitIntensity(std::uint8_t six) {
  return static_cast<std::uint8_t>((six > 63 ? 63 : six) * 255 / 63);
}

using BasePalette = std::array<PaletteColour, 256>;
using ColourTable = std::array<std::uint8_t, 256>;

struct PaletteData {
  std::array<BasePalette, BasePaletteCount> BasePalettes{};
  std::array<ColourTable, LookupTableCount> LookupTables{};
  std::array<ColourTable, ShadeTableCount> ShadeTables{};
  std::int32_t CurrentBasePalette = 0;  // 0..5
  std::int32_t CurrentLookupTable = 0;  // 0..24
  std::int32_t CurrentShadeTable = 0;   // 0..319
  std::uint8_t ShowShadeTable = 0;      // 1: the lower grid shows the shade table
  std::array<std::uint8_t, 3> RgbValues{64, 64, 64};
  FileName PaletteFileName;
  FileName LookupFileName;
};
static_assert(sizeof(BasePalette) * BasePaletteCount == 4608);

}  // namespace tamsorix
