#pragma once
// Index helpers and the guarded walk of a sector's walls: nothing that uses
// them reads outside a table, whatever the links of a map hold.
#include <cstdint>

#include "map/MapDocument.h"

namespace tamsorix {

// The valid counts, never above a table's capacity nor below 0.
inline int SectorCount(const MapDocument& m) {
  return m.numsectors < 0 ? 0 : (m.numsectors > MaxSectors ? MaxSectors : m.numsectors);
}
inline int WallCount(const MapDocument& m) {
  return m.numwalls < 0 ? 0 : (m.numwalls > MaxWalls ? MaxWalls : m.numwalls);
}
inline int SpriteCount(const MapDocument& m) {
  return m.numsprites < 0 ? 0 : (m.numsprites > MaxSprites ? MaxSprites : m.numsprites);
}

inline bool IsValidSector(const MapDocument& m, std::int64_t i) { return i >= 0 && i < SectorCount(m); }
inline bool IsValidWall(const MapDocument& m, std::int64_t i) { return i >= 0 && i < WallCount(m); }
inline bool IsValidSprite(const MapDocument& m, std::int64_t i) { return i >= 0 && i < SpriteCount(m); }

// The editors' rule for a stepped or typed index: below 0 becomes count - 1,
// at or above count becomes 0. On an empty table the result is 0 (record 0
// always exists in the fixed tables).
inline std::int32_t WrapSelection(std::int64_t index, std::int64_t count) {
  if (count <= 0) return 0;
  if (index < 0) return static_cast<std::int32_t>(count - 1);
  if (index >= count) return 0;
  return static_cast<std::int32_t>(index);
}

// Calls f(wallIndex) for the walls of sector s: from wallptr, wallnum steps
// along point2. Stops at the first index outside the valid walls and after
// at most wallnum steps; an invalid sector has no walls.
template <class F>
void ForEachSectorWall(const MapDocument& m, std::int64_t s, F&& f) {
  if (!IsValidSector(m, s)) return;
  const SectorRecord& sector = m.sectors[static_cast<std::size_t>(s)];
  std::int32_t w = sector.wallptr;
  for (int step = 0; step < sector.wallnum; ++step) {
    if (!IsValidWall(m, w)) return;
    f(w);
    w = m.walls[static_cast<std::size_t>(w)].point2;
  }
}

// The box round the points of the valid walls; false (and the box left
// alone) for a map without walls.
struct WallBox {
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline bool BoxOfWalls(const MapDocument& m, WallBox& box) {
  const int walls = WallCount(m);
  if (walls == 0) return false;
  box = {m.walls[0].x, m.walls[0].y, m.walls[0].x, m.walls[0].y};
  for (int w = 1; w < walls; ++w) {
    const WallRecord& wall = m.walls[static_cast<std::size_t>(w)];
    if (wall.x < box.x0) box.x0 = wall.x;
    if (wall.x > box.x1) box.x1 = wall.x;
    if (wall.y < box.y0) box.y0 = wall.y;
    if (wall.y > box.y1) box.y1 = wall.y;
  }
  return true;
}

// The second point of wall w's segment is its point2 wall's first point;
// false when point2 is not a valid wall.
inline bool WallSegmentEnd(const MapDocument& m, std::int32_t w, std::int32_t& x2, std::int32_t& y2) {
  if (!IsValidWall(m, w)) return false;
  const std::int32_t p = m.walls[static_cast<std::size_t>(w)].point2;
  if (!IsValidWall(m, p)) return false;
  x2 = m.walls[static_cast<std::size_t>(p)].x;
  y2 = m.walls[static_cast<std::size_t>(p)].y;
  return true;
}

}  // namespace tamsorix
