#pragma once
// What the tamsorix-cli commands that read tiles share: the group signature
// of the settings, the refused tile files said, and the colours that go
// with the tiles.
#include <optional>
#include <string>

#include "art/TileSet.h"
#include "palette/PaletteData.h"
#include "palette/PaletteFiles.h"

namespace tamsorix::cli {

// The group signature the settings file sets (its problems said).
std::string SignatureSetting();

// Says every refused file; the set stays usable without them.
void SayProblems(const TileSet& tiles);

// "no tile files in WHERE (...)": where the tiles were looked for.
std::string NoTilesText(const TileSource& source);

// The colours of palette 0: --palette FILE, else the source's palette file.
// Fails with the message said.
std::optional<PaletteFileInfo> LoadPalette(const TileSource& source, const std::optional<std::string>& file,
                                           PaletteData& palette);

// The lookup tables: --lookup FILE, else the source's lookup file. Fails
// with the message said.
bool LoadLookup(const TileSource& source, const std::optional<std::string>& file, PaletteData& palette);

}  // namespace tamsorix::cli
