/*
 * Draws placeholder tiles for a map and packs them into ART files. PicturesOfMap lists each
 * picture number once with its first use, and MakeSampleTiles picks a drawing function by that
 * use, in list order. The drawing functions fill a Canvas through Paint, which turns six-bit
 * colours into palette indices. The canvases are collected in a map sorted by tile number, then
 * cut into runs of 256 numbers for EncodeArtFile. Nothing random is used, so the same map and
 * palette give the same drawings.
 */
#include "art/SampleTiles.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "art/ArtFormat.h"
#include "map/MapFlags.h"
#include "palette/SamplePalette.h"

namespace tamsorix {
namespace {

constexpr int TilesPerFile = 256;

// A tile being drawn: palette indices column by column, 255 (transparent)
// where nothing is drawn.
struct Canvas {
  int width, height;
  std::vector<std::uint8_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), TransparentIndex) {}
  // Points outside the canvas are ignored. Columns follow one another in memory: on a canvas 64
  // high, (2, 3) is element 2 * 64 + 3 = 131.
  void Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(x * height + y)] = index;
  }
};

// The opaque palette index nearest to a six-bit colour (never 255).
class Paint {
 public:
  explicit Paint(const PaletteData& palette) : base_(palette.BasePalettes[0]) {}
  std::uint8_t operator()(int r, int g, int b) const {
    return NearestColour(base_, std::clamp(r, 0, 63), std::clamp(g, 0, 63), std::clamp(b, 0, 63), TransparentIndex);
  }

 private:
  // A reference into the caller's palette, which must outlive the Paint.
  const BasePalette& base_;
};

// A small, fixed roughness for a texel: -2..2.
int Grain(int x, int y, int seed) {
  // Unsigned arithmetic, because these products are meant to wrap, which would be undefined for
  // int.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The top eight bits modulo 5 give 0..4. The cast comes before the subtraction so that 0 becomes
  // -2 in signed arithmetic.
  return static_cast<int>((h >> 24) % 5) - 2;
}

// Square stones with dark joints.
Canvas Floor(const Paint& paint, int style) {
  Canvas c(64, 64);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      // Joints lie on columns and rows 0, 16, 32 and 48. As 64 is a multiple of 16, the pattern
      // carries on unbroken when the tile repeats.
      const bool joint = x % 16 == 0 || y % 16 == 0;
      // Stones alternate like a chessboard: (20, 5) is in stone column 1, row 0, the sum is odd
      // and the stone dark.
      const bool dark = ((x / 16) + (y / 16)) % 2 == 1;
      const int g = Grain(x, y, 1);
      if (joint)
        c.Set(x, y, paint(10, 9, 8));
      else if (style == 0)
        c.Set(x, y, dark ? paint(30 + g, 27 + g, 22 + g) : paint(40 + g, 37 + g, 30 + g));
      else
        c.Set(x, y, dark ? paint(18 + g, 26 + g, 34 + g) : paint(26 + g, 36 + g, 44 + g));
    }
  return c;
}

// Panels with a light in the middle of each.
Canvas Ceiling(const Paint& paint, int style) {
  Canvas c(64, 64);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      const int px = x % 32, py = y % 32;
      // A panel has an edge on all four sides, so two neighbouring panels, also across a tile
      // border, show a seam two texels wide.
      const bool edge = px == 0 || py == 0 || px == 31 || py == 31;
      const bool light = px >= 12 && px < 20 && py >= 12 && py < 20;
      const int g = Grain(x, y, 2);
      if (edge)
        c.Set(x, y, paint(14, 14, 16));
      else if (light)
        c.Set(x, y, style == 0 ? paint(63, 60, 44) : paint(44, 60, 63));
      else
        c.Set(x, y, paint(26 + g, 26 + g, 30 + g));
    }
  return c;
}

// Bricks in offset rows, or upright planks.
Canvas Wall(const Paint& paint, int style) {
  Canvas c(64, 64);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      const int g = Grain(x, y, 3);
      if (style == 0) {
        // Odd rows are shifted by half a brick. The upright joints fall on x = 15, 31, 47, 63 in
        // even rows and on x = 7, 23, 39, 55 in odd ones.
        const int row = y / 8, shift = row % 2 ? 8 : 0;
        const bool mortar = y % 8 == 7 || (x + shift) % 16 == 15;
        const int tone = ((x + shift) / 16 + row * 3) % 3;
        c.Set(x, y, mortar ? paint(24, 23, 21) : paint(40 + 4 * tone + g, 14 + tone + g, 9 + g));
      } else {
        const bool gap = x % 16 == 0;
        // One nail in the middle of each plank at rows 4 and 36.
        const bool nail = (x % 16 == 8) && (y % 32 == 4);
        c.Set(x, y, gap ? paint(12, 7, 3) : nail ? paint(50, 50, 52) : paint(34 + g, 22 + g, 10 + g));
      }
    }
  return c;
}

// Someone standing, facing the viewer, on a transparent ground.
Canvas Figure(const Paint& paint) {
  Canvas c(32, 56);
  // These colours carry no grain, so they are looked up once before the loops.
  const std::uint8_t skin = paint(52, 40, 30), suit = paint(16, 30, 52), boots = paint(12, 10, 8),
                     belt = paint(50, 44, 10);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 56; ++y) {
      const int dx = x - 16;
      // The parts cover separate texels, so the order of these tests does not matter. The head
      // spans rows 1 to 11, as 5 * 5 is within 30 and 6 * 6 is not; the column at distance 8 stays
      // clear between body and arms.
      if (y < 12 && (dx * dx + (y - 6) * (y - 6)) <= 30) c.Set(x, y, skin);                 // head
      if (y >= 12 && y < 32 && std::abs(dx) <= 7) c.Set(x, y, y == 28 ? belt : suit);       // body
      if (y >= 13 && y < 28 && std::abs(dx) >= 9 && std::abs(dx) <= 11) c.Set(x, y, skin);  // arms
      if (y >= 32 && y < 50 && std::abs(dx) >= 2 && std::abs(dx) <= 6) c.Set(x, y, suit);   // legs
      if (y >= 50 && std::abs(dx) >= 1 && std::abs(dx) <= 7) c.Set(x, y, boots);            // feet
    }
  return c;
}

// A round token with a ring in one of the palette's ramps, for any other sprite.
Canvas Token(const Paint& paint, int picture) {
  Canvas c(32, 32);
  // The picture must not be negative, or the index into rgb would be too; PicturesOfMap drops such
  // numbers.
  const int hue = picture % 6;
  const int rgb[6][3] = {{63, 20, 10}, {20, 56, 16}, {16, 30, 63}, {60, 56, 10}, {50, 16, 56}, {14, 54, 54}};
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) {
      // The centre lies between texels 15 and 16, which keeps the circle symmetrical on an even
      // width.
      const double d = std::hypot(x - 15.5, y - 15.5);
      const int* k = rgb[hue];
      if (d <= 15 && d > 11)
        c.Set(x, y, paint(k[0], k[1], k[2]));
      else if (d <= 11)
        c.Set(x, y, paint(k[0] / 3 + 8, k[1] / 3 + 8, k[2] / 3 + 8));
      // Drawn after the disc so that it overwrites its middle.
      if (d <= 4) c.Set(x, y, paint(60, 60, 60));
    }
  return c;
}

// Frame `frame` of the animated light: its glow in another ramp each frame.
Canvas Light(const Paint& paint, int frame) {
  Canvas c(16, 16);
  const int rgb[4][3] = {{63, 16, 8}, {63, 50, 10}, {16, 60, 20}, {16, 36, 63}};
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      // The frame must be 0..3, the rows of rgb.
      const int* k = rgb[frame];
      if (d <= 7.5) {
        // The glow fades outwards without reaching black: a component of 63 is 58 at the four
        // middle texels and 10 at a distance of 7.5.
        const double f = 1.0 - d / 9.0;
        c.Set(x, y, paint(static_cast<int>(k[0] * f), static_cast<int>(k[1] * f), static_cast<int>(k[2] * f)));
      }
    }
  return c;
}

}  // namespace

// The order of the list matters to MakeSampleTiles, which alternates styles along it and makes the
// first sprite entry the figure. Sectors come first, then walls, then sprites, so a picture used
// on both a floor and a wall counts as a floor.
std::vector<std::pair<int, SamplePictureUse>> PicturesOfMap(const MapDocument& map) {
  std::vector<std::pair<int, SamplePictureUse>> pictures;
  auto add = [&pictures](int picture, SamplePictureUse use) {
    // Numbers outside 0..TileCount - 1 are skipped, so they get no tile.
    if (picture < 0 || picture >= TileCount) return;
    for (const auto& p : pictures)
      if (p.first == picture) return;
    pictures.push_back({picture, use});
  };
  for (int s = 0; s < map.numsectors; ++s) {
    add(map.sectors[static_cast<std::size_t>(s)].floorpicnum, SamplePictureUse::Floor);
    add(map.sectors[static_cast<std::size_t>(s)].ceilingpicnum, SamplePictureUse::Ceiling);
  }
  for (int w = 0; w < map.numwalls; ++w) {
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    add(wall.picnum, SamplePictureUse::Wall);
    // With neither flag set, whatever overpicnum holds is left out.
    if (wall.cstat & (WallMasked | WallOneWay)) add(wall.overpicnum, SamplePictureUse::Wall);
  }
  for (int i = 0; i < map.numsprites; ++i)
    add(map.sprites[static_cast<std::size_t>(i)].picnum, SamplePictureUse::Sprite);
  return pictures;
}

std::vector<SampleTileFile> MakeSampleTiles(const MapDocument& map, const PaletteData& palette) {
  const Paint paint(palette);
  // Sorted by tile number, so the last entry gives the highest tile.
  std::map<int, Canvas> drawn;
  std::map<int, std::uint32_t> picanm;
  std::map<SamplePictureUse, int> seen;
  bool figure = false;
  for (const auto& [picture, use] : PicturesOfMap(map)) {
    // Each use has its own counter, starting at 0: the first floor gets style 0, the second 1, the
    // third 0 again. Sprites ignore the style.
    const int style = seen[use]++ % 2;
    switch (use) {
      case SamplePictureUse::Floor: drawn.emplace(picture, Floor(paint, style)); break;
      case SamplePictureUse::Ceiling: drawn.emplace(picture, Ceiling(paint, style)); break;
      case SamplePictureUse::Wall: drawn.emplace(picture, Wall(paint, style)); break;
      case SamplePictureUse::Sprite:
        // The first sprite picture (the player start) is a figure, the others tokens.
        drawn.emplace(picture, figure ? Token(paint, picture) : Figure(paint));
        figure = true;
        break;
    }
  }
  // The bound is inclusive because SampleAnimationFrames counts the frames after the first: tiles
  // 200 to 203. emplace keeps an entry that is already there, so a map picture with one of these
  // numbers keeps its own drawing.
  for (int f = 0; f <= SampleAnimationFrames; ++f) drawn.emplace(SampleAnimationTile + f, Light(paint, f));
  // Forward, speed 4 (a frame each 16 ticks of the game's 120 a second).
  picanm[SampleAnimationTile] = static_cast<std::uint32_t>(SampleAnimationFrames) | 2u << 6 | 4u << 24;

  // The animation guarantees that drawn is not empty, so rbegin is valid. With 700 as the highest
  // tile, 700 / 256 = 2 and files 0, 1 and 2 are made.
  const int lastFile = drawn.rbegin()->first / TilesPerFile;
  std::vector<SampleTileFile> files;
  for (int k = 0; k <= lastFile; ++k) {
    std::vector<ArtTileRecord> records(TilesPerFile);
    std::vector<std::vector<std::uint8_t>> pixels(TilesPerFile);
    for (int i = 0; i < TilesPerFile; ++i) {
      const int n = k * TilesPerFile + i;
      auto it = drawn.find(n);
      // A number without a drawing keeps its default record and an empty pixel list, which holds
      // its place in the file.
      if (it == drawn.end()) continue;
      records[static_cast<std::size_t>(i)].width = static_cast<std::int16_t>(it->second.width);
      records[static_cast<std::size_t>(i)].height = static_cast<std::int16_t>(it->second.height);
      // Asking count first keeps operator[] from adding an entry for each tile without animation
      // bits.
      records[static_cast<std::size_t>(i)].picanm = picanm.count(n) ? picanm[n] : 0;
      // Copied as it stands, since the Canvas already has the column order of ART files.
      pixels[static_cast<std::size_t>(i)] = it->second.pixels;
    }
    files.push_back({TileFileName(k), EncodeArtFile(k * TilesPerFile, TilesPerFile, records, pixels)});
  }
  return files;
}

}  // namespace tamsorix
