#pragma once
// The colour files as regions of their undo history: base palette 0 and
// base palettes 1..5 (a colour a unit), the lookup tables and the shade
// tables (a table a unit). The selections, the mixer colour and the RGB
// editor's values are in neither file and not part of a step.
//
// The palette file holds base palette 0 and the shade tables, the lookup
// file the lookup tables and base palettes 1..5: each file's regions as a
// mask, so the history tells which of the two changed.
#include <vector>

#include "palette/PaletteData.h"
#include "platform/EditHistory.h"

namespace tamsorix {

inline constexpr RegionMask PaletteFileRegions = 0b1001;  // base palette 0, shade tables
inline constexpr RegionMask LookupFileRegions = 0b0110;   // base palettes 1..5, lookup tables

inline std::vector<HistoryRegion> PaletteRegions(PaletteData& palette) {
  return {
      {palette.BasePalettes[0].data(), sizeof(PaletteColour), 256},
      {palette.BasePalettes[1].data(), sizeof(PaletteColour), (palette.BasePalettes.size() - 1) * 256},
      {palette.LookupTables.data(), sizeof(ColourTable), palette.LookupTables.size()},
      {palette.ShadeTables.data(), sizeof(ColourTable), palette.ShadeTables.size()},
  };
}

}  // namespace tamsorix
