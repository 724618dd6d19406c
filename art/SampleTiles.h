#pragma once
// Tiles of our own drawing for the sample folder (tamsorix-cli sample): one
// for every picture the sample map uses, drawn after what it is there (a
// floor, a ceiling, a wall, a sprite with transparent pixels), and a small
// animation, in the colours of the sample palette.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "map/MapDocument.h"
#include "palette/PaletteData.h"

namespace tamsorix {

// The first of the animation's four frames: a light that turns around its
// colour ramp (forward, 3 frames after the first).
inline constexpr int SampleAnimationTile = 200;
inline constexpr int SampleAnimationFrames = 3;

// What a picture is used as, which decides its drawing.
enum class SamplePictureUse { Floor, Ceiling, Wall, Sprite };

// The pictures `map` uses with what each is first used as: sector floors,
// ceilings, walls (masked and one-way walls' overpicnum too) and sprites.
std::vector<std::pair<int, SamplePictureUse>> PicturesOfMap(const MapDocument& map);

struct SampleTileFile {
  std::string name;  // TILESnnn.ART
  std::vector<std::uint8_t> bytes;
};

// The tile files: each of the pictures of `map` and the animation, in files
// of 256 tile numbers each (TILES000.ART holds 0..255, TILES001.ART
// 256..511, ...), every file up to the last one that holds a tile written,
// so the numbers run without a gap.
std::vector<SampleTileFile> MakeSampleTiles(const MapDocument& map, const PaletteData& palette);

}  // namespace tamsorix
