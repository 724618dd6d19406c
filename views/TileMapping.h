#pragma once
// How the game's engine puts a tile on a surface, as small pure functions:
// the texel of a wall point, of a floor or ceiling point, the height of a
// sloped plane, the shade table row, the sky's panel and column, the corners
// of face, wall and floor sprites and the frame of an animated tile. The
// textured 3D view draws with them; nothing here draws.
//
// Units: x and y in map units (u), heights in z units (16 per u, z grows
// downwards), angles in 2048ths of a turn (0 is +x, 512 is +y), texels of a
// tile of w x h stored column by column. Panning and repeat bytes are read
// unsigned (0..255), shades signed.
#include <array>
#include <cstdint>

#include "map/MapDocument.h"

namespace tamsorix {

// --- Sizes ---------------------------------------------------------------

// 2^floor(log2 n) with an exponent of at least 1 (so 2 for n < 4).
int Pow2Below(int n);
// 2^ceil(log2 n); 1 for n <= 1.
int Pow2Above(int n);
// The true modulo: a result in 0..m-1 for any a (m > 0).
int Mod(std::int64_t a, int m);
// floor(x) as an integer, clamped to the 32-bit range.
std::int64_t FloorToInt(double x);

// --- Walls ---------------------------------------------------------------

// The part of a wall being drawn.
enum class WallPart {
  Whole,   // a wall with no sector behind it
  Upper,   // above the next sector's ceiling
  Lower,   // below the next sector's floor
  Masked,  // the opening, with the masked picture (overpicnum)
  OneWay,  // the opening of a one-way wall, drawn solid with the masked picture
};

// What a part of a wall is drawn with, from the alignment table: the
// picture (before animation) and the z its rows start from, the panning,
// shade and palette of the wall that gives them, the repeats and the x-flip
// of the wall itself.
struct WallLook {
  int picnum = 0;
  std::int32_t zAlign = 0;
  int xrepeat = 0, yrepeat = 0;    // this wall's
  int xpanning = 0, ypanning = 0;  // of the wall that gives the look
  int shade = 0;
  int pal = 0;
  bool xflip = false;
  bool yflip = false;
  bool transparent255 = false;  // index 255 shows what is behind
  float alpha = 1.0f;           // translucent masked walls: 0.66, reversed 0.33
};

// The look of one part of wall `wall`, a wall of sector `sector`. A lower
// part of a wall with "bottom swapped" takes the picture, panning, shade,
// palette and the align-bottom and y-flip bits from the wall on the other
// side (when there is one). Parts that need a sector behind use the wall's
// own sector in its place when nextsector is not a sector.
WallLook LookOfWallPart(const MapDocument& map, int wall, int sector, WallPart part);

// The upper (lower) part is left out when both ceilings (floors) are skies.
bool UpperPartShows(const SectorRecord& sector, const SectorRecord& next);
bool LowerPartShows(const SectorRecord& sector, const SectorRecord& next);

// The fraction t of the whole wall at the foot of (px, py) on its line: 0 at
// the wall's point, 1 at point2 (0 for a wall of no length).
double WallFraction(const MapDocument& map, int wall, double px, double py);

// u in texels at fraction t (0 at the wall's point, 1 at point2) of the
// whole wall: 8 * xrepeat * t + xpanning, or 8 * xrepeat * (1 - t) +
// xpanning when x-flipped. Continuous, for texture coordinates.
double WallU(double t, int xrepeat, int xpanning, bool xflip);
// The texel column at t as the game picks it: floor(8 * xrepeat * t) kept
// within the repeat (8 * xrepeat - 1 - that when x-flipped), plus the
// panning, modulo the tile's true width w.
int WallColumn(double t, int xrepeat, int xpanning, bool xflip, int w);
// v in rows at height z: (z - zAlign) * yrepeat / 2048 + ypanning * H / 256
// with H the tile's height rounded up to a power of two; negated when
// y-flipped. Continuous, for texture coordinates.
double WallV(double z, std::int32_t zAlign, int yrepeat, int ypanning, int h, bool yflip);
// The row at height z: floor(WallV) modulo H (see WallV).
int WallRow(double z, std::int32_t zAlign, int yrepeat, int ypanning, int h, bool yflip);
// The tile row shown for a wall row r (0..H-1) of a tile whose height h is
// not a power of two: rows past the tile repeat its top rows.
int WallTileRow(int row, int h);

// --- Floors and ceilings ---------------------------------------------------

// The line a plane is aligned to and hinges on: the sector's first wall,
// from (x, y) along the unit vector (fx, fy). A first wall of no length
// counts as pointing along +x.
struct PlaneBase {
  double x = 0, y = 0;
  double fx = 1, fy = 0;
};
PlaneBase PlaneBaseOf(const MapDocument& map, int sector);

// What the texels of a floor or ceiling follow.
struct PlaneMapping {
  std::uint16_t stat = 0;  // floorstat or ceilingstat
  int xpanning = 0, ypanning = 0;
  int heinum = 0;
  PlaneBase base;
};
PlaneMapping FloorMappingOf(const MapDocument& map, int sector);
PlaneMapping CeilingMappingOf(const MapDocument& map, int sector);

struct TexelPoint {
  double u = 0, v = 0;
};

// u and v in texels at the map point (px, py) of a plane whose tile is
// w x h: 16 u per texel (8 with "smooth"), absolute (u = x, v = -y) or
// relative to the first wall (u along it, v into the sector, stretched by
// the slope when sloped), then swapped, flipped, and panned by panning * W
// / 256 and panning * H / 256 (W, H: the tile's sides rounded down to powers
// of two). Continuous, for texture coordinates.
TexelPoint PlaneTexel(const PlaneMapping& m, int w, int h, double px, double py);

struct Texel {
  int x = 0, y = 0;
};
// The column and row the game reads: floor(u) modulo W, floor(v) modulo H.
Texel PlaneTexelIndex(const PlaneMapping& m, int w, int h, double px, double py);
// The texel of the w x h tile that the game shows at plane column and row
// (column < W, row < H): it addresses column * H + row in the tile's
// column-by-column pixels, so a tile whose sides are not powers of two is
// cropped (width) or sheared (height).
Texel PlaneTileTexel(int column, int row, int w, int h);

// The height of a plane at (px, py): its z field, plus heinum * distance
// from the first wall's line (into the sector) / 256 when sloped; heinum
// 4096 rises 16 z units per unit (45 degrees).
double PlaneZ(std::int32_t z, int heinum, bool sloped, const PlaneBase& base, double px, double py);
double FloorZAt(const MapDocument& map, int sector, double px, double py);
double CeilingZAt(const MapDocument& map, int sector, double px, double py);

// --- Shade -----------------------------------------------------------------

inline constexpr int GameShadeRows = 32;
// The engine's visibility when nothing else is set.
inline constexpr int DefaultVisibility = 512;

// A sector's fog factor from its visibility byte: ((byte + 16) mod 256) / 16,
// or 1 for 0.
double VisibilityFactor(std::uint8_t sectorVisibility);
// The shade table row: shade + floor(depth * visibility * factor / 524288),
// kept within 0..rows-1; depth is the distance along the view axis in u.
int ShadeRow(int shade, double depth, int visibility, std::uint8_t sectorVisibility, int rows = GameShadeRows);
// A sky's row: its plane's shade + floor(visibility * factor / 256).
int SkyShadeRow(int shade, int visibility, std::uint8_t sectorVisibility, int rows = GameShadeRows);

// --- Skies -------------------------------------------------------------------

// The game's sky: 2^3 = 8 panels round the turn.
inline constexpr int SkyPanelBits = 3;

struct SkyTexel {
  int panel = 0;   // which of the panels: the tile is picnum + its offset
  int column = 0;  // texel column of that tile
};
// At view angle theta (2048ths of a turn) on a sky of tile width w: c =
// floor(theta * W * 2^bits / 2048) (W: w rounded down to a power of two),
// panel (c / W) mod 2^bits, column (c + xpanning) mod w.
SkyTexel SkyColumn(double theta, int w, int xpanning, int panelBits = SkyPanelBits);
// u of the sky cylinder at angle theta (continuous): theta * W * 2^bits /
// 2048 + xpanning.
double SkyU(double theta, int w, int xpanning, int panelBits = SkyPanelBits);
// v of the sky cylinder at an elevation whose tangent is given (positive
// looking down): h / 2 + 128 * tan + ypanning * H / 256 (H: h rounded up to
// a power of two); rows wrap at H.
double SkyV(double tanElevation, int h, int ypanning);

// --- Sprites -----------------------------------------------------------------

// The fields of a tile's animation word.
struct PicAnm {
  int frames = 0;  // extra frames, 0..63
  int type = 0;    // 0 none, 1 oscillating, 2 forward, 3 backward
  int xoffset = 0, yoffset = 0;
  int speed = 0;  // the clock is divided by 2^speed
};
PicAnm DecodePicAnm(std::uint32_t picanm);

// The game's clock runs at 120 ticks a second.
inline constexpr int ClockRate = 120;
// The offset from picnum to the frame shown at clock time `totalclock`.
int AnimationOffset(std::uint32_t picanm, std::int64_t totalclock);

// A sprite's offsets: the animation word's of the frame shown plus the
// sprite's own.
struct SpriteOffsets {
  int x = 0, y = 0;
};
SpriteOffsets SpriteOffsetsOf(std::uint32_t framePicanm, const SpriteRecord& sprite);

// The heights of a face or wall sprite of tile height h: 4 * yrepeat z units
// a texel, the bottom at z - yoff texels, lowered by half the tile
// (rounded up) when centred, the top h texels above.
struct SpriteHeights {
  double top = 0, bottom = 0;
};
SpriteHeights SpriteZRange(std::int32_t z, int h, int yrepeat, int yoff, bool centred);

// A face sprite's edges along the viewer's right, from its centre: xrepeat
// / 5 u a texel, the left edge at -((w >> 1) + xoff) texels, or -((w >> 1)
// - xoff) when x-flipped (its columns then run right to left).
struct FaceSpan {
  double left = 0, right = 0;
};
FaceSpan FaceSpriteSpan(int w, int xrepeat, int xoff, bool xflip);

// A wall sprite's ends: xrepeat / 4 u a texel along d = (sin a, -cos a)
// (a the sprite's angle), P1 = S - ((w >> 1) + xoff') * texel * d, P2 = P1 +
// w texels along d, xoff' = -xoff when x-flipped. Its front faces the
// sprite's angle; column 0 is at P1 (w - 1 when x-flipped) seen from the
// front.
struct WallSpriteEnds {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
WallSpriteEnds WallSpriteEndsOf(double x, double y, int ang, int w, int xrepeat, int xoff, bool xflip);

// A floor sprite's texel frame: texel (0, 0) at (ox, oy), one texel along u
// is (ux, uy) and along v is (vx, vy) in u; x-flipped sprites read column w -
// u. Seen from above, the image's top points along the sprite's angle.
struct FloorSpriteFrame {
  double ox = 0, oy = 0;
  double ux = 0, uy = 0;
  double vx = 0, vy = 0;
  int w = 0;
  bool xflip = false;
};
FloorSpriteFrame FloorSpriteFrameOf(double x, double y, int ang, int w, int h, int xrepeat, int yrepeat, int xoff,
                                    int yoff, bool xflip, bool yflip);
// The texel at map point (px, py) of a floor sprite (continuous).
TexelPoint FloorSpriteTexel(const FloorSpriteFrame& f, double px, double py);
// A one-sided floor sprite shows from above (eye z below the sprite's z
// value) when not y-flipped, from below when y-flipped; a two-sided one
// from both.
bool FloorSpriteFaces(std::uint16_t cstat, double eyeZ, std::int32_t spriteZ);

// The opacity of a translucent masked wall or sprite: 0.66, or 0.33 with
// translucence reversing; 1 when not translucent.
float TranslucentAlpha(bool translucent, bool reversing);

}  // namespace tamsorix
