#include "palette/SamplePalette.h"

#include <algorithm>

namespace tamsorix {
namespace {

struct Rgb {
  int r, g, b;
};

// The brightest colour of each ramp (six-bit).
constexpr Rgb RampTops[16] = {
    {63, 63, 63}, {63, 12, 8},  {63, 36, 6},  {63, 60, 10}, {18, 58, 14}, {10, 50, 40}, {14, 60, 63}, {12, 24, 63},
    {40, 18, 63}, {63, 16, 52}, {44, 28, 14}, {63, 46, 34}, {40, 44, 16}, {14, 16, 36}, {63, 40, 48}, {56, 60, 63},
};

std::uint8_t Six(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 63)); }

// `c`, or when one of the first `count` colours of `base` is already `c`,
// the colour a step at a time away from it (blue, then green, then red, each
// up, then down) that none of them is.
PaletteColour Unseen(const BasePalette& base, int count, PaletteColour c) {
  auto seen = [&base, count](const PaletteColour& x) {
    return std::find(base.begin(), base.begin() + count, x) != base.begin() + count;
  };
  for (int step = 1; seen(c) && step < 64; ++step)
    for (std::uint8_t PaletteColour::*channel : {&PaletteColour::blue, &PaletteColour::green, &PaletteColour::red})
      for (int sign : {1, -1}) {
        PaletteColour moved = c;
        moved.*channel = Six(moved.*channel + sign * step);
        if (!seen(moved)) return moved;
      }
  return c;
}

}  // namespace

std::uint8_t NearestColour(const BasePalette& palette, int red, int green, int blue, int count) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const PaletteColour& c = palette[static_cast<std::size_t>(i)];
    const int dr = c.red - red, dg = c.green - green, db = c.blue - blue;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void MakeSamplePalette(PaletteData& p) {
  BasePalette& base = p.BasePalettes[0];
  for (int i = 0; i < 256; ++i) {
    const Rgb top = RampTops[i / 16];
    const int level = i % 16 + 1;  // 1..16, darkest first
    base[static_cast<std::size_t>(i)] = {Six(top.r * level / 16), Six(top.g * level / 16), Six(top.b * level / 16)};
  }
  base[0] = {0, 0, 0};
  // No colour twice, so a picture's colours map back to their indices.
  for (int i = 1; i < 256; ++i) base[static_cast<std::size_t>(i)] = Unseen(base, i, base[static_cast<std::size_t>(i)]);

  // Alternative palettes: underwater blue, night-vision green, sepia, inverted, grey.
  for (int i = 0; i < 256; ++i) {
    const PaletteColour c = base[static_cast<std::size_t>(i)];
    const int grey = (c.red * 30 + c.green * 59 + c.blue * 11) / 100;
    const auto at = static_cast<std::size_t>(i);
    p.BasePalettes[1][at] = {Six(c.red / 2), Six(c.green * 3 / 4), Six(c.blue + 12)};
    p.BasePalettes[2][at] = {Six(grey / 4), Six(grey + 8), Six(grey / 4)};
    p.BasePalettes[3][at] = {Six(grey + 10), Six(grey * 4 / 5 + 4), Six(grey / 2)};
    p.BasePalettes[4][at] = {Six(63 - c.red), Six(63 - c.green), Six(63 - c.blue)};
    p.BasePalettes[5][at] = {Six(grey), Six(grey), Six(grey)};
  }

  // Lookup table t moves every ramp t + 1 ramps on, keeping its level.
  for (int t = 0; t < LookupTableCount; ++t)
    for (int i = 0; i < 256; ++i)
      p.LookupTables[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(((i / 16 + t + 1) % 16) * 16 + i % 16);

  // 32 shade tables from full light to dark, then 256 blend tables (entry
  // b of table 32 + a is the colour halfway between a and b), then 32
  // tables that leave every colour as it is.
  for (int s = 0; s < 32; ++s)
    for (int i = 0; i < 256; ++i) {
      const PaletteColour c = base[static_cast<std::size_t>(i)];
      p.ShadeTables[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] =
          NearestColour(base, c.red * (32 - s) / 32, c.green * (32 - s) / 32, c.blue * (32 - s) / 32);
    }
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const PaletteColour ca = base[static_cast<std::size_t>(a)], cb = base[static_cast<std::size_t>(b)];
      p.ShadeTables[static_cast<std::size_t>(32 + a)][static_cast<std::size_t>(b)] =
          NearestColour(base, (ca.red + cb.red) / 2, (ca.green + cb.green) / 2, (ca.blue + cb.blue) / 2);
    }
  for (int s = 288; s < ShadeTableCount; ++s)
    for (int i = 0; i < 256; ++i)
      p.ShadeTables[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
}

}  // namespace tamsorix
