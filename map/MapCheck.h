#pragma once
// A check of a map's links: the indices between records that the game and
// the editor follow (wallptr, wallnum, point2, nextwall, nextsector,
// sectnum, cursectnum). Each problem is one line of text.
#include <string>
#include <vector>

#include "map/MapDocument.h"

namespace tamsorix {

std::vector<std::string> CheckMapLinks(const MapDocument& map);

}  // namespace tamsorix
