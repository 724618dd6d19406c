#pragma once
// Colour data of our own, made by code: a palette of 16 colour ramps (its
// 256 colours all different), its shade and blend tables, 25 lookup tables
// that swap ramps, and five tinted alternative palettes. Enough to try the
// palette window on, and to colour the sample tiles.
#include "palette/PaletteData.h"

namespace tamsorix {

// Fills BasePalettes, LookupTables and ShadeTables (selections and names
// are left alone).
void MakeSamplePalette(PaletteData& palette);

// The entry among the first `count` of `palette` nearest to (red, green,
// blue) by squared distance, the lower index on a tie.
std::uint8_t NearestColour(const BasePalette& palette, int red, int green, int blue, int count = 256);

}  // namespace tamsorix
