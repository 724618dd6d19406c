#pragma once
// A picture made into a tile of a loose tile file (tamsorix-cli art import).
#include <cstdint>
#include <string>
#include <vector>

#include "art/PngFile.h"
#include "art/TileColours.h"
#include "art/TileSet.h"
#include "platform/Result.h"

namespace tamsorix {

// The largest side a tile can have (a 16-bit size).
inline constexpr int MaxTileSide = 32767;

// The picture's pixels as tile pixels, column by column: each pixel the
// nearest of the colours 0..254 of `colours` (squared distance of the
// eight-bit values, the lower index on a tie), a pixel with alpha below 128
// index 255.
std::vector<std::uint8_t> PictureToTilePixels(const RgbaImage& picture, const TileColourMap& colours);

// The loose tile file of `tiles` that holds `tile`. Refused, with a message
// saying what to do, when no loose file holds it (also when only a group's
// entry does) and when two loose files do.
Result<TileFileInfo> LooseFileHolding(const TileSet& tiles, int tile);

// Makes `pixels` (width x height, column by column) tile `tile` of the loose
// tile file `path`, keeping its animation word and every other byte, and
// saves the file as every save is made: through a temporary file and a
// rename, the replaced file kept among the backups.
Result<void> ReplaceTileInFile(const std::string& path, int tile, int width, int height,
                               const std::vector<std::uint8_t>& pixels);

}  // namespace tamsorix
