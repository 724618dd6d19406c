/*
 * Checks how palette data becomes the colours that tiles are shown in. Six-bit palette entries are
 * widened to eight bits, optionally after a palette swap and a shade, giving a map of 256 colours
 * in which index 255 is clear. That map then colours a tile's pixels, or is searched backwards for
 * the index nearest to a colour.
 */
#include "art/TileColours.h"

#include <gtest/gtest.h>

#include <memory>

namespace tamsorix {
namespace {

TEST(TileColours, SixBitsWidenAsPalExportDoesAndIndex255IsTransparent) {
  auto palette = std::make_unique<PaletteData>();
  // Widening is value * 255 / 63 rounded down, so 31 gives 125. Values above 63 are held at 255.
  const std::uint8_t six[] = {0, 1, 31, 62, 63, 64, 255};
  const std::uint8_t eight[] = {0, 4, 125, 250, 255, 255, 255};
  for (std::size_t i = 0; i < 7; ++i) palette->BasePalettes[0][i] = {six[i], six[i], 0};
  palette->BasePalettes[0][255] = {10, 20, 30};
  const TileColourMap map = Palette0Colours(*palette);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(map[i].r, eight[i]) << i;
    EXPECT_EQ(map[i].a, 255) << i;
  }
  EXPECT_EQ(map[255], (TileRgba{0, 0, 0, 0}));
}

TEST(TileColours, ShadeAndPaletteSwapGoThroughTheLookupThenTheShadeTable) {
  auto palette = std::make_unique<PaletteData>();
  for (std::size_t i = 0; i < 256; ++i) palette->BasePalettes[0][i] = {static_cast<std::uint8_t>(i % 64), 0, 0};
  // Table 2 serves palette number 3, as number 0 means no swap and has no table.
  palette->LookupTables[2][10] = 20;  // palette number 3 swaps 10 for 20
  palette->ShadeTables[5][20] = 33;   // shade 5 darkens 20 to 33
  palette->ShadeTables[5][10] = 44;   // and 10 to 44
  palette->ShadeTables[0][20] = 21;   // shade 0 maps 20 to 21
  // The swap comes first: 10 becomes 20, and shade 5 turns 20 into 33. In the other order 10 would
  // become 44.
  EXPECT_EQ(ShadedColours(*palette, 5, 3)[10].r, EightBitIntensity(33));
  EXPECT_EQ(ShadedColours(*palette, 5, 0)[10].r, EightBitIntensity(44));
  EXPECT_EQ(ShadedColours(*palette, 0, 3)[10].r, EightBitIntensity(21));
  EXPECT_EQ(ShadedColours(*palette, 5, 3)[255].a, 0);
}

TEST(TileColours, GreyRampWithoutAPalette) {
  const TileColourMap grey = GreyRamp();
  EXPECT_EQ(grey[0], (TileRgba{0, 0, 0, 255}));
  EXPECT_EQ(grey[128], (TileRgba{128, 128, 128, 255}));
  EXPECT_EQ(grey[255].a, 0);
}

TEST(TileColours, ColumnsBecomeRowsFromTheTop) {
  TileColourMap map = GreyRamp();
  // 3 wide, 2 high, stored column by column: (0,0) (0,1) (1,0) (1,1) (2,0) (2,1).
  const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 255};
  const std::vector<std::uint8_t> rgba = ColourTile(pixels, 3, 2, map);
  ASSERT_EQ(rgba.size(), 24u);
  // Pixel (x, y) is stored at x * 2 + y, so the top row takes positions 0, 2 and 4. The grey ramp
  // makes red equal to the index.
  const int rowMajor[6] = {1, 3, 5, 2, 4, 255};
  for (int i = 0; i < 6; ++i) {
    if (rowMajor[i] == 255) {
      EXPECT_EQ(rgba[static_cast<std::size_t>(4 * i + 3)], 0);
    } else {
      EXPECT_EQ(rgba[static_cast<std::size_t>(4 * i)], rowMajor[i]) << i;
    }
  }
}

TEST(TileColours, NearestIndexTakesTheLowerIndexOnATieAndNever255) {
  TileColourMap map{};
  for (auto& c : map) c = {200, 200, 200, 255};
  map[7] = {10, 10, 10, 255};
  map[9] = {10, 10, 10, 255};  // the same colour again
  map[255] = {0, 0, 0, 0};     // exactly black, but 255 is never chosen
  map[3] = {12, 10, 10, 255};
  map[4] = {8, 10, 10, 255};  // as far from 10 as 3 is
  NearestIndex nearest(map);
  EXPECT_EQ(nearest(10, 10, 10), 7);
  // Index 4 is nearest to black by squared distance: 64 + 100 + 100 = 264, against 300 for index
  // 7.
  EXPECT_EQ(nearest(0, 0, 0), 4);
  EXPECT_EQ(nearest(10, 10, 10), 7);  // from the cache
  map[3] = {11, 10, 10, 255};
  map[4] = {9, 10, 10, 255};
  map[7] = map[9] = {200, 200, 200, 255};
  // A new search is built for the changed map, so no cached answer can decide the tie. Indices 3
  // and 4 are both one step away in red.
  NearestIndex tie(map);
  EXPECT_EQ(tie(10, 10, 10), 3);
}

}  // namespace
}  // namespace tamsorix
