#pragma once
// Small maps made by code for the view tests.
#include <cstdint>
#include <vector>

#include "map/MapDocument.h"

namespace tamsorix::test {

struct Box {
  std::int32_t x0, y0, x1, y1;
  std::int32_t ceilingz = -8192, floorz = 8192;
};

// One sector per box, each a loop of four walls.
inline void MakeBoxMap(MapDocument& map, const std::vector<Box>& boxes) {
  map.numsectors = 0;
  map.numwalls = 0;
  map.numsprites = 0;
  for (const Box& b : boxes) {
    SectorRecord& s = map.sectors[static_cast<std::size_t>(map.numsectors++)];
    s = SectorRecord{};
    s.wallptr = static_cast<std::int16_t>(map.numwalls);
    s.wallnum = 4;
    s.ceilingz = b.ceilingz;
    s.floorz = b.floorz;
    const std::int32_t xs[4] = {b.x0, b.x1, b.x1, b.x0};
    const std::int32_t ys[4] = {b.y0, b.y0, b.y1, b.y1};
    const int first = map.numwalls;
    for (int i = 0; i < 4; ++i) {
      WallRecord& w = map.walls[static_cast<std::size_t>(map.numwalls++)];
      w = WallRecord{};
      w.x = xs[i];
      w.y = ys[i];
      w.point2 = static_cast<std::int16_t>(first + (i + 1) % 4);
      w.nextwall = -1;
      w.nextsector = -1;
    }
  }
}

// Makes walls a and b the two sides of one line: each names the other and
// the other's sector.
inline void JoinWalls(MapDocument& map, int a, int sectorOfA, int b, int sectorOfB) {
  map.walls[static_cast<std::size_t>(a)].nextwall = static_cast<std::int16_t>(b);
  map.walls[static_cast<std::size_t>(a)].nextsector = static_cast<std::int16_t>(sectorOfB);
  map.walls[static_cast<std::size_t>(b)].nextwall = static_cast<std::int16_t>(a);
  map.walls[static_cast<std::size_t>(b)].nextsector = static_cast<std::int16_t>(sectorOfA);
}

}  // namespace tamsorix::test
