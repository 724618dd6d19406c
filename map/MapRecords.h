#pragma once
// The records of a version 7 map file, laid out byte for byte as the file
// holds them (packed, little-endian), so tables move in one block.
//
//   SectorRecord 40 bytes, WallRecord 32 bytes, SpriteRecord 44 bytes.
//   Capacities: 1024 sectors, 8192 walls, 4096 sprites.
//   The bits of the flag words (floorstat, ceilingstat, cstat) are named in
//   map/MapFlags.h.
#include <cstddef>
#include <cstdint>

#include "map/MapFlags.h"

namespace tamsorix {

inline constexpr int MaxSectors = 1024;
inline constexpr int MaxWalls = 8192;
inline constexpr int MaxSprites = 4096;

#pragma pack(push, 1)
struct SectorRecord {
  std::int16_t wallptr;   // first wall
  std::int16_t wallnum;   // number of walls, counted from wallptr
  std::int32_t ceilingz;  // z grows downwards
  std::int32_t floorz;
  std::uint16_t ceilingstat;  // Plane* bits
  std::uint16_t floorstat;    // Plane* bits
  std::int16_t ceilingpicnum;
  std::int16_t ceilingheinum;  // slope
  std::int8_t ceilingshade;
  std::int8_t ceilingpal;
  std::int8_t ceilingxpanning;
  std::int8_t ceilingypanning;
  std::int16_t floorpicnum;
  std::int16_t floorheinum;
  std::int8_t floorshade;
  std::int8_t floorpal;
  std::int8_t floorxpanning;
  std::int8_t floorypanning;
  std::int8_t visibility;
  std::uint8_t filler;  // no meaning; written back as loaded
  std::int16_t lotag;   // the sector's type for the game
  std::int16_t hitag;
  std::int16_t extra;
};

struct WallRecord {
  std::int32_t x;           // first point
  std::int32_t y;           // y grows downwards on the plan
  std::int16_t point2;      // next wall of the loop
  std::int16_t nextwall;    // wall on the other side
  std::int16_t nextsector;  // sector on the other side
  std::uint16_t cstat;      // Wall* bits
  std::int16_t picnum;
  std::int16_t overpicnum;  // masked wall image
  std::int8_t shade;
  std::int8_t pal;
  std::int8_t xrepeat;
  std::int8_t yrepeat;
  std::int8_t xpanning;
  std::int8_t ypanning;
  std::int16_t lotag;
  std::int16_t hitag;
  std::int16_t extra;
};

struct SpriteRecord {
  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
  std::uint16_t cstat;   // Sprite* bits
  std::uint16_t picnum;  // unsigned: the sprite catalogue is keyed on it
  std::int8_t shade;
  std::int8_t pal;
  std::int8_t clipdist;
  std::uint8_t filler;   // no meaning; written back as loaded
  std::uint8_t xrepeat;  // unsigned sizes
  std::uint8_t yrepeat;
  std::int8_t xoffset;
  std::int8_t yoffset;
  std::int16_t sectnum;
  std::int16_t statnum;
  std::int16_t ang;
  std::int16_t owner;
  std::int16_t xvel;
  std::int16_t yvel;
  std::int16_t zvel;
  std::int16_t lotag;
  std::int16_t hitag;
  std::int16_t extra;
};
#pragma pack(pop)

static_assert(sizeof(SectorRecord) == 40);
static_assert(sizeof(WallRecord) == 32);
static_assert(sizeof(SpriteRecord) == 44);
static_assert(offsetof(SectorRecord, ceilingpicnum) == 16);
static_assert(offsetof(SectorRecord, floorpicnum) == 24);
static_assert(offsetof(SectorRecord, visibility) == 32);
static_assert(offsetof(SectorRecord, lotag) == 34);
static_assert(offsetof(SectorRecord, extra) == 38);
static_assert(offsetof(WallRecord, point2) == 8);
static_assert(offsetof(WallRecord, cstat) == 14);
static_assert(offsetof(WallRecord, shade) == 20);
static_assert(offsetof(WallRecord, lotag) == 26);
static_assert(offsetof(SpriteRecord, cstat) == 12);
static_assert(offsetof(SpriteRecord, picnum) == 14);
static_assert(offsetof(SpriteRecord, xrepeat) == 20);
static_assert(offsetof(SpriteRecord, sectnum) == 24);
static_assert(offsetof(SpriteRecord, lotag) == 38);
static_assert(offsetof(SpriteRecord, extra) == 42);

}  // namespace tamsorix
