/*
 * Checks the parts a tile sheet is drawn with: fitting a size into a box, resampling a tile's
 * pixels and writing text with the built-in font. They work on plain memory, so no files or window
 * are needed. Tile pixels run column by column, the RGBA pictures row by row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/PixelFont.h"
#include "art/TileSheet.h"

namespace tamsorix {
namespace {

TEST(FitTile, ScalesDownToFitAndUpByAtMostTheLimitKeepingTheAspect) {
  struct Case {
    int w, h, box;
    double maxScale;
    int ww, hh;
  };
  // 40 x 20 may double to 80 x 40, but the box holds it to 64 x 32. 1 x 1000 in 32 would be 0.032
  // wide and is kept at 1, while an empty tile stays 0 x 0.
  const Case cases[] = {
      {64, 64, 64, 1.0, 64, 64}, {128, 64, 64, 1.0, 64, 32}, {10, 300, 64, 1.0, 2, 64},
      {16, 8, 64, 1.0, 16, 8},   {16, 8, 64, 2.0, 32, 16},   {40, 20, 64, 2.0, 64, 32},
      {1, 1000, 32, 1.0, 1, 32}, {0, 5, 64, 1.0, 0, 0},      {3000, 1, 64, 1.0, 64, 1},
  };
  for (const Case& c : cases) {
    const ScaledSize s = FitTile(c.w, c.h, c.box, c.box, c.maxScale);
    EXPECT_EQ(s.width, c.ww) << c.w << "x" << c.h << " in " << c.box;
    EXPECT_EQ(s.height, c.hh) << c.w << "x" << c.h << " in " << c.box;
  }
}

TEST(NearestTile, EachPixelIsTheNearestOfTheTilesStillColumnByColumn) {
  // A 4 x 2 tile, column by column: column x holds 10x (top) and 10x + 1.
  const std::vector<std::uint8_t> tile = {0, 1, 10, 11, 20, 21, 30, 31};
  // Half size takes columns 0 and 2 of the top row.
  EXPECT_EQ(NearestTile(tile, 4, 2, {2, 1}), (std::vector<std::uint8_t>{0, 20}));
  EXPECT_EQ(NearestTile(tile, 4, 2, {4, 2}), tile);
  EXPECT_EQ(NearestTile(tile, 4, 2, {2, 2}), (std::vector<std::uint8_t>{0, 1, 20, 21}));
  // Twice the size: every pixel twice across and down.
  EXPECT_EQ(NearestTile({5, 6}, 1, 2, {2, 4}), (std::vector<std::uint8_t>{5, 5, 6, 6, 5, 5, 6, 6}));
}

TEST(PixelFont, TextsBecomeGlyphsWithTheMultiplicationSignAndAQuestionMarkForTheRest) {
  // The literal is split because an 8 right after \x97 would be read as another hex digit.
  const std::vector<int> glyphs = GlyphsOf(
      "Ab 7\xC3\x97"
      "8\xC3\xA9~");
  // Each two-byte UTF-8 character gives one glyph, so the unsupported one becomes a single
  // question mark.
  const std::vector<int> expected = {'A' - 32, 'b' - 32, 0, '7' - 32, FontGlyphCount - 1, '8' - 32, '?' - 32, '~' - 32};
  EXPECT_EQ(glyphs, expected);
  EXPECT_EQ(TextWidth(""), 0);
  // Two glyphs of 5 and one gap of 1, with no gap after the last.
  EXPECT_EQ(TextWidth("12"), 11);
  EXPECT_EQ(TextWidth("12", 2), 22);
}

TEST(PixelFont, DrawTextLightsTheGlyphsPixelsOnly) {
  constexpr int W = 20, H = 10;
  std::vector<std::uint8_t> rgba(4 * W * H, 0);
  DrawText(rgba.data(), W, H, 1, 2, "1", {9, 8, 7, 6});
  // The glyph of '1': rows ..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.
  const char* rows[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
  int lit = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The 5 x 7 glyph drawn at (1, 2) covers x 1 to 5 and y 2 to 8.
      const bool inGlyph = x >= 1 && x < 6 && y >= 2 && y < 9 && rows[y - 2][x - 1] == '#';
      const std::uint8_t* p = rgba.data() + 4 * (y * W + x);
      EXPECT_EQ(p[0], inGlyph ? 9 : 0) << x << "," << y;
      EXPECT_EQ(p[3], inGlyph ? 6 : 0) << x << "," << y;
      lit += inGlyph;
    }
  // The rows light 1 + 2 + 1 + 1 + 1 + 1 + 3 pixels.
  EXPECT_EQ(lit, 10);
  // Drawn partly outside the picture, at twice the size: no write outside it.
  DrawText(rgba.data(), W, H, 15, 5, "888", {1, 1, 1, 1}, 2);
}

TEST(PixelFont, TheSheetHoldsEveryGlyphInItsCell) {
  const std::vector<std::uint8_t> sheet = FontSheet();
  ASSERT_EQ(sheet.size(), 4u * FontSheetWidth * FontSheetHeight);
  for (int g = 1; g < FontGlyphCount; ++g) {  // every glyph but the space lights something
    bool lit = false;
    for (int y = 0; y < GlyphHeight; ++y)
      for (int x = 0; x < GlyphWidth; ++x)
        lit = lit || sheet[4 * static_cast<std::size_t>(y * FontSheetWidth + g * GlyphAdvance + x) + 3] == 255;
    EXPECT_TRUE(lit) << g;
  }
}

}  // namespace
}  // namespace tamsorix
