#pragma once
// The colour files as regions of their undo history: the base palettes
// (a colour a unit), the lookup tables and the shade tables (a table a
// unit). The selections, the mixer colour and the RGB editor's values are
// in neither file and not part of a step.
#include <vector>

#include "palette/PaletteData.h"
#include "platform/EditHistory.h"

namespace tamsorix {

inline std::vector<HistoryRegion> PaletteRegions(PaletteData& palette) {
  return {
      {palette.BasePalettes.data(), sizeof(PaletteColour), palette.BasePalettes.size() * 256},
      {palette.LookupTables.data(), sizeof(ColourTable), palette.LookupTables.size()},
      {palette.ShadeTables.data(), sizeof(ColourTable), palette.ShadeTables.size()},
  };
}

}  // namespace tamsorix
