#pragma once
// The flag words of the map records, bit by bit: floorstat and ceilingstat
// of a sector (the same bits for both planes), the wall cstat and the sprite
// cstat. Each word has its masks and a table of (bit, name, value) in bit
// order; the editors rebuild the words from their check boxes with these
// names, and every test of a bit elsewhere uses them too.
#include <array>
#include <cstdint>
#include <string_view>

namespace tamsorix {

struct FlagBit {
  int bit;                // bit number, 0 = lowest
  std::string_view name;  // what the bit means
  std::uint16_t value;    // 1 << bit
};

// floorstat / ceilingstat
inline constexpr std::uint16_t PlaneParallax = 1;
inline constexpr std::uint16_t PlaneSloped = 2;
inline constexpr std::uint16_t PlaneSwapXY = 4;
inline constexpr std::uint16_t PlaneSmooth = 8;  // double smoothness: the image at half size
inline constexpr std::uint16_t PlaneXFlip = 16;
inline constexpr std::uint16_t PlaneYFlip = 32;
inline constexpr std::uint16_t PlaneAlign = 64;    // image aligned to the sector's first wall
inline constexpr std::uint16_t PlaneMasked = 128;  // bits 7-8: 1 masked, 2 translucent, 3 reverse translucent
inline constexpr std::uint16_t PlaneTranslucent = 256;
inline constexpr std::uint16_t PlaneMaskingMask = PlaneMasked | PlaneTranslucent;
// The bits that have a check box in the wall and sector editor.
inline constexpr std::uint16_t PlaneEditorBits =
    PlaneParallax | PlaneSloped | PlaneSwapXY | PlaneSmooth | PlaneXFlip | PlaneYFlip | PlaneAlign;

inline constexpr std::array<FlagBit, 9> PlaneFlagBits{{
    {0, "parallax", PlaneParallax},
    {1, "sloped", PlaneSloped},
    {2, "swap x and y", PlaneSwapXY},
    {3, "smooth", PlaneSmooth},
    {4, "x-flip", PlaneXFlip},
    {5, "y-flip", PlaneYFlip},
    {6, "align to first wall", PlaneAlign},
    {7, "masked", PlaneMasked},
    {8, "translucent", PlaneTranslucent},
}};

// wall cstat
inline constexpr std::uint16_t WallBlocking = 1;     // blocks movement
inline constexpr std::uint16_t WallSwapBottom = 2;   // bottom of a two-sided wall drawn from the other side's wall
inline constexpr std::uint16_t WallAlignBottom = 4;  // image aligned to the bottom (doors), else the top
inline constexpr std::uint16_t WallXFlip = 8;
inline constexpr std::uint16_t WallMasked = 16;  // masked wall (overpicnum)
inline constexpr std::uint16_t WallOneWay = 32;
inline constexpr std::uint16_t WallHitscan = 64;  // blocks shots
inline constexpr std::uint16_t WallTranslucent = 128;
inline constexpr std::uint16_t WallYFlip = 256;
inline constexpr std::uint16_t WallTranslucentReversing = 512;
// The bits that have a check box in the wall and sector editor (all ten).
inline constexpr std::uint16_t WallEditorBits = WallBlocking | WallSwapBottom | WallAlignBottom | WallXFlip |
                                                WallMasked | WallOneWay | WallHitscan | WallTranslucent | WallYFlip |
                                                WallTranslucentReversing;

inline constexpr std::array<FlagBit, 10> WallFlagBits{{
    {0, "blocking", WallBlocking},
    {1, "bottom swapped", WallSwapBottom},
    {2, "aligned to bottom", WallAlignBottom},
    {3, "x-flip", WallXFlip},
    {4, "masked", WallMasked},
    {5, "one way", WallOneWay},
    {6, "hitscan", WallHitscan},
    {7, "translucent", WallTranslucent},
    {8, "y-flip", WallYFlip},
    {9, "translucence reversing", WallTranslucentReversing},
}};

// sprite cstat
inline constexpr std::uint16_t SpriteBlocking = 1;  // blocks movement
inline constexpr std::uint16_t SpriteTranslucent = 2;
inline constexpr std::uint16_t SpriteXFlip = 4;
inline constexpr std::uint16_t SpriteYFlip = 8;
inline constexpr std::uint16_t SpriteWallAligned = 16;   // bits 4-5: orientation, 0 face sprite,
inline constexpr std::uint16_t SpriteFloorAligned = 32;  // 1 wall sprite, 2 floor sprite
inline constexpr std::uint16_t SpriteOrientationMask = SpriteWallAligned | SpriteFloorAligned;
inline constexpr std::uint16_t SpriteOneSided = 64;
inline constexpr std::uint16_t SpriteRealCentred = 128;  // centred on its middle, else on its foot
inline constexpr std::uint16_t SpriteHitscan = 256;      // blocks shots
inline constexpr std::uint16_t SpriteTranslucentReversing = 512;
inline constexpr std::uint16_t SpriteInvisible = 32768;
// The bits that have a check box of their own in the sprite editor; the
// orientation has one three-state box.
inline constexpr std::uint16_t SpriteEditorBits = SpriteBlocking | SpriteTranslucent | SpriteXFlip | SpriteYFlip |
                                                  SpriteOneSided | SpriteRealCentred | SpriteHitscan |
                                                  SpriteTranslucentReversing | SpriteInvisible;

inline constexpr std::array<FlagBit, 11> SpriteFlagBits{{
    {0, "blocking", SpriteBlocking},
    {1, "translucent", SpriteTranslucent},
    {2, "x-flip", SpriteXFlip},
    {3, "y-flip", SpriteYFlip},
    {4, "wall sprite", SpriteWallAligned},
    {5, "floor sprite", SpriteFloorAligned},
    {6, "one sided", SpriteOneSided},
    {7, "real centred", SpriteRealCentred},
    {8, "hitscan", SpriteHitscan},
    {9, "translucence reversing", SpriteTranslucentReversing},
    {15, "invisible", SpriteInvisible},
}};

}  // namespace tamsorix
