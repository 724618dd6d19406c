#pragma once
// The map as regions of its undo history: the header, the three counts and
// the three tables, one record a unit (the file name is not part of a step).
#include <vector>

#include "map/MapDocument.h"
#include "platform/EditHistory.h"

namespace tamsorix {

inline std::vector<HistoryRegion> MapRegions(MapDocument& map) {
  return {
      {&map.header, sizeof map.header, 1},
      {&map.numsectors, sizeof map.numsectors, 1},
      {&map.numwalls, sizeof map.numwalls, 1},
      {&map.numsprites, sizeof map.numsprites, 1},
      {map.sectors.data(), sizeof(SectorRecord), map.sectors.size()},
      {map.walls.data(), sizeof(WallRecord), map.walls.size()},
      {map.sprites.data(), sizeof(SpriteRecord), map.sprites.size()},
  };
}

}  // namespace tamsorix
