// The tile window on the recording Gl: what a frame draws, the textures it
// makes, and how keys, typed numbers, the wheel and clicks move it.
#include "art/TileWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "art/PixelFont.h"
#include "gl/RecordingGl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

using test::MadeTileFile;
using test::TempDir;

constexpr int W = 1000, H = 600;

// Tiles 0..9: tile k is (k + 1) * 4 wide and 8 high, tile 3 has no pixels,
// tile 9 is 300 x 150 (larger than any cell).
MadeTileFile TenTiles() {
  MadeTileFile f;
  for (int k = 0; k < 10; ++k)
    f.tiles.push_back({static_cast<std::int16_t>((k + 1) * 4), 8, test::Picanm(k, k % 4, -k, k, 15 - k), {}});
  f.tiles[3] = {0, 0, 0, {}};
  f.tiles[9] = {300, 150, 0, {}};
  return f;
}

struct Window {
  TempDir dir;
  TileSet tiles;
  TileWindowState state;
  TileTextureCache textures;
  RecordingGl gl;
  TileColourMap colours = GreyRamp();
  std::uint64_t generation = 1;

  Window() {
    dir.Write("TILES000.ART", test::MakeTileFileBytes(TenTiles()));
    tiles = TileSet::Open(FolderSource(dir.path()));
  }
  void Draw(const std::string& note = {}) {
    gl.Reset();
    DrawTileWindow(gl, tiles, generation, colours, state, textures, W, H, note);
  }
  TileGridLayout Layout() const { return LayOutTileGrid(W, H, state.cell); }
  // The quads drawn from tile textures (not the font), one shape each.
  std::vector<GlShape> TileQuads() const {
    std::vector<GlShape> quads;
    for (const GlShape& s : gl.shapes)
      if (s.texture && gl.textures.at(s.texture).width != FontSheetWidth)
        for (std::size_t i = 0; i + 4 <= s.points.size(); i += 4) {
          GlShape quad = s;
          quad.points.assign(s.points.begin() + static_cast<std::ptrdiff_t>(i),
                             s.points.begin() + static_cast<std::ptrdiff_t>(i + 4));
          quads.push_back(quad);
        }
    return quads;
  }
  // The RGBA texels a quad samples, row by row from the top, read from
  // the texture it is drawn from.
  std::vector<std::uint8_t> TexelsOf(const GlShape& quad, int& width, int& height) const {
    const RecordedTexture& page = gl.textures.at(quad.texture);
    const int x0 = static_cast<int>(std::lround(quad.points[0].s * page.width));
    const int y0 = static_cast<int>(std::lround(quad.points[0].t * page.height));
    width = static_cast<int>(std::lround(quad.points[2].s * page.width)) - x0;
    height = static_cast<int>(std::lround(quad.points[2].t * page.height)) - y0;
    std::vector<std::uint8_t> texels;
    for (int y = y0; y < y0 + height; ++y)
      for (int x = x0; x < x0 + width; ++x)
        for (int k = 0; k < 4; ++k)
          texels.push_back(page.rgba[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                                          static_cast<std::size_t>(x)) +
                                     static_cast<std::size_t>(k)]);
    return texels;
  }
  int GlyphQuads() const {
    int n = 0;
    for (const GlShape& s : gl.shapes)
      if (s.texture && gl.textures.at(s.texture).width == FontSheetWidth) n += static_cast<int>(s.points.size()) / 4;
    return n;
  }
};

// The lit glyphs of a text (spaces draw nothing).
int LitGlyphs(const std::string& text) {
  int n = 0;
  for (int g : GlyphsOf(text)) n += g != 0;
  return n;
}

TEST(TileWindowLayout, CellsColumnsAndRowsFollowTheWindow) {
  const TileGridLayout l = LayOutTileGrid(1920, 1080, 64);
  EXPECT_EQ(l.columns, 30);
  EXPECT_EQ(l.left, 0);
  EXPECT_EQ(l.rows, 6144 / 30 + 1);
  EXPECT_EQ(l.textScale, 2);
  EXPECT_EQ(l.fullRows, l.gridHeight / 64);
  EXPECT_LT(l.gridHeight, 1080);
  const TileGridLayout small = LayOutTileGrid(200, 300, 96);
  EXPECT_EQ(small.columns, 2);
  EXPECT_EQ(small.left, 4);  // centred
  EXPECT_EQ(small.textScale, 1);
  // Sizes are kept to 32..256; a window narrower than a cell has one column.
  EXPECT_EQ(LayOutTileGrid(100, 100, 8).cell, 32);
  EXPECT_EQ(LayOutTileGrid(100, 100, 999).columns, 1);
}

TEST(TileWindowLayout, TheTileUnderAPointCountsTheScrolling) {
  TileWindowState state;
  const TileGridLayout l = LayOutTileGrid(W, H, 64);  // 15 columns from x = 20
  EXPECT_EQ(l.left, 20);
  EXPECT_EQ(TileAtPoint(l, state, 20, 0), 0);
  EXPECT_EQ(TileAtPoint(l, state, 20 + 64 * 2 + 63, 63), 2);
  EXPECT_EQ(TileAtPoint(l, state, 20 + 64, 64), 16);
  EXPECT_EQ(TileAtPoint(l, state, 19, 10), -1);
  EXPECT_EQ(TileAtPoint(l, state, 20 + 15 * 64, 10), -1);
  EXPECT_EQ(TileAtPoint(l, state, 30, l.gridHeight), -1);  // the status lines
  state.topRow = 10;
  EXPECT_EQ(TileAtPoint(l, state, 20, 0), 150);
  state.topRow = l.LastTopRow();
  EXPECT_EQ(TileAtPoint(l, state, 20 + 64 * 14, 64 * (l.fullRows - 1)), -1);  // past tile 6143
}

TEST(TileWindow, AFrameDrawsEachShownTileFromItsTextureScaledToFitWithItsNumber) {
  Window w;
  w.Draw();
  const TileGridLayout l = w.Layout();
  // Tiles 0..9 but 3 have pixels: 9 textured quads in the first row.
  const auto quads = w.TileQuads();
  ASSERT_EQ(quads.size(), 9u);
  // Tile 0 (4 x 8) is drawn twice its size, never more; tile 9 (300 x 150) fits its cell.
  auto size = [](const GlShape& s) { return std::pair{s.points[1].x - s.points[0].x, s.points[2].y - s.points[1].y}; };
  EXPECT_EQ(size(quads[0]), (std::pair{8.0f, 16.0f}));
  EXPECT_LE(size(quads[8]).first, 64.0f - 6);
  EXPECT_FLOAT_EQ(size(quads[8]).first / size(quads[8]).second, 2.0f);
  // Inside the first cell, sampling just the tile's own place on its page.
  EXPECT_GE(quads[0].points[0].x, l.left);
  EXPECT_LE(quads[0].points[1].x, l.left + 64);
  const AtlasPlace at = w.textures.PlaceOf(0);
  ASSERT_TRUE(at.Placed());
  EXPECT_EQ(quads[0].texture, w.textures.PageTexture(at.page));
  const auto side = static_cast<float>(w.gl.textures.at(quads[0].texture).width);
  EXPECT_EQ(quads[0].points[0].s, static_cast<float>(at.x) / side);
  EXPECT_EQ(quads[0].points[0].t, static_cast<float>(at.y) / side);
  EXPECT_EQ(quads[0].points[2].s, static_cast<float>(at.x + 4) / side);
  EXPECT_EQ(quads[0].points[2].t, static_cast<float>(at.y + 8) / side);
  // All nine from one page: one texture bound for them, in one primitive.
  for (const GlShape& q : quads) EXPECT_EQ(q.texture, quads[0].texture);
  int tileShapes = 0;
  for (const GlShape& s : w.gl.shapes) tileShapes += s.texture == quads[0].texture;
  EXPECT_EQ(tileShapes, 1);
  // Every shown cell's number, then the two status lines.
  int labels = 0;
  for (int row = 0; row * 64 < l.gridHeight; ++row)
    for (int col = 0; col < l.columns; ++col) labels += LitGlyphs(std::to_string(row * l.columns + col));
  const auto lines = TileWindowStatusLines(w.tiles, w.state, "");
  EXPECT_EQ(w.GlyphQuads(), labels + LitGlyphs(lines[0]) + LitGlyphs(lines[1]));
  // In window pixels, the depth test off while it draws and on again after.
  EXPECT_EQ(w.gl.Count(GlCall::Op::Ortho), 1);
  EXPECT_EQ(w.gl.calls.front().op, GlCall::Op::Disable);
  EXPECT_EQ(w.gl.calls.back().op, GlCall::Op::Enable);
}

TEST(TileWindow, TexturesAreMadeOnceAndAgainOnlyWhenTheColoursChange) {
  Window w;
  w.Draw();
  // One page for the tiles and the font; each of the nine tiles with pixels copied onto it once.
  EXPECT_EQ(w.gl.texturesCreated, 1 + 1);
  EXPECT_EQ(w.gl.texturesUpdated, 9);
  EXPECT_EQ(w.textures.TexturesHeld(), 9);
  // A texture holds the tile's colours, rows from the top; tile 9's is shrunk to 256 wide.
  int width = 0, height = 0;
  w.TexelsOf(w.TileQuads()[8], width, height);
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 128);
  w.Draw();
  w.Draw();
  EXPECT_EQ(w.gl.texturesCreated, 2);
  EXPECT_EQ(w.gl.texturesUpdated, 9);
  EXPECT_EQ(w.gl.Count(GlCall::Op::DeleteTexture), 0);

  // Another palette: every tile's texels are made again in place (the font stays).
  const std::vector<AtlasPlace> before = {w.textures.PlaceOf(0), w.textures.PlaceOf(9)};
  w.colours[5] = {1, 2, 3, 255};
  w.Draw();
  EXPECT_EQ(w.gl.texturesCreated, 2);
  EXPECT_EQ(w.gl.texturesUpdated, 18);
  EXPECT_EQ(w.gl.Count(GlCall::Op::DeleteTexture), 0);
  EXPECT_EQ(w.gl.textures.size(), 2u);
  EXPECT_EQ(w.textures.PlaceOf(0).x, before[0].x);
  EXPECT_EQ(w.textures.PlaceOf(9).y, before[1].y);
  w.Draw();
  EXPECT_EQ(w.gl.texturesUpdated, 18);

  // The tiles opened again: made again, on the same page.
  ++w.generation;
  w.Draw();
  EXPECT_EQ(w.gl.texturesCreated, 2);
  EXPECT_EQ(w.gl.texturesUpdated, 27);
  EXPECT_EQ(w.textures.TexturesHeld(), 9);

  // Forgetting deletes the page and the font.
  w.textures.Forget(w.gl);
  EXPECT_TRUE(w.gl.textures.empty());
}

TEST(TileWindow, ATextureShowsTheTilesColoursAndIndex255Transparent) {
  Window w;
  MadeTileFile f;
  f.tiles = {{2, 3, 0, std::string("\x01\x02\xff\x04\x05\x06", 6)}};
  w.dir.Write("TILES000.ART", test::MakeTileFileBytes(f));
  w.tiles = TileSet::Open(FolderSource(w.dir.path()));
  w.Draw();
  ASSERT_EQ(w.TileQuads().size(), 1u);
  int width = 0, height = 0;
  const std::vector<std::uint8_t> t = w.TexelsOf(w.TileQuads()[0], width, height);
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 3);
  // Row by row from the top: (0,0)=1 (1,0)=4 / (0,1)=2 (1,1)=5 / (0,2)=255 (1,2)=6.
  const int expected[6] = {1, 4, 2, 5, -1, 6};
  for (int i = 0; i < 6; ++i) {
    if (expected[i] < 0) {
      EXPECT_EQ(t[static_cast<std::size_t>(4 * i + 3)], 0);
    } else {
      EXPECT_EQ(t[static_cast<std::size_t>(4 * i)], expected[i]) << i;
      EXPECT_EQ(t[static_cast<std::size_t>(4 * i + 3)], 255) << i;
    }
  }
}

TEST(TileWindow, ATileInAPlaceAnotherHeldLeavesNothingOfTheOtherAroundIt) {
  Window w;
  // An opaque 8 x 8 tile first, then (the tiles read again) a 2 x 3 one in the same place.
  MadeTileFile big, small;
  big.tiles = {{8, 8, 0, std::string(64, '\x07')}};
  small.tiles = {{2, 3, 0, std::string(6, '\x05')}};
  w.dir.Write("TILES000.ART", test::MakeTileFileBytes(big));
  w.tiles = TileSet::Open(FolderSource(w.dir.path()));
  w.Draw();
  w.dir.Write("TILES000.ART", test::MakeTileFileBytes(small));
  w.tiles = TileSet::Open(FolderSource(w.dir.path()));
  ++w.generation;
  w.Draw();
  const AtlasPlace at = w.textures.PlaceOf(0);
  ASSERT_EQ(at.width, 2);
  const RecordedTexture& page = w.gl.textures.at(w.textures.PageTexture(at.page));
  auto alpha = [&](int x, int y) {
    return page.rgba[4 * (static_cast<std::size_t>(at.y + y) * static_cast<std::size_t>(page.width) +
                          static_cast<std::size_t>(at.x + x)) +
                     3];
  };
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(alpha(0, y), 255);
    EXPECT_EQ(alpha(2, y), 0) << "right of the tile, row " << y;
  }
  for (int x = 0; x <= 2; ++x) EXPECT_EQ(alpha(x, 3), 0) << "below the tile, column " << x;
}

TEST(TileWindow, TilesOnSeveralPagesDrawPageByPageEachFromItsOwnPlace) {
  // 40 tiles of 30 x 30 on pages of 64 texels: four a page, ten pages.
  TempDir dir;
  MadeTileFile f;
  for (int k = 0; k < 40; ++k) f.tiles.push_back({30, 30, 0, std::string(900, static_cast<char>(k + 1))});
  dir.Write("TILES000.ART", test::MakeTileFileBytes(f));
  const TileSet tiles = TileSet::Open(FolderSource(dir.path()));
  TileWindowState state;
  TileTextureCache textures(64);
  RecordingGl gl;
  DrawTileWindow(gl, tiles, 1, GreyRamp(), state, textures, W, H, "");
  EXPECT_EQ(gl.texturesCreated, 10 + 1);
  std::set<unsigned> pages;
  int tileShapes = 0;
  for (const GlShape& s : gl.shapes) {
    if (!s.texture || gl.textures.at(s.texture).width == FontSheetWidth) continue;
    ++tileShapes;
    EXPECT_TRUE(pages.insert(s.texture).second) << "page " << s.texture << " bound twice";
    const RecordedTexture& page = gl.textures.at(s.texture);
    for (std::size_t i = 0; i + 4 <= s.points.size(); i += 4) {
      // The cell the quad is in, and the colour in the middle of its place.
      const TileGridLayout l = LayOutTileGrid(W, H, state.cell);
      const int tile = TileAtPoint(l, state, static_cast<int>(s.points[i].x), static_cast<int>(s.points[i].y));
      const int x = static_cast<int>((s.points[i].s + s.points[i + 2].s) / 2 * 64);
      const int y = static_cast<int>((s.points[i].t + s.points[i + 2].t) / 2 * 64);
      EXPECT_EQ(page.rgba[4 * static_cast<std::size_t>(y * 64 + x)], tile + 1) << tile;
    }
  }
  EXPECT_EQ(tileShapes, 10);
}

TEST(TileWindow, KeysAndTheWheelScrollWithinTheGrid) {
  TileWindowState s;
  const TileGridLayout l = LayOutTileGrid(W, H, 64);
  struct Step {
    TileWindowKey key;
    int topRow;
  };
  const Step steps[] = {{TileWindowKey::Down, 1},
                        {TileWindowKey::Right, 2},
                        {TileWindowKey::PageDown, 2 + l.fullRows},
                        {TileWindowKey::Up, 1 + l.fullRows},
                        {TileWindowKey::PageUp, 1},
                        {TileWindowKey::Left, 0},
                        {TileWindowKey::Up, 0},
                        {TileWindowKey::End, l.LastTopRow()},
                        {TileWindowKey::PageDown, l.LastTopRow()},
                        {TileWindowKey::Home, 0}};
  for (const Step& step : steps) {
    TileWindowKeyDown(s, l, step.key);
    EXPECT_EQ(s.topRow, step.topRow) << static_cast<int>(step.key);
  }
  EXPECT_FALSE(TileWindowKeyDown(s, l, TileWindowKey::Home));  // nothing to redraw
  EXPECT_TRUE(TileWindowWheel(s, l, -2));
  EXPECT_EQ(s.topRow, 6);  // three rows a notch of 64-pixel cells
  TileWindowWheel(s, l, 1);
  EXPECT_EQ(s.topRow, 3);
  TileWindowWheel(s, l, 100);
  EXPECT_EQ(s.topRow, 0);
}

TEST(TileWindow, PlusAndMinusStepTheCellSizeKeepingTheTopLeftTileInView) {
  TileWindowState s;
  TileGridLayout l = LayOutTileGrid(W, H, s.cell);
  s.topRow = 20;
  auto step = [&](unsigned key, int size) {
    const int first = s.topRow * l.columns;  // the tile at the top left
    TileWindowCharacter(s, l, key);
    EXPECT_EQ(s.cell, size);
    l = LayOutTileGrid(W, H, s.cell);
    EXPECT_LE(s.topRow * l.columns, first) << size;
    EXPECT_GT((s.topRow + l.fullRows) * l.columns, first) << size;
  };
  for (int size : {96, 128, 192, 256, 256}) step('+', size);
  EXPECT_FALSE(TileWindowCharacter(s, l, '='));  // already the largest
  for (int size : {192, 128, 96, 64, 48, 32, 32}) step('-', size);
  EXPECT_FALSE(TileWindowCharacter(s, l, '-'));
  step('=', 48);
}

TEST(TileWindow, ATypedNumberAndReturnShowAndSelectThatTile) {
  TileWindowState s;
  const TileGridLayout l = LayOutTileGrid(W, H, 64);
  for (char c : std::string("1405")) EXPECT_TRUE(TileWindowCharacter(s, l, static_cast<unsigned char>(c)));
  EXPECT_EQ(s.typed, "1405");
  EXPECT_TRUE(TileWindowCharacter(s, l, '9'));  // a fifth digit is not taken
  EXPECT_EQ(s.typed, "1405");
  EXPECT_TRUE(TileWindowCharacter(s, l, '\r'));
  EXPECT_EQ(s.selected, 1405);
  EXPECT_EQ(s.typed, "");
  const int row = 1405 / l.columns;
  EXPECT_LE(s.topRow, row);
  EXPECT_GT(s.topRow + l.fullRows, row);
  // Backspace, Escape; a number past the last tile shows the last.
  for (char c : std::string("98")) TileWindowCharacter(s, l, static_cast<unsigned char>(c));
  TileWindowCharacter(s, l, '\b');
  EXPECT_EQ(s.typed, "9");
  TileWindowCharacter(s, l, 27);
  EXPECT_EQ(s.typed, "");
  EXPECT_FALSE(TileWindowCharacter(s, l, '\r'));
  for (char c : std::string("9999\r")) TileWindowCharacter(s, l, static_cast<unsigned char>(c));
  EXPECT_EQ(s.selected, 6143);
  EXPECT_EQ(s.topRow, l.LastTopRow());
  EXPECT_FALSE(TileWindowCharacter(s, l, 'x'));
}

TEST(TileWindow, AClickSelectsATileAndTheBottomLineDescribesIt) {
  Window w;
  const TileGridLayout l = w.Layout();
  EXPECT_TRUE(TileWindowClick(w.state, l, l.left + 64 * 5 + 10, 10));
  EXPECT_EQ(w.state.selected, 5);
  EXPECT_EQ(TileWindowStatusLines(w.tiles, w.state, "a note")[1],
            "Tile 5  24\xC3\x97"
            "8  offset -5, 5  oscillate 5 frames, speed 10");
  EXPECT_EQ(TileWindowStatusLines(w.tiles, w.state, "a note")[0], "a note");
  EXPECT_EQ(TileInfoLine(w.tiles, 3),
            "Tile 3  0\xC3\x97"
            "0  offset 0, 0  none 0 frames, speed 0");
  EXPECT_FALSE(TileWindowClick(w.state, l, 2, 10));  // left of the grid
  EXPECT_EQ(w.state.selected, 5);
  // The selected cell is framed.
  w.Draw();
  int frames = 0;
  for (const GlShape& s : w.gl.shapes)
    if (s.primitive == GlPrimitive::LineLoop) {
      ++frames;
      EXPECT_EQ(s.points[0].x, l.left + 64 * 5 + 1);
    }
  EXPECT_EQ(frames, 1);
  // While a number is typed the line says so.
  TileWindowCharacter(w.state, l, '4');
  EXPECT_EQ(TileWindowStatusLines(w.tiles, w.state, "")[1].rfind("Go to tile 4_", 0), 0u);
}

TEST(TileWindow, ScrollingShowsOtherTilesWithoutMakingTheShownOnesAgain) {
  Window w;
  w.Draw();
  const int made = w.gl.texturesCreated;
  TileWindowKeyDown(w.state, w.Layout(), TileWindowKey::Down);
  w.Draw();
  EXPECT_TRUE(w.TileQuads().empty());  // tiles 0..9 are above now
  TileWindowKeyDown(w.state, w.Layout(), TileWindowKey::Up);
  w.Draw();
  EXPECT_EQ(w.TileQuads().size(), 9u);
  EXPECT_EQ(w.gl.texturesCreated, made);
  EXPECT_EQ(w.gl.texturesUpdated, 9);
}

}  // namespace
}  // namespace tamsorix
