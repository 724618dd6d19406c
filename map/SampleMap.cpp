#include "map/SampleMap.h"

#include <cstring>
#include <utility>
#include <vector>

namespace tamsorix {
namespace {

// The rooms are laid out on a small grid and scaled up, centred on the map
// origin, so the plan shows them large around the middle of the window.
int PlanX(int x) { return x * 5 / 2 - 10560; }
int PlanY(int y) { return y * 5 / 2 - 7680; }

struct Room {
  std::vector<std::pair<int, int>> points;  // clockwise on the plan (y down)
  int ceilingz, floorz;
  short lotag;
  short ceilingpicnum, floorpicnum, wallpicnum;
};

}  // namespace

void MakeSampleMap(MapDocument& map) {
  const std::vector<Room> rooms = {
      // The first room; its east side is split where the door meets it.
      {{{0, 0}, {4096, 0}, {4096, 1536}, {4096, 2560}, {4096, 4096}, {0, 4096}}, -16384, 8192, 0, 184, 183, 191},
      // The door between the rooms (a ceiling door, shut).
      {{{4096, 1536}, {4352, 1536}, {4352, 2560}, {4096, 2560}}, 8192, 8192, 20, 181, 183, 1173},
      // The second room; its south side is split where the third room joins.
      {{{4352, 0}, {8448, 0}, {8448, 4096}, {6400, 4096}, {4352, 4096}, {4352, 2560}, {4352, 1536}},
       -24576,
       8192,
       0,
       184,
       183,
       191},
      // The third room, with a lower ceiling.
      {{{4352, 4096}, {6400, 4096}, {6400, 6144}, {4352, 6144}}, -8192, 8192, 0, 184, 183, 191},
  };

  map.header = MapHeader{7, PlanX(2048), PlanY(2048), 8192, 512, 0};
  map.numsectors = static_cast<int>(rooms.size());
  int wall = 0;
  for (std::size_t s = 0; s < rooms.size(); ++s) {
    const Room& room = rooms[s];
    SectorRecord& sector = map.sectors[s];
    std::memset(&sector, 0, sizeof sector);
    sector.wallptr = static_cast<std::int16_t>(wall);
    sector.wallnum = static_cast<std::int16_t>(room.points.size());
    sector.ceilingz = room.ceilingz;
    sector.floorz = room.floorz;
    sector.ceilingpicnum = room.ceilingpicnum;
    sector.floorpicnum = room.floorpicnum;
    sector.lotag = room.lotag;
    sector.visibility = 1;
    sector.extra = -1;
    const int first = wall;
    for (std::size_t i = 0; i < room.points.size(); ++i, ++wall) {
      WallRecord& w = map.walls[static_cast<std::size_t>(wall)];
      std::memset(&w, 0, sizeof w);
      w.x = PlanX(room.points[i].first);
      w.y = PlanY(room.points[i].second);
      w.point2 = static_cast<std::int16_t>(i + 1 == room.points.size() ? first : wall + 1);
      w.nextwall = -1;
      w.nextsector = -1;
      w.picnum = room.wallpicnum;
      w.xrepeat = 8;
      w.yrepeat = 8;
      w.extra = -1;
    }
  }
  map.numwalls = wall;

  // Join the walls whose segments run the same way back.
  std::vector<int> sectorOf(static_cast<std::size_t>(wall));
  for (int s = 0; s < map.numsectors; ++s)
    for (int i = 0; i < map.sectors[static_cast<std::size_t>(s)].wallnum; ++i)
      sectorOf[static_cast<std::size_t>(map.sectors[static_cast<std::size_t>(s)].wallptr + i)] = s;
  for (int a = 0; a < wall; ++a) {
    WallRecord& wa = map.walls[static_cast<std::size_t>(a)];
    const WallRecord& wa2 = map.walls[static_cast<std::size_t>(wa.point2)];
    for (int b = 0; b < wall; ++b) {
      const WallRecord& wb = map.walls[static_cast<std::size_t>(b)];
      const WallRecord& wb2 = map.walls[static_cast<std::size_t>(wb.point2)];
      if (a != b && wa.x == wb2.x && wa.y == wb2.y && wa2.x == wb.x && wa2.y == wb.y) {
        wa.nextwall = static_cast<std::int16_t>(b);
        wa.nextsector = static_cast<std::int16_t>(sectorOf[static_cast<std::size_t>(b)]);
        wa.cstat = 0;
      }
    }
  }

  struct Thing {
    int x, y, z;
    std::uint16_t picnum;
    std::uint8_t xrepeat;
    std::int16_t sector, ang, lotag;
    std::int8_t pal;
  };
  const std::vector<Thing> things = {
      {2048, 2048, 8192, 1405, 42, 0, 512, 0, 0},   // a player start
      {1024, 1024, 8192, 51, 32, 0, 0, 0, 0},       // a pickup
      {3072, 3584, 8192, 1247, 4, 0, 0, 0, 0},      // a C-9 canister too small to see
      {7168, 1024, -4096, 546, 32, 2, 0, 0, 2},     // a crack
      {6400, 2048, 8192, 1405, 42, 2, 1024, 0, 0},  // another player start
      {5376, 5120, 8192, 1, 64, 3, 0, 0, 0},        // a sector effector
  };
  map.numsprites = static_cast<int>(things.size());
  for (std::size_t i = 0; i < things.size(); ++i) {
    SpriteRecord& sp = map.sprites[i];
    std::memset(&sp, 0, sizeof sp);
    sp.x = PlanX(things[i].x);
    sp.y = PlanY(things[i].y);
    sp.z = things[i].z;
    sp.picnum = things[i].picnum;
    sp.xrepeat = things[i].xrepeat;
    sp.yrepeat = things[i].xrepeat;
    sp.sectnum = things[i].sector;
    sp.ang = things[i].ang;
    sp.lotag = things[i].lotag;
    sp.pal = things[i].pal;
    sp.clipdist = 32;
    sp.owner = -1;
    sp.extra = -1;
  }
}

void MakeFullMap(MapDocument& map) {
  constexpr int Side = 32;    // sectors along each side of the grid
  constexpr int Size = 1024;  // of each square
  constexpr int Walls = 8;    // per sector
  constexpr int Sprites = 4;  // per sector
  static_assert(Side * Side == MaxSectors && Side * Side * Walls == MaxWalls && Side * Side * Sprites == MaxSprites);
  map.header = {};
  map.header.mapversion = 7;
  map.numsectors = MaxSectors;
  map.numwalls = MaxWalls;
  map.numsprites = MaxSprites;
  // Wall k of a sector runs from point k to point k + 1 of its square.
  constexpr int PointX[Walls] = {0, 512, 1024, 1024, 1024, 512, 0, 0};
  constexpr int PointY[Walls] = {0, 0, 0, 512, 1024, 1024, 1024, 512};
  for (int gy = 0; gy < Side; ++gy)
    for (int gx = 0; gx < Side; ++gx) {
      const int s = gy * Side + gx;
      const int x0 = (gx - Side / 2) * Size;
      const int y0 = (gy - Side / 2) * Size;
      SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
      sector = {};
      sector.wallptr = static_cast<std::int16_t>(s * Walls);
      sector.wallnum = Walls;
      sector.ceilingz = -16384 - 1024 * (s % 5);
      sector.floorz = 8192 + 256 * (s % 7);
      sector.ceilingpicnum = 184;
      sector.floorpicnum = static_cast<std::int16_t>(183 + s % 3);
      sector.ceilingshade = static_cast<std::int8_t>(s % 16);
      sector.visibility = 1;
      sector.lotag = static_cast<std::int16_t>(s % 40 == 0 ? 1 : 0);
      sector.extra = -1;
      // The sector beside each wall: above, above, right, right, below, below, left, left.
      const int nx[Walls] = {gx, gx, gx + 1, gx + 1, gx, gx, gx - 1, gx - 1};
      const int ny[Walls] = {gy - 1, gy - 1, gy, gy, gy + 1, gy + 1, gy, gy};
      // The neighbour's wall along the same line, run the other way.
      constexpr int Facing[Walls] = {5, 4, 7, 6, 1, 0, 3, 2};
      for (int k = 0; k < Walls; ++k) {
        const int w = s * Walls + k;
        WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
        wall = {};
        wall.x = x0 + PointX[k];
        wall.y = y0 + PointY[k];
        wall.point2 = static_cast<std::int16_t>(s * Walls + (k + 1) % Walls);
        wall.nextwall = -1;
        wall.nextsector = -1;
        if (nx[k] >= 0 && nx[k] < Side && ny[k] >= 0 && ny[k] < Side) {
          const int other = ny[k] * Side + nx[k];
          wall.nextsector = static_cast<std::int16_t>(other);
          wall.nextwall = static_cast<std::int16_t>(other * Walls + Facing[k]);
        }
        wall.picnum = static_cast<std::int16_t>(190 + k % 2);
        wall.xrepeat = 8;
        wall.yrepeat = 8;
        wall.extra = -1;
      }
      for (int i = 0; i < Sprites; ++i) {
        SpriteRecord& sp = map.sprites[static_cast<std::size_t>(s * Sprites + i)];
        sp = {};
        sp.x = x0 + 256 + 512 * (i % 2);
        sp.y = y0 + 256 + 512 * (i / 2);
        sp.z = sector.floorz;
        sp.picnum = static_cast<std::uint16_t>(i == 0 ? 1247 : 20 + (s + i) % 60);
        sp.xrepeat = 32;
        sp.yrepeat = 32;
        sp.sectnum = static_cast<std::int16_t>(s);
        sp.owner = -1;
        sp.extra = -1;
      }
    }
  map.header.posx = -(Side / 2) * Size + Size / 2;
  map.header.posy = -(Side / 2) * Size + Size / 2;
  map.header.posz = map.sectors[0].floorz;
  map.header.ang = 512;
  map.header.cursectnum = 0;
}

}  // namespace tamsorix
