#include "map/MapCheck.h"

#include "map/MapIndex.h"
#include "platform/NumberText.h"

namespace tamsorix {

std::vector<std::string> CheckMapLinks(const MapDocument& map) {
  std::vector<std::string> problems;
  const int sectors = SectorCount(map), walls = WallCount(map), sprites = SpriteCount(map);

  if (!IsValidSector(map, map.header.cursectnum))
    problems.push_back(Format("player start: sector %d is not a sector of the map", map.header.cursectnum));

  // Which sector owns each wall, by the sectors' wall ranges.
  std::vector<int> owner(static_cast<std::size_t>(walls), -1);
  for (int s = 0; s < sectors; ++s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    if (!IsValidWall(map, sector.wallptr)) {
      problems.push_back(Format("sector %d: first wall %d is not a wall of the map", s, sector.wallptr));
      continue;
    }
    if (sector.wallnum < 3) problems.push_back(Format("sector %d: has %d walls (a sector needs at least 3)", s, sector.wallnum));
    if (sector.wallptr + sector.wallnum > walls) {
      problems.push_back(Format("sector %d: walls %d to %d run past the last wall %d", s, sector.wallptr, sector.wallptr + sector.wallnum - 1,
                                walls - 1));
      continue;
    }
    for (int w = sector.wallptr; w < sector.wallptr + sector.wallnum; ++w) {
      if (owner[static_cast<std::size_t>(w)] >= 0)
        problems.push_back(Format("wall %d: belongs to sectors %d and %d", w, owner[static_cast<std::size_t>(w)], s));
      else
        owner[static_cast<std::size_t>(w)] = s;
    }
  }

  for (int w = 0; w < walls; ++w) {
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    const int s = owner[static_cast<std::size_t>(w)];
    if (s < 0) problems.push_back(Format("wall %d: belongs to no sector", w));
    if (!IsValidWall(map, wall.point2)) {
      problems.push_back(Format("wall %d: next point %d is not a wall of the map", w, wall.point2));
    } else if (s >= 0 && owner[static_cast<std::size_t>(wall.point2)] != s) {
      problems.push_back(Format("wall %d: next point %d belongs to another sector", w, wall.point2));
    }
    if (wall.nextwall == -1 && wall.nextsector == -1) continue;
    if (!IsValidWall(map, wall.nextwall)) {
      problems.push_back(Format("wall %d: joining wall %d is not a wall of the map", w, wall.nextwall));
      continue;
    }
    if (!IsValidSector(map, wall.nextsector)) {
      problems.push_back(Format("wall %d: joining sector %d is not a sector of the map", w, wall.nextsector));
      continue;
    }
    const WallRecord& other = map.walls[static_cast<std::size_t>(wall.nextwall)];
    if (other.nextwall != w) problems.push_back(Format("wall %d: joining wall %d does not join back (it names %d)", w, wall.nextwall, other.nextwall));
    if (owner[static_cast<std::size_t>(wall.nextwall)] != wall.nextsector)
      problems.push_back(Format("wall %d: joining wall %d is not in joining sector %d", w, wall.nextwall, wall.nextsector));
  }

  for (int i = 0; i < sprites; ++i) {
    const SpriteRecord& sprite = map.sprites[static_cast<std::size_t>(i)];
    if (!IsValidSector(map, sprite.sectnum)) problems.push_back(Format("sprite %d: sector %d is not a sector of the map", i, sprite.sectnum));
  }
  return problems;
}

}  // namespace tamsorix
