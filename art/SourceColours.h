#pragma once
// The colour files that go with a set of tiles: PALETTE.DAT and LOOKUP.DAT
// beside the tiles or in their group (any case; the loose file wins), read
// by the same decoders as Palette, Open, Default.
#include <string>

#include "art/TileSet.h"
#include "palette/PaletteData.h"
#include "palette/PaletteFiles.h"
#include "platform/Result.h"

namespace tamsorix {

// Where a colour file was found, for messages, with what it held.
template <class Info>
struct SourceColourFile {
  std::string name;
  Info info;
};

// Palette 0 and the shade tables from the source's palette file. Errors:
// CannotOpen (the message says where it was looked for) or the decoder's.
Result<SourceColourFile<PaletteFileInfo>> ReadSourcePalette(const TileSource& source, PaletteData& palette);
// The lookup tables and palettes 1..5 from the source's lookup file.
Result<SourceColourFile<LookupFileInfo>> ReadSourceLookup(const TileSource& source, PaletteData& palette);

// The rows of shade tables a palette file holds: its count word, as far as
// its table block goes.
int ShadeRows(const PaletteFileInfo& info);

}  // namespace tamsorix
