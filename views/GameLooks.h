#pragma once
// What the game itself sets up for drawing a level, beyond the engine's
// rules: which tiles make up each sky, how a sprite's shade is replaced by
// its sector's, and which sprites a level never shows.
#include <array>
#include <cstdint>

#include "map/MapDocument.h"

namespace tamsorix {

// The tile offsets of a sky's 8 panels for a sky of tile `picnum`: the
// moon sky, the orbit sky and the city sky have tables of their own, every
// other sky repeats its one tile.
std::array<int, 8> SkyPanelOffsets(int picnum);
// The level sets one table for all skies: the one of the last sector
// (highest number) whose ceiling is a sky, all zeros when none is.
std::array<int, 8> SkyPanelOffsetsOfMap(const MapDocument& map);

// The shade a sprite is drawn with: most take their sector's floor shade
// (its ceiling shade under a sky); wall sprites, enemies, players and the
// neon signs keep their own; bullet holes, cracks and blood splats show at
// 16 (blood of palette 6 at -127).
int SpriteDrawShade(const SpriteRecord& sprite, const SectorRecord& sector);

// Whether a level in play shows the sprite at all: not the invisible ones,
// not those of repeat 0, and not the effect and marker sprites (tiles 1 to
// 10) that the game hides when the level starts.
bool SpriteShowsInGame(const SpriteRecord& sprite);

}  // namespace tamsorix
