#pragma once
// A corruption check of a map before the game loads it, in two levels.
//
// Errors make the game or an editor read outside the tables: a sector whose
// walls leave its own range (wallptr .. wallptr + wallnum - 1, every point2
// inside it), a point2, nextwall or nextsector outside the tables, a sprite
// or the player start in no sector.
//
// Warnings are what playable maps often carry: nextwall / nextsector pairs
// that do not agree both ways, a wall loop that does not close, a player
// start outside its sector, sectors of fewer than 3 walls, walls in no
// sector or in two.
#include <string>
#include <vector>

#include "map/MapDocument.h"

namespace tamsorix {

enum class CheckLevel { Error, Warning };
enum class CheckRecord { Start, Sector, Wall, Sprite };

struct MapFinding {
  CheckLevel level;
  CheckRecord record;
  int index;  // of the sector, wall or sprite; 0 for the player start
  std::string what;
};

struct FindingCounts {
  int errors = 0;
  int warnings = 0;
};

// Every finding, the player start first, then sectors, walls and sprites.
std::vector<MapFinding> CheckMap(const MapDocument& map);

// "error: wall 4: next point 7000 is not a wall of the map",
// "warning: player start: (10, 20) lies outside sector 0".
std::string FindingLine(const MapFinding& finding);

FindingCounts CountFindings(const std::vector<MapFinding>& findings);

// "1 error, 2 warnings".
std::string FindingSummary(FindingCounts counts);

}  // namespace tamsorix
