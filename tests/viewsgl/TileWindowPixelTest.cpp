// Real pixels of the tile window, drawn by OpenGL on an OSMesa context: a
// tile in its colours, its transparent pixels showing the cell's ground,
// its number under it in the tool's font; tiles sharing a texture each
// showing just their own texels; a change of colours shown at the next
// frame.
#include <gtest/gtest.h>

#include "art/TileWindow.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

constexpr int W = 640, H = 480;

class TileWindowPixelTest : public ::testing::Test {
 protected:
  OsMesaContext context{W, H};
  OpenGl gl{context.entries()};
  test::TempDir dir;

  void SetUp() override { ASSERT_TRUE(context.ok()) << "no OSMesa context"; }
  TileSet Tiles(const test::MadeTileFile& f) const {
    dir.Write("TILES000.ART", test::MakeTileFileBytes(f));
    return TileSet::Open(FolderSource(dir.path()));
  }
};

TEST_F(TileWindowPixelTest, ATileShowsInItsColoursOverTheCellsGroundWithItsNumber) {
  // Tile 0: 16 x 16, its left half index 1, its right half transparent.
  test::MadeTileFile f;
  f.tiles = {{16, 16, 0, std::string(16 * 8, '\x01') + std::string(16 * 8, '\xff')}};
  const TileSet tiles = Tiles(f);
  TileColourMap colours = GreyRamp();
  colours[1] = {255, 0, 0, 255};
  TileWindowState state;
  TileTextureCache textures;
  gl.Viewport(0, 0, W, H);
  DrawTileWindow(gl, tiles, 1, colours, state, textures, W, H, "");
  gl.Flush();
  const TileGridLayout l = LayOutTileGrid(W, H, state.cell);
  // The tile is drawn twice its size (32 x 32) in the middle of the first cell's box.
  const int x0 = l.left + (64 - 32) / 2, y0 = 3 + (58 - 9 - 32) / 2;
  const OsMesaContext::Rgb red = context.Pixel(x0 + 8, y0 + 16);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  const OsMesaContext::Rgb ground = context.Pixel(x0 + 24, y0 + 16);
  EXPECT_NEAR(ground.r, 0.15 * 255, 2);
  EXPECT_NEAR(ground.b, 0.17 * 255, 2);
  // The number "0" under it: some lit pixel in its strip.
  bool lit = false;
  for (int y = 64 - 11; y < 64; ++y)
    for (int x = l.left; x < l.left + 64; ++x) lit = lit || context.Pixel(x, y).r > 150;
  EXPECT_TRUE(lit);
  textures.Forget(gl);
}

// Three 16 x 16 tiles side by side on one texture, each a colour of its
// own with a one-texel border of another: every cell shows its tile's
// colours edge to edge and none of its neighbours'. Then palette 0 changes
// and the next frame shows the new colours.
TEST_F(TileWindowPixelTest, TilesSharingATextureShowTheirOwnTexelsAndNewColoursAtTheNextFrame) {
  test::MadeTileFile f;
  for (int k = 0; k < 3; ++k) {
    std::string pixels;
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 16; ++y)
        pixels.push_back(static_cast<char>(x == 0 || y == 0 || x == 15 || y == 15 ? 10 + k : 1 + k));
    f.tiles.push_back({16, 16, 0, pixels});
  }
  const TileSet tiles = Tiles(f);
  TileColourMap colours = GreyRamp();
  colours[1] = {255, 0, 0, 255};
  colours[2] = {0, 255, 0, 255};
  colours[3] = {0, 0, 255, 255};
  for (int k = 0; k < 3; ++k) colours[static_cast<std::size_t>(10 + k)] = {255, 255, 0, 255};
  TileWindowState state;
  TileTextureCache textures;
  gl.Viewport(0, 0, W, H);
  const TileGridLayout l = LayOutTileGrid(W, H, state.cell);
  const int y0 = 3 + (58 - 9 - 32) / 2;
  auto check = [&](const char* when) {
    for (int k = 0; k < 3; ++k) {
      const int x0 = l.left + 64 * k + (64 - 32) / 2;
      const TileRgba inner = colours[static_cast<std::size_t>(1 + k)];
      // The middle and just inside the border: the tile's own colour.
      for (const auto& [dx, dy] : {std::pair{16, 16}, {3, 3}, {28, 28}, {3, 28}}) {
        const OsMesaContext::Rgb got = context.Pixel(x0 + dx, y0 + dy);
        EXPECT_EQ(got.r, inner.r) << when << " tile " << k << " at " << dx << "," << dy;
        EXPECT_EQ(got.g, inner.g) << when << " tile " << k << " at " << dx << "," << dy;
        EXPECT_EQ(got.b, inner.b) << when << " tile " << k << " at " << dx << "," << dy;
      }
      // Its border, all four sides, yellow: no texel of another tile.
      for (const auto& [dx, dy] : {std::pair{0, 16}, {31, 16}, {16, 0}, {16, 31}, {0, 0}, {31, 31}}) {
        const OsMesaContext::Rgb got = context.Pixel(x0 + dx, y0 + dy);
        EXPECT_EQ(got.r, 255) << when << " tile " << k << " border at " << dx << "," << dy;
        EXPECT_EQ(got.g, 255) << when << " tile " << k << " border at " << dx << "," << dy;
        EXPECT_EQ(got.b, 0) << when << " tile " << k << " border at " << dx << "," << dy;
      }
    }
  };
  DrawTileWindow(gl, tiles, 1, colours, state, textures, W, H, "");
  gl.Flush();
  ASSERT_EQ(textures.PlaceOf(0).page, textures.PlaceOf(2).page);
  check("first");
  colours[2] = {255, 0, 255, 255};
  DrawTileWindow(gl, tiles, 1, colours, state, textures, W, H, "");
  gl.Flush();
  check("after the change");
  textures.Forget(gl);
}

}  // namespace
}  // namespace tamsorix
