/*
 * Turns tile numbers and record flags into the choices a renderer needs, without drawing or
 * changing anything. The sky functions give eight panel offsets, either for one tile or for the
 * sky that a whole map settles on. The sprite functions judge one record at a time by its tile,
 * flags and repeats, so their results depend on nothing but their arguments.
 */
#include "views/GameLooks.h"

#include <algorithm>

#include "map/MapIndex.h"

namespace tamsorix {
namespace {

constexpr int MoonSky = 80;
constexpr int OrbitSky = 84;
constexpr int CitySky = 89;

constexpr int PlayerTile = 1405;
constexpr int BulletHole = 952;
constexpr int FirstBloodSplat = 2296, LastBloodSplat = 2299;
constexpr int FirstCrack = 546, LastCrack = 549;
constexpr int LastMarkerTile = 10;

constexpr std::array<int, 6> NeonTiles{925, 926, 1007, 1008, 1009, 1046};

// The enemies' tiles (each actor's first frame), sorted.
constexpr std::array<int, 43> EnemyTiles{
    675,  1267, 1550, 1680, 1681, 1682, 1715, 1725, 1741, 1742, 1744, 1820, 1821, 1880, 1920,
    1921, 1960, 1975, 2000, 2001, 2045, 2120, 2121, 2150, 2160, 2165, 2360, 2370, 2371, 2372,
    2373, 2374, 2375, 2376, 2377, 2420, 2630, 2631, 2660, 2670, 2710, 2760, 4740,
};

// The binary search needs EnemyTiles in ascending order, and its declared count must match the
// entries: a larger count fills the tail with zeros and breaks the order.
bool IsEnemy(int picnum) { return std::binary_search(EnemyTiles.begin(), EnemyTiles.end(), picnum); }

int ClampShade(int shade) { return std::clamp(shade, -127, 127); }

}  // namespace

std::array<int, 8> SkyPanelOffsets(int picnum) {
  switch (picnum) {
    case MoonSky: return {0, 2, 3, 0, 2, 0, 1, 0};
    case OrbitSky: return {0, 0, 4, 0, 0, 1, 2, 3};
    case CitySky: return {1, 2, 1, 3, 4, 0, 2, 3};
    default: return {};
  }
}

std::array<int, 8> SkyPanelOffsetsOfMap(const MapDocument& map) {
  // Counting down makes the first sky met the one with the highest sector number.
  for (int s = SectorCount(map) - 1; s >= 0; --s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    if (sector.ceilingstat & PlaneParallax) return SkyPanelOffsets(sector.ceilingpicnum);
  }
  return {};
}

// The order of the tests decides: a wall-aligned bullet hole gets 16, because its tile is tested
// before its flags.
int SpriteDrawShade(const SpriteRecord& sprite, const SectorRecord& sector) {
  const int pic = sprite.picnum;
  if (pic >= FirstBloodSplat && pic <= LastBloodSplat) return sprite.pal == 6 ? -127 : 16;
  if (pic == BulletHole || (pic >= FirstCrack && pic <= LastCrack)) return 16;
  if (std::find(NeonTiles.begin(), NeonTiles.end(), pic) != NeonTiles.end()) return sprite.shade;
  if ((sprite.cstat & SpriteWallAligned) || IsEnemy(pic) || pic == PlayerTile) return sprite.shade;
  // Just the sector's shade is clamped, so -128 becomes -127; a sprite's own shade passes
  // unchanged.
  return ClampShade((sector.ceilingstat & PlaneParallax) ? sector.ceilingshade : sector.floorshade);
}

bool SpriteShowsInGame(const SpriteRecord& sprite) {
  if (sprite.cstat & SpriteInvisible) return false;
  if (sprite.xrepeat == 0 || sprite.yrepeat == 0) return false;
  return sprite.picnum > LastMarkerTile || sprite.picnum == 0;
}

}  // namespace tamsorix
