#pragma once
// Map files made by code for the tests: the bytes are laid out here field by
// field, independently of the reader and writer under test.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "map/MapDocument.h"

namespace tamsorix::test {

inline void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A version 7 map file with the given counts and random record bytes.
inline std::string MakeMapBytes(int sectors, int walls, int sprites, std::uint32_t seed = 1, std::uint16_t ang = 512) {
  std::mt19937 rng(seed);
  auto random = [&](std::string& s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(rng() & 0xFF);
  };
  std::string s;
  Put32(s, 7);
  Put32(s, 1000 + seed);
  Put32(s, static_cast<std::uint32_t>(-2000));
  Put32(s, 3000);
  Put16(s, ang);
  Put16(s, 0);
  Put16(s, static_cast<std::uint32_t>(sectors));
  random(s, 40u * static_cast<unsigned>(sectors));
  Put16(s, static_cast<std::uint32_t>(walls));
  random(s, 32u * static_cast<unsigned>(walls));
  Put16(s, static_cast<std::uint32_t>(sprites));
  random(s, 44u * static_cast<unsigned>(sprites));
  return s;
}

// Two square rooms side by side, 1024 units wide, clockwise on the plan:
// sector 0 has walls 0..3, sector 1 walls 4..7. Wall 1 (the east side of
// room 0) and wall 7 (the west side of room 1) join. Sprite i stands in
// room i, the player starts in the middle of room 0.
inline void MakeTwoRoomMap(MapDocument& map) {
  map.header = MapHeader{7, 512, 512, 0, 512, 0};
  map.numsectors = 2;
  map.numwalls = 8;
  map.numsprites = 2;
  for (int s = 0; s < 2; ++s) {
    SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    std::memset(&sector, 0, sizeof sector);
    sector.wallptr = static_cast<std::int16_t>(4 * s);
    sector.wallnum = 4;
    sector.ceilingz = -8192;
    sector.floorz = 8192;
    const int left = 1024 * s, corners[4][2] = {{left, 0}, {left + 1024, 0}, {left + 1024, 1024}, {left, 1024}};
    for (int i = 0; i < 4; ++i) {
      WallRecord& w = map.walls[static_cast<std::size_t>(4 * s + i)];
      std::memset(&w, 0, sizeof w);
      w.x = corners[i][0];
      w.y = corners[i][1];
      w.point2 = static_cast<std::int16_t>(4 * s + (i + 1) % 4);
      w.nextwall = -1;
      w.nextsector = -1;
    }
    SpriteRecord& sprite = map.sprites[static_cast<std::size_t>(s)];
    std::memset(&sprite, 0, sizeof sprite);
    sprite.x = left + 512;
    sprite.y = 512;
    sprite.sectnum = static_cast<std::int16_t>(s);
  }
  map.walls[1].nextwall = 7;
  map.walls[1].nextsector = 1;
  map.walls[7].nextwall = 1;
  map.walls[7].nextsector = 0;
}

}  // namespace tamsorix::test
