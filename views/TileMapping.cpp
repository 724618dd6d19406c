/*
 * Turns map geometry into texel coordinates, heights and shade rows, taking everything from its
 * arguments and keeping no state between calls. Walls, planes and skies each have a continuous
 * form (WallU, WallV, PlaneTexel, SkyU) and an integer form that floors with FloorToInt and wraps
 * with Mod. Wall rows wrap at the tile height rounded up to a power of two, while plane texels
 * wrap at sides rounded down, so WallTileRow and PlaneTileTexel are needed to turn those results
 * into real tile positions. A bad wall or sector index falls back to record 0 or to default values
 * instead of failing.
 */
#include "views/TileMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "map/MapIndex.h"

namespace tamsorix {
namespace {

int Log2Floor(int n) {
  // The limit of 30 ends the loop before 1 << 31 could overflow an int; any n of 1 or less gives
  // 0.
  int e = 0;
  while (e < 30 && (1 << (e + 1)) <= n) ++e;
  return e;
}

// Goes through uint8_t so that a stored -1 reads as 255 rather than widening to a negative int.
int UnsignedByte(std::int8_t b) { return static_cast<std::uint8_t>(b); }

// The fallback to sector 0 needs a map with at least one sector.
const SectorRecord& SectorAt(const MapDocument& map, int sector) {
  return map.sectors[static_cast<std::size_t>(IsValidSector(map, sector) ? sector : 0)];
}

double AngleRadians(int ang) { return static_cast<double>(ang) * std::numbers::pi / 1024.0; }

}  // namespace

int Pow2Below(int n) { return 1 << std::max(1, Log2Floor(std::max(n, 1))); }

int Pow2Above(int n) {
  // Capped at 2^30 so the shift can't overflow; a larger n therefore gets a result below itself.
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

int Mod(std::int64_t a, int m) {
  // A tile with no width or height ends up here as m = 0, and returning 0 avoids a division by
  // zero.
  if (m <= 0) return 0;
  const std::int64_t r = a % m;
  // The % operator keeps the sign of a, so -3 with m = 64 leaves -3, which becomes 61.
  return static_cast<int>(r < 0 ? r + m : r);
}

std::int64_t FloorToInt(double x) {
  if (!(x == x)) return 0;  // NaN
  const double f = std::floor(x);
  // Both limits are tested before the cast, because converting a double that doesn't fit the
  // integer type is undefined. The 64-bit return type lets callers add shade or panning to a
  // clamped value without overflow.
  if (f <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (f >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(f);
}

// --- Walls ---------------------------------------------------------------

WallLook LookOfWallPart(const MapDocument& map, int wall, int sector, WallPart part) {
  const WallRecord& w = map.walls[static_cast<std::size_t>(IsValidWall(map, wall) ? wall : 0)];
  const SectorRecord& sec = SectorAt(map, sector);
  // With the wall's own sector standing in, the min and max of the masked case simply give that
  // sector's own floor and ceiling.
  const SectorRecord& next =
      IsValidSector(map, w.nextsector) ? map.sectors[static_cast<std::size_t>(w.nextsector)] : sec;
  // The wall whose picture, panning, shade, palette and bits 2 and 8 show.
  const WallRecord& looks = (part == WallPart::Lower && (w.cstat & WallSwapBottom) && IsValidWall(map, w.nextwall))
                                ? map.walls[static_cast<std::size_t>(w.nextwall)]
                                : w;
  // Read from looks, not w, so a swapped lower part follows the other wall's alignment.
  const bool bottom = (looks.cstat & WallAlignBottom) != 0;

  WallLook look;
  look.picnum = (part == WallPart::Masked || part == WallPart::OneWay) ? w.overpicnum : looks.picnum;
  look.xrepeat = UnsignedByte(w.xrepeat);
  look.yrepeat = UnsignedByte(w.yrepeat);
  look.xpanning = UnsignedByte(looks.xpanning);
  look.ypanning = UnsignedByte(looks.ypanning);
  look.shade = looks.shade;
  look.pal = static_cast<std::uint8_t>(looks.pal);
  // The x-flip stays with the wall itself, like the repeats, while the y-flip on the next line
  // comes from looks.
  look.xflip = (w.cstat & WallXFlip) != 0;
  look.yflip = (looks.cstat & WallYFlip) != 0;
  switch (part) {
    case WallPart::Whole: look.zAlign = bottom ? sec.floorz : sec.ceilingz; break;
    // Here the align bit works the other way round from a whole wall: clear anchors the rows at
    // the next ceiling, the part's lower edge, and set anchors them at the sector's own ceiling.
    case WallPart::Upper:
    case WallPart::OneWay: look.zAlign = bottom ? sec.ceilingz : next.ceilingz; break;
    case WallPart::Lower: look.zAlign = bottom ? sec.ceilingz : next.floorz; break;
    case WallPart::Masked:
      // Since z grows downwards, min picks the higher floor and max the lower ceiling, which are
      // the edges of the opening. Floors at 0 and -4096 give -4096.
      look.zAlign = bottom ? std::min(sec.floorz, next.floorz) : std::max(sec.ceilingz, next.ceilingz);
      look.transparent255 = true;
      look.alpha = TranslucentAlpha((w.cstat & WallTranslucent) != 0, (w.cstat & WallTranslucentReversing) != 0);
      break;
  }
  return look;
}

bool UpperPartShows(const SectorRecord& sector, const SectorRecord& next) {
  return !((sector.ceilingstat & PlaneParallax) && (next.ceilingstat & PlaneParallax));
}

bool LowerPartShows(const SectorRecord& sector, const SectorRecord& next) {
  return !((sector.floorstat & PlaneParallax) && (next.floorstat & PlaneParallax));
}

double WallFraction(const MapDocument& map, int wall, double px, double py) {
  std::int32_t x2 = 0, y2 = 0;
  // Must succeed before the wall is indexed below.
  if (!WallSegmentEnd(map, wall, x2, y2)) return 0.0;
  const WallRecord& w = map.walls[static_cast<std::size_t>(wall)];
  const double dx = static_cast<double>(x2) - w.x, dy = static_cast<double>(y2) - w.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0) return 0.0;
  // A projection that isn't clamped, so points beyond the ends give values below 0 or above 1. For
  // a wall from (0, 0) to (1024, 0), the point (256, 500) gives 256 * 1024 / 1024^2 = 0.25.
  return ((px - w.x) * dx + (py - w.y) * dy) / length2;
}

double WallU(double t, int xrepeat, int xpanning, bool xflip) {
  const double repeat = 8.0 * xrepeat;
  return repeat * (xflip ? 1.0 - t : t) + xpanning;
}

int WallColumn(double t, int xrepeat, int xpanning, bool xflip, int w) {
  const int repeat = 8 * xrepeat;
  std::int64_t l = FloorToInt(repeat * t);
  // At t = 1 the floor gives repeat itself, one column too far. A repeat of 0 skips the clamp,
  // whose upper bound would fall below its lower one.
  if (repeat > 0) l = std::clamp<std::int64_t>(l, 0, repeat - 1);
  if (xflip) l = repeat - 1 - l;
  return Mod(l + xpanning, w);
}

double WallV(double z, std::int32_t zAlign, int yrepeat, int ypanning, int h, bool yflip) {
  // The panning is added before the flip, so a y-flip reverses it too. For h = 100 the panning
  // scale is 128, so a panning of 128 moves the picture 64 rows.
  const double v = (z - zAlign) * yrepeat / 2048.0 + ypanning * Pow2Above(h) / 256.0;
  return yflip ? -v : v;
}

int WallRow(double z, std::int32_t zAlign, int yrepeat, int ypanning, int h, bool yflip) {
  // The result can lie past the tile's last row when h isn't a power of two; WallTileRow folds it
  // back.
  return Mod(FloorToInt(WallV(z, zAlign, yrepeat, ypanning, h, yflip)), Pow2Above(h));
}

// One subtraction is enough because row is below Pow2Above(h), which is less than 2 * h. With h =
// 100, row 110 shows row 10.
int WallTileRow(int row, int h) { return row < h ? row : row - h; }

// --- Floors and ceilings ---------------------------------------------------

PlaneBase PlaneBaseOf(const MapDocument& map, int sector) {
  PlaneBase base;
  if (!IsValidSector(map, sector)) return base;
  const std::int32_t first = map.sectors[static_cast<std::size_t>(sector)].wallptr;
  if (!IsValidWall(map, first)) return base;
  const WallRecord& w = map.walls[static_cast<std::size_t>(first)];
  // Set before the wall's end is looked up, so a failed lookup still leaves the right origin with
  // the default +x direction.
  base.x = w.x;
  base.y = w.y;
  std::int32_t x2 = 0, y2 = 0;
  if (!WallSegmentEnd(map, first, x2, y2)) return base;
  const double dx = static_cast<double>(x2) - w.x, dy = static_cast<double>(y2) - w.y;
  const double len = std::hypot(dx, dy);
  if (len > 0) {
    base.fx = dx / len;
    base.fy = dy / len;
  }
  return base;
}

PlaneMapping FloorMappingOf(const MapDocument& map, int sector) {
  const SectorRecord& s = SectorAt(map, sector);
  // The values are matched by position, so they must keep the order of PlaneMapping's fields.
  return {s.floorstat, UnsignedByte(s.floorxpanning), UnsignedByte(s.floorypanning), s.floorheinum,
          PlaneBaseOf(map, sector)};
}

PlaneMapping CeilingMappingOf(const MapDocument& map, int sector) {
  const SectorRecord& s = SectorAt(map, sector);
  return {s.ceilingstat, UnsignedByte(s.ceilingxpanning), UnsignedByte(s.ceilingypanning), s.ceilingheinum,
          PlaneBaseOf(map, sector)};
}

TexelPoint PlaneTexel(const PlaneMapping& m, int w, int h, double px, double py) {
  const double s = (m.stat & PlaneSmooth) ? 8.0 : 16.0;
  double u = 0, v = 0;
  if (m.stat & PlaneAlign) {
    const double dx = px - m.base.x, dy = py - m.base.y;
    u = (dx * m.base.fx + dy * m.base.fy) / s;
    // (-fy, fx) is the wall direction turned a quarter, the same axis PlaneZ measures its slope
    // distance along.
    v = (dx * -m.base.fy + dy * m.base.fx) / s;
    if (m.stat & PlaneSloped) {
      const double slope = m.heinum / 4096.0;
      // Distance on the map is shorter than distance along the slope, so v grows by the ratio of
      // the two: heinum 4096 is a slope of 1 and stretches by sqrt(2).
      v *= std::sqrt(1.0 + slope * slope);
    }
  } else {
    u = px / s;
    v = -py / s;
  }
  // The order matters: flips act on the axes after the swap, and panning comes last so it is never
  // flipped. With u = 20, an x-flip, w = 64 and xpanning 128, the result is -20 + 32 = 12.
  if (m.stat & PlaneSwapXY) std::swap(u, v);
  if (m.stat & PlaneXFlip) u = -u;
  if (m.stat & PlaneYFlip) v = -v;
  return {u + m.xpanning * Pow2Below(w) / 256.0, v + m.ypanning * Pow2Below(h) / 256.0};
}

Texel PlaneTexelIndex(const PlaneMapping& m, int w, int h, double px, double py) {
  const TexelPoint t = PlaneTexel(m, w, h, px, py);
  return {Mod(FloorToInt(t.u), Pow2Below(w)), Mod(FloorToInt(t.v), Pow2Below(h))};
}

Texel PlaneTileTexel(int column, int row, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // Steps by the rounded height rather than h. In a 64 x 100 tile, column 1 row 0 is index 64,
  // which is still in tile column 0, at row 64.
  const std::int64_t index = static_cast<std::int64_t>(column) * Pow2Below(h) + row;
  const std::int64_t last = static_cast<std::int64_t>(w) * h - 1;
  // Needed for tiny tiles, since Pow2Below never goes under 2: a 1 x 1 tile can be asked for index
  // 3.
  const std::int64_t i = std::clamp<std::int64_t>(index, 0, last);
  return {static_cast<int>(i / h), static_cast<int>(i % h)};
}

double PlaneZ(std::int32_t z, int heinum, bool sloped, const PlaneBase& base, double px, double py) {
  if (!sloped) return z;
  // Signed, so the plane tilts the opposite way on the other side of the line.
  const double distance = (px - base.x) * -base.fy + (py - base.y) * base.fx;
  return z + heinum * distance / 256.0;
}

double FloorZAt(const MapDocument& map, int sector, double px, double py) {
  const SectorRecord& s = SectorAt(map, sector);
  return PlaneZ(s.floorz, s.floorheinum, (s.floorstat & PlaneSloped) != 0, PlaneBaseOf(map, sector), px, py);
}

double CeilingZAt(const MapDocument& map, int sector, double px, double py) {
  const SectorRecord& s = SectorAt(map, sector);
  return PlaneZ(s.ceilingz, s.ceilingheinum, (s.ceilingstat & PlaneSloped) != 0, PlaneBaseOf(map, sector), px, py);
}

// --- Shade -----------------------------------------------------------------

double VisibilityFactor(std::uint8_t sectorVisibility) {
  if (sectorVisibility == 0) return 1.0;
  // The sum wraps in 8 bits: 16 gives a factor of 2, while 240 wraps to 0 and removes the fog
  // altogether.
  return static_cast<double>(static_cast<std::uint8_t>(sectorVisibility + 16)) / 16.0;
}

int ShadeRow(int shade, double depth, int visibility, std::uint8_t sectorVisibility, int rows) {
  // At visibility 512 and factor 1, the row rises by one for every 1024 u of depth, so shade 4 at
  // depth 2048 gives row 6.
  const double fog = depth * visibility * VisibilityFactor(sectorVisibility) / 524288.0;
  const std::int64_t row = shade + FloorToInt(fog);
  // Negative shades end at row 0; rows must be at least 1 for the clamp bounds to be in order.
  return static_cast<int>(std::clamp<std::int64_t>(row, 0, rows - 1));
}

int SkyShadeRow(int shade, int visibility, std::uint8_t sectorVisibility, int rows) {
  const std::int64_t row = shade + FloorToInt(visibility * VisibilityFactor(sectorVisibility) / 256.0);
  return static_cast<int>(std::clamp<std::int64_t>(row, 0, rows - 1));
}

// --- Skies -------------------------------------------------------------------

SkyTexel SkyColumn(double theta, int w, int xpanning, int panelBits) {
  const int below = Pow2Below(w);
  // Brings any angle into one turn, negative ones included: -512 becomes 1536.
  const double turn = theta - 2048.0 * std::floor(theta / 2048.0);
  const std::int64_t c = FloorToInt(turn * below * (1 << panelBits) / 2048.0);
  // The panel comes from c before panning, so panning slides the picture inside each panel without
  // changing which tile is chosen. For w = 128 and theta 1536, c is 768, giving panel 6 and column
  // 0 plus the panning.
  return {Mod(c / below, 1 << panelBits), Mod(c + xpanning, w)};
}

double SkyU(double theta, int w, int xpanning, int panelBits) {
  // The angle isn't wrapped, so u keeps growing across the end of a turn instead of jumping back.
  return theta * Pow2Below(w) * (1 << panelBits) / 2048.0 + xpanning;
}

double SkyV(double tanElevation, int h, int ypanning) {
  return (h >> 1) + 128.0 * tanElevation + ypanning * Pow2Above(h) / 256.0;
}

// --- Sprites -----------------------------------------------------------------

PicAnm DecodePicAnm(std::uint32_t picanm) {
  PicAnm a;
  a.frames = static_cast<int>(picanm & 63);
  a.type = static_cast<int>((picanm >> 6) & 3);
  // The cast makes the byte signed, so 255 is an offset of -1.
  a.xoffset = static_cast<std::int8_t>((picanm >> 8) & 255);
  a.yoffset = static_cast<std::int8_t>((picanm >> 16) & 255);
  a.speed = static_cast<int>((picanm >> 24) & 15);
  return a;
}

int AnimationOffset(std::uint32_t picanm, std::int64_t totalclock) {
  const PicAnm a = DecodePicAnm(picanm);
  if (a.frames == 0) return 0;
  // A negative clock counts as 0. At speed 4, clock 120 gives step 7.
  const std::int64_t i = std::max<std::int64_t>(totalclock, 0) >> a.speed;
  switch (a.type) {
    case 1: {
      const int k = Mod(i, 2 * a.frames);
      // Runs up and back without repeating either end: 3 frames give 0, 1, 2, 3, 2, 1.
      return k < a.frames ? k : 2 * a.frames - k;
    }
    // The modulus is frames + 1 because the base picture takes a turn as well.
    case 2: return Mod(i, a.frames + 1);
    case 3: return -Mod(i, a.frames + 1);
    default: return 0;
  }
}

SpriteOffsets SpriteOffsetsOf(std::uint32_t framePicanm, const SpriteRecord& sprite) {
  const PicAnm a = DecodePicAnm(framePicanm);
  return {a.xoffset + sprite.xoffset, a.yoffset + sprite.yoffset};
}

SpriteHeights SpriteZRange(std::int32_t z, int h, int yrepeat, int yoff, bool centred) {
  const double texel = 4.0 * yrepeat;
  // A positive yoff raises the sprite, as smaller z is higher.
  double bottom = z - yoff * texel;
  if (centred) bottom += texel * ((h + 1) / 2);
  return {bottom - h * texel, bottom};
}

FaceSpan FaceSpriteSpan(int w, int xrepeat, int xoff, bool xflip) {
  const double texel = xrepeat / 5.0;
  // The halving drops the odd column: w = 65 at xrepeat 5 spans -32 to 33. A flip changes only the
  // sign of the offset.
  const double left = -((w >> 1) + (xflip ? -xoff : xoff)) * texel;
  return {left, left + w * texel};
}

WallSpriteEnds WallSpriteEndsOf(double x, double y, int ang, int w, int xrepeat, int xoff, bool xflip) {
  const double a = AngleRadians(ang);
  // At angle 0 this is (0, -1), so a 64-wide sprite at xrepeat 4 runs from y + 32 to y - 32.
  const double dx = std::sin(a), dy = -std::cos(a);
  const double texel = xrepeat / 4.0;
  const double back = ((w >> 1) + (xflip ? -xoff : xoff)) * texel;
  WallSpriteEnds e;
  e.x1 = x - back * dx;
  e.y1 = y - back * dy;
  e.x2 = e.x1 + w * texel * dx;
  e.y2 = e.y1 + w * texel * dy;
  return e;
}

FloorSpriteFrame FloorSpriteFrameOf(double x, double y, int ang, int w, int h, int xrepeat, int yrepeat, int xoff,
                                    int yoff, bool xflip, bool yflip) {
  const double a = AngleRadians(ang);
  const double s = std::sin(a), c = std::cos(a);
  const double tx = xrepeat / 4.0, ty = yrepeat / 4.0;
  const double ax = (w >> 1) + (xflip ? -xoff : xoff);
  const double ay = (h >> 1) + (yflip ? -yoff : yoff);
  FloorSpriteFrame f;
  // Steps back from the sprite's position by ax texels along u and ay along v, so texel (ax, ay)
  // lands exactly on (x, y).
  f.ox = x + ax * tx * s + ay * ty * c;
  f.oy = y - ax * tx * c + ay * ty * s;
  f.ux = -s * tx;
  f.uy = c * tx;
  f.vx = -c * ty;
  f.vy = -s * ty;
  f.w = w;
  f.xflip = xflip;
  return f;
}

TexelPoint FloorSpriteTexel(const FloorSpriteFrame& f, double px, double py) {
  const double dx = px - f.ox, dy = py - f.oy;
  const double uu = f.ux * f.ux + f.uy * f.uy, vv = f.vx * f.vx + f.vy * f.vy;
  // The two axes are perpendicular, so each can be solved alone; dividing by the squared length
  // turns map units into texels. A zero repeat leaves an axis of no length, which gives 0.
  const double u = uu > 0 ? (dx * f.ux + dy * f.uy) / uu : 0.0;
  const double v = vv > 0 ? (dx * f.vx + dy * f.vy) / vv : 0.0;
  return {f.xflip ? f.w - u : u, v};
}

bool FloorSpriteFaces(std::uint16_t cstat, double eyeZ, std::int32_t spriteZ) {
  if (!(cstat & SpriteOneSided)) return true;
  // Larger z is lower; an eye exactly level with the sprite counts as above.
  const bool below = eyeZ > spriteZ;
  return below == ((cstat & SpriteYFlip) != 0);
}

float TranslucentAlpha(bool translucent, bool reversing) {
  // The reversing bit has no effect on its own.
  if (!translucent) return 1.0f;
  return reversing ? 0.33f : 0.66f;
}

}  // namespace tamsorix
