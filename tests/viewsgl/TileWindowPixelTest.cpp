// Real pixels of the tile window, drawn by OpenGL on an OSMesa context: a
// tile in its colours, its transparent pixels showing the cell's ground,
// its number under it in the tool's font.
#include <gtest/gtest.h>

#include "art/TileWindow.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

constexpr int W = 640, H = 480;

TEST(TileWindowPixelTest, ATileShowsInItsColoursOverTheCellsGroundWithItsNumber) {
  OsMesaContext context(W, H);
  ASSERT_TRUE(context.ok());
  OpenGl gl(context.entries());
  test::TempDir dir;
  // Tile 0: 16 x 16, its left half index 1, its right half transparent.
  test::MadeTileFile f;
  f.tiles = {{16, 16, 0, std::string(16 * 8, '\x01') + std::string(16 * 8, '\xff')}};
  dir.Write("TILES000.ART", test::MakeTileFileBytes(f));
  const TileSet tiles = TileSet::Open(FolderSource(dir.path()));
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

}  // namespace
}  // namespace tamsorix
