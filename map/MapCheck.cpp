/*
 * Looks through a map for broken links between its records and turns what it finds into findings,
 * text and totals. The sector pass runs first and notes which sector holds each wall and which
 * sectors have wall links that can be followed. The wall and start tests depend on those notes and
 * hold back where they are incomplete, so one bad range does not set off a string of misleading
 * findings. Indices are tested before they are used on a table, so a damaged map can be examined
 * too. All passes append to one list, which is put in record order at the end.
 */
#include "map/MapCheck.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "map/MapIndex.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// Products of two coordinate differences need 66 bits.
__extension__ typedef __int128 Wide;

using Findings = std::vector<MapFinding>;

void Add(Findings& findings, CheckLevel level, CheckRecord record, int index, std::string what) {
  findings.push_back(MapFinding{level, record, index, std::move(what)});
}

// What the sector pass learnt about the walls.
struct WallOwners {
  std::vector<int> owner;   // per wall: the first sector whose range holds it, or -1
  std::vector<char> whole;  // per sector: its walls stay in its range and close their loops
  bool complete = true;     // every sector's range could be read, so a wall without an owner has none
};

// Each sector's range, the point2 links of its walls and whether its loops
// close (no wall of the range is reached from two walls).
WallOwners CheckSectors(const MapDocument& map, Findings& findings) {
  const int sectors = SectorCount(map), walls = WallCount(map);
  WallOwners owners{std::vector<int>(static_cast<std::size_t>(walls), -1),
                    std::vector<char>(static_cast<std::size_t>(sectors), 0), true};
  for (int s = 0; s < sectors; ++s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    const int first = sector.wallptr, count = sector.wallnum, last = first + count - 1;
    if (!IsValidWall(map, first)) {
      Add(findings, CheckLevel::Error, CheckRecord::Sector, s, Format("first wall %d is not a wall of the map", first));
      // The walls this sector should claim are unknown, so a wall without an owner may be one of
      // them. Clearing this silences the ownership warnings of CheckWalls and CheckJoin for the
      // whole map; the sector's entry in whole stays 0.
      owners.complete = false;
      continue;
    }
    // One or two walls still form a range that can be walked, so such a sector is examined
    // further; below 1 there is no range.
    if (count < 3)
      Add(findings, count < 1 ? CheckLevel::Error : CheckLevel::Warning, CheckRecord::Sector, s,
          Format("has %d walls (a sector needs at least 3)", count));
    if (count < 1) {
      owners.complete = false;
      continue;
    }
    if (last >= walls) {
      Add(findings, CheckLevel::Error, CheckRecord::Sector, s,
          Format("walls %d to %d run past the last wall %d", first, last, walls - 1));
      owners.complete = false;
      continue;
    }
    bool whole = true;
    // One slot per wall of the range, holding the wall whose point2 leads to it. When every link
    // stays in the range and no slot is filled twice, each wall is reached exactly once and every
    // loop closes. With walls 4 to 7 linked to 5, 6, 7 and 5, slot 1 already holds 4 when wall 7
    // arrives, so walls 4 and 7 are reported as both leading to wall 5.
    std::vector<int> reachedFrom(static_cast<std::size_t>(count), -1);
    for (int w = first; w <= last; ++w) {
      int& owner = owners.owner[static_cast<std::size_t>(w)];
      // Where ranges overlap, the first sector keeps the wall and each later one adds a warning.
      if (owner >= 0)
        Add(findings, CheckLevel::Warning, CheckRecord::Wall, w, Format("belongs to sectors %d and %d", owner, s));
      else
        owner = s;
      const int next = map.walls[static_cast<std::size_t>(w)].point2;
      if (!IsValidWall(map, next)) {  // said with the wall
        whole = false;
        continue;
      }
      // A link can be a wall of the map and still belong elsewhere; it has to be turned away here
      // because next - first would index outside reachedFrom.
      if (next < first || next > last) {
        Add(findings, CheckLevel::Error, CheckRecord::Wall, w,
            Format("next point %d is outside walls %d to %d of sector %d", next, first, last, s));
        whole = false;
        continue;
      }
      int& from = reachedFrom[static_cast<std::size_t>(next - first)];
      if (from >= 0) {
        Add(findings, CheckLevel::Warning, CheckRecord::Sector, s,
            Format("wall loop does not close: walls %d and %d both lead to wall %d", from, w, next));
        whole = false;
      } else {
        from = w;
      }
    }
    owners.whole[static_cast<std::size_t>(s)] = whole;
  }
  return owners;
}

// The wall on the other side and the sector it belongs to.
void CheckJoin(const MapDocument& map, const WallOwners& owners, int w, Findings& findings) {
  const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
  const int other = wall.nextwall, otherSector = wall.nextsector;
  // Both -1 means nothing lies on the other side; a single -1 is reported further down.
  if (other == -1 && otherSector == -1) return;
  // A flag instead of an early return, so a wall with both numbers bad gets both findings.
  bool inTables = true;
  if (other != -1 && !IsValidWall(map, other)) {
    Add(findings, CheckLevel::Error, CheckRecord::Wall, w, Format("joining wall %d is not a wall of the map", other));
    inTables = false;
  }
  if (otherSector != -1 && !IsValidSector(map, otherSector)) {
    Add(findings, CheckLevel::Error, CheckRecord::Wall, w,
        Format("joining sector %d is not a sector of the map", otherSector));
    inTables = false;
  }
  if (!inTables) return;
  if (other == -1) {
    Add(findings, CheckLevel::Warning, CheckRecord::Wall, w,
        Format("joining sector %d but no joining wall", otherSector));
    return;
  }
  if (otherSector == -1) {
    Add(findings, CheckLevel::Warning, CheckRecord::Wall, w, Format("joining wall %d but no joining sector", other));
    return;
  }
  if (other == w) {
    Add(findings, CheckLevel::Warning, CheckRecord::Wall, w, "joins itself");
    return;
  }
  const int back = map.walls[static_cast<std::size_t>(other)].nextwall;
  if (back != w)
    Add(findings, CheckLevel::Warning, CheckRecord::Wall, w,
        Format("joining wall %d does not join back (it names %d)", other, back));
  // Only the first owner is compared: a wall shared by sectors 2 and 5 counts as part of 2, so a
  // nextsector of 5 is warned about. An owner of -1 never matches, since otherSector is a valid
  // sector by now.
  if (owners.complete && owners.owner[static_cast<std::size_t>(other)] != otherSector)
    Add(findings, CheckLevel::Warning, CheckRecord::Wall, w,
        Format("joining wall %d is not in joining sector %d", other, otherSector));
}

// Covers every wall, claimed by a sector or not, so a point2 outside the map is reported once here
// and CheckSectors only marks its sector as not whole.
void CheckWalls(const MapDocument& map, const WallOwners& owners, Findings& findings) {
  for (int w = 0; w < WallCount(map); ++w) {
    if (owners.complete && owners.owner[static_cast<std::size_t>(w)] < 0)
      Add(findings, CheckLevel::Warning, CheckRecord::Wall, w, "belongs to no sector");
    const int next = map.walls[static_cast<std::size_t>(w)].point2;
    if (!IsValidWall(map, next))
      Add(findings, CheckLevel::Error, CheckRecord::Wall, w, Format("next point %d is not a wall of the map", next));
    CheckJoin(map, owners, w, findings);
  }
}

void CheckSprites(const MapDocument& map, Findings& findings) {
  for (int i = 0; i < SpriteCount(map); ++i) {
    const int sector = map.sprites[static_cast<std::size_t>(i)].sectnum;
    if (!IsValidSector(map, sector))
      Add(findings, CheckLevel::Error, CheckRecord::Sprite, i, Format("sector %d is not a sector of the map", sector));
  }
}

// Whether (x, y) lies inside sector s or on one of its walls: a ray from the
// point towards growing x crosses its walls an odd number of times. The
// sector's walls and their point2 links must stay in its range.
bool InsideSector(const MapDocument& map, int s, std::int64_t x, std::int64_t y) {
  const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
  bool inside = false;
  for (int w = sector.wallptr; w < sector.wallptr + sector.wallnum; ++w) {
    const WallRecord& a = map.walls[static_cast<std::size_t>(w)];
    const WallRecord& b = map.walls[static_cast<std::size_t>(a.point2)];
    const std::int64_t ax = a.x, ay = a.y, bx = b.x, by = b.y;
    // An end exactly at y counts as not above it, so a ray through a shared corner is not counted
    // twice. With y 10, a wall from 0 to 10 is skipped and the next, from 10 to 20, is counted.
    if ((ay > y) == (by > y)) {
      if (ay == y && by == y && std::min(ax, bx) <= x && x <= std::max(ax, bx)) return true;  // on a wall along the ray
      continue;
    }
    // The wall meets the ray's line right of the point when this has the sign of by - ay.
    const Wide side = Wide(bx - ax) * (y - ay) - Wide(x - ax) * (by - ay);
    // The wall's ends are on different sides of y here, so a point on its line is on the wall
    // itself.
    if (side == 0) return true;
    // For a wall from (10, 0) to (10, 10), the point (4, 5) gives side 60 and flips the result;
    // (14, 5) gives -40 and does not.
    if ((side > 0) == (by > ay)) inside = !inside;
  }
  return inside;
}

void CheckStart(const MapDocument& map, const WallOwners& owners, Findings& findings) {
  const MapHeader& h = map.header;
  if (!IsValidSector(map, h.cursectnum)) {
    Add(findings, CheckLevel::Error, CheckRecord::Start, 0,
        Format("sector %d is not a sector of the map", h.cursectnum));
    return;
  }
  // InsideSector follows point2 without testing it, so it may run only on a sector marked whole;
  // for others the position goes unjudged.
  if (owners.whole[static_cast<std::size_t>(h.cursectnum)] && !InsideSector(map, h.cursectnum, h.posx, h.posy))
    Add(findings, CheckLevel::Warning, CheckRecord::Start, 0,
        Format("(%d, %d) lies outside sector %d", h.posx, h.posy, h.cursectnum));
}

}  // namespace

std::vector<MapFinding> CheckMap(const MapDocument& map) {
  Findings findings;
  const WallOwners owners = CheckSectors(map, findings);
  CheckWalls(map, owners, findings);
  CheckSprites(map, findings);
  CheckStart(map, owners, findings);
  // The sector pass mixes wall findings among its own, so the list needs sorting; the order of the
  // CheckRecord values decides which kind comes first. Stability keeps findings on the same record
  // in the order the passes made them.
  std::stable_sort(findings.begin(), findings.end(), [](const MapFinding& a, const MapFinding& b) {
    return std::pair(a.record, a.index) < std::pair(b.record, b.index);
  });
  return findings;
}

std::string FindingLine(const MapFinding& finding) {
  const char* level = finding.level == CheckLevel::Error ? "error" : "warning";
  switch (finding.record) {
    case CheckRecord::Start: return Format("%s: player start: %s", level, finding.what.c_str());
    case CheckRecord::Sector: return Format("%s: sector %d: %s", level, finding.index, finding.what.c_str());
    case CheckRecord::Wall: return Format("%s: wall %d: %s", level, finding.index, finding.what.c_str());
    case CheckRecord::Sprite: return Format("%s: sprite %d: %s", level, finding.index, finding.what.c_str());
  }
  return {};
}

FindingCounts CountFindings(const std::vector<MapFinding>& findings) {
  FindingCounts counts;
  for (const MapFinding& f : findings) ++(f.level == CheckLevel::Error ? counts.errors : counts.warnings);
  return counts;
}

std::string FindingSummary(FindingCounts counts) {
  // Only a count of exactly 1 loses the s: "0 errors, 1 warning".
  return Format("%d error%s, %d warning%s", counts.errors, counts.errors == 1 ? "" : "s", counts.warnings,
                counts.warnings == 1 ? "" : "s");
}

}  // namespace tamsorix
