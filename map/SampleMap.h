#pragma once
// A small map of our own, made by code: two rooms joined through a door
// sector, a third room off the second, a few sprites and the player start.
#include "map/MapDocument.h"

namespace tamsorix {

// Fills the header, counts and the first records of `map` (MapFileName is
// left alone). Every link is valid: point2 closes each loop, and the walls
// two sectors share point at each other.
void MakeSampleMap(MapDocument& map);

}  // namespace tamsorix
