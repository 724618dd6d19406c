#pragma once
// The one map in memory: header, counts, the three fixed tables and the
// name of its file, plus the selections the views and editors share.
//
// The five values that take 16 bits in the file (ang, cursectnum and the
// three counts) are 32-bit here: a load zero-extends them (0xFFFF becomes
// 65535), a save writes their low 16 bits. Entries at or above a count keep
// whatever they held.
#include <array>
#include <cstdint>

#include "map/MapRecords.h"
#include "platform/EditHistory.h"
#include "platform/FileName.h"

namespace tamsorix {

struct MapHeader {
  std::int32_t mapversion = 0;
  std::int32_t posx = 0, posy = 0, posz = 0;  // player start
  std::int32_t ang = 0;
  std::int32_t cursectnum = 0;
};

struct MapDocument {
  MapHeader header;
  std::int32_t numsectors = 0;
  std::array<SectorRecord, MaxSectors> sectors{};
  std::int32_t numwalls = 0;
  std::array<WallRecord, MaxWalls> walls{};
  std::int32_t numsprites = 0;
  std::array<SpriteRecord, MaxSprites> sprites{};
  FileName MapFileName;
};

// The map with its undo history (map/MapHistory.h), its selections and
// the reader's once-per-run retry flag.
struct MapState {
  MapDocument document;
  EditHistory history;
  std::int32_t CurrentSector = 0;
  std::int32_t CurrentWall = 0;
  std::int32_t CurrentSprite = 0;
  bool MapRetryPending = true;
};

}  // namespace tamsorix
