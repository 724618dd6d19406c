#pragma once
// A small map of our own, made by code: two rooms joined through a door
// sector, a third room off the second, a few sprites and the player start.
#include "map/MapDocument.h"

namespace tamsorix {

// Fills the header, counts and the first records of `map` (MapFileName is
// left alone). Every link is valid: point2 closes each loop, and the walls
// two sectors share point at each other.
void MakeSampleMap(MapDocument& map);

// A map that fills every table: 1024 square sectors in a 32 x 32 grid, each
// with 8 walls (two along each side, neighbours joined both ways), 4 sprites
// in each sector and the player start in sector 0. For tests and
// benchmarks that need a map of a real map's size.
void MakeFullMap(MapDocument& map);

}  // namespace tamsorix
