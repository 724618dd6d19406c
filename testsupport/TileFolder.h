#pragma once
// A folder of tiles for the tests of the dialogs that show them: one tile
// file holding tiles 0..39 of varied sizes (some empty, one with
// transparent pixels) and the colour files of DistinctColours, with the
// colour data and flags a TileContext shows them through.
#include <memory>
#include <string>

#include "art/ShownColours.h"
#include "art/TileColours.h"
#include "palette/PaletteData.h"
#include "platform/ProgramFlags.h"
#include "testsupport/ColourFileMaker.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix::test {

inline constexpr int FolderTileCount = 40;
inline constexpr int FolderTransparentTile = 2;

// Tile i of the folder's file: empty when i mod 9 is 4.
inline MadeTile FolderTile(int i) {
  if (i % 9 == 4) return {};
  const auto width = static_cast<std::int16_t>(4 + (i * 7) % 40);
  const auto height = static_cast<std::int16_t>(4 + (i * 11) % 30);
  std::string pixels =
      TilePattern(width, height, static_cast<std::uint32_t>(i) + 1, i == FolderTransparentTile ? 3 : 0);
  return {width, height, Picanm(i % 4, i % 4, i - 20, 20 - i, i % 16), pixels};
}

inline MadeTileFile FolderTileFile() {
  MadeTileFile f;
  for (int i = 0; i < FolderTileCount; ++i) f.tiles.push_back(FolderTile(i));
  return f;
}

struct TileFolder {
  TempDir dir;
  std::unique_ptr<PaletteData> palette = std::make_unique<PaletteData>();
  EditHistory history;
  LoadedFlags loaded;
  TileContext context{FolderSource(dir.path()), *palette, history, loaded};

  explicit TileFolder(bool tiles = true, bool colours = true) {
    if (tiles) dir.Write("TILES000.ART", MakeTileFileBytes(FolderTileFile()));
    if (colours) {
      const auto p = DistinctColours();
      dir.Write("PALETTE.DAT", PaletteFileText(*p));
      dir.Write("LOOKUP.DAT", LookupFileText(*p));
    }
  }

  // The colour a tile's pixel shows in, through the folder's palette.
  static TileRgba Shown(int tile, int x, int y) {
    const MadeTile t = FolderTile(tile);
    const auto index = static_cast<std::uint8_t>(t.pixels[static_cast<std::size_t>(x * t.height + y)]);
    return Palette0Colours(*DistinctColours())[index];
  }
};

}  // namespace tamsorix::test
