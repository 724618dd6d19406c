// Real pixels of the textured 3D view on an OSMesa context, on made maps
// with tiles of simple patterns and a made palette in which index i is the
// red value i (for i below 64) and the shade tables leave indices alone
// unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "tests/views/ViewFixtures.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/TexturedView.h"
#include "views/TileMapping.h"

namespace tamsorix {
namespace {

constexpr int W = 320, H = 240;
constexpr int Red = 70, Blue = 71;  // pure red and pure blue

// Tile numbers of the tests.
constexpr int Stripes = 20;     // 64 x 64: columns 0..31 index 10, 32..63 index 20
constexpr int Solid30 = 21;     // 16 x 16 of index 30
constexpr int Solid40 = 22;     // 16 x 16 of index 40
constexpr int Grid = 23;        // 8 x 4: texel (x, y) is index 1 + 4x + y
constexpr int SpriteTile = 24;  // 32 x 64 of index 50
constexpr int RedTile = 25, BlueTile = 26;
constexpr int Sky = 80;  // 80..83: the moon sky's panels, indices 60..63

std::string Filled(int w, int h, std::uint8_t index) {
  return std::string(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), static_cast<char>(index));
}

class TexturedPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.ok());
    test::MadeTileFile file;
    file.tiles.resize(84);
    std::string stripes;
    for (int x = 0; x < 64; ++x) stripes += Filled(1, 64, x < 32 ? 10 : 20);
    file.tiles[Stripes] = {64, 64, 0, stripes};
    file.tiles[Solid30] = {16, 16, 0, Filled(16, 16, 30)};
    file.tiles[Solid40] = {16, 16, 0, Filled(16, 16, 40)};
    std::string grid;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 4; ++y) grid.push_back(static_cast<char>(1 + 4 * x + y));
    file.tiles[Grid] = {8, 4, 0, grid};
    file.tiles[SpriteTile] = {32, 64, 0, Filled(32, 64, 50)};
    file.tiles[RedTile] = {16, 16, 0, Filled(16, 16, Red)};
    file.tiles[BlueTile] = {16, 16, 0, Filled(16, 16, Blue)};
    for (int i = 0; i < 4; ++i) file.tiles[static_cast<std::size_t>(Sky + i)] = {64, 64, 0, Filled(64, 64, 60 + i)};
    dir.Write("TILES000.ART", test::MakeTileFileBytes(file));
    tiles = TileSet::Open(FolderSource(dir.path()));
    ASSERT_TRUE(tiles.Problems().empty());

    for (int i = 0; i < 256; ++i)
      palette->BasePalettes[0][static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i & 63), 0, 0};
    palette->BasePalettes[0][Red] = {63, 0, 0};
    palette->BasePalettes[0][Blue] = {0, 0, 63};
    for (std::size_t r = 0; r < 32; ++r)
      for (int i = 0; i < 256; ++i) palette->ShadeTables[r][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }

  // A room (0,0)-(1024,1024), ceiling -8192, floor 0, every wall of `wallTile`.
  void Room(int wallTile, int xrepeat = 8) {
    test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
    Dress(0, wallTile, xrepeat);
  }
  void Dress(int sector, int wallTile, int xrepeat = 8) {
    SectorRecord& s = map->sectors[static_cast<std::size_t>(sector)];
    s.floorpicnum = Solid40;
    s.ceilingpicnum = Solid40;
    for (int w = s.wallptr; w < s.wallptr + s.wallnum; ++w) {
      WallRecord& wall = map->walls[static_cast<std::size_t>(w)];
      wall.picnum = static_cast<std::int16_t>(wallTile);
      wall.xrepeat = static_cast<std::int8_t>(xrepeat);
      wall.yrepeat = 8;
    }
  }

  void Render(const Eye& eye) {
    ASSERT_TRUE(DrawTexturedFrame(cache, *map, tiles, *palette, eye, 0, W, H, gl)) << cache.problem;
  }
  // The palette index whose red value a pixel shows (indices below 64).
  int IndexAt(int x, int y) const { return static_cast<int>(std::lround(context.Pixel(x, y).r * 63.0 / 255.0)); }

  OsMesaContext context{W, H};
  OpenGl gl{context.entries()};
  test::TempDir dir;
  TileSet tiles;
  std::unique_ptr<PaletteData> palette = std::make_unique<PaletteData>();
  std::unique_ptr<MapDocument> map = std::make_unique<MapDocument>();
  TexturedViewCache cache;
};

// From the room's south side, looking north at wall 0 (y = 0).
Eye FacingNorthWall() {
  Eye eye;
  eye.x = 512;
  eye.y = 900;
  eye.z = -4096;
  eye.ang = 1536;
  return eye;
}

TEST_F(TexturedPixelTest, AWallShowsAsManyStripesAsItsRepeatAsks) {
  for (auto [xrepeat, stripes] : {std::pair{8, 2}, std::pair{16, 4}, std::pair{32, 8}}) {
    Room(Stripes, xrepeat);
    Render(FacingNorthWall());
    // Across the wall (x 0..1024 at distance 900, 90 degrees across), along the middle row.
    const int left = static_cast<int>(W / 2.0 - 512.0 / 900.0 * W / 2.0) + 3;
    const int right = static_cast<int>(W / 2.0 + 512.0 / 900.0 * W / 2.0) - 3;
    int runs = 0, last = -1;
    for (int x = left; x <= right; ++x) {
      const int index = IndexAt(x, H / 2);
      ASSERT_TRUE(index == 10 || index == 20) << "x " << x << " index " << index;
      if (index != last) ++runs;
      last = index;
    }
    EXPECT_EQ(runs, stripes) << "xrepeat " << xrepeat;
    EXPECT_EQ(IndexAt(left, H / 2), 10) << "the wall starts with the tile's first column";
  }
}

TEST_F(TexturedPixelTest, TheFloorTexelAtTheMiddleFollowsItsPanning) {
  Room(Solid30);
  map->sectors[0].floorpicnum = Grid;
  Eye eye;
  eye.x = 520;
  eye.y = 520;
  eye.z = -4096;
  eye.ang = 0;
  eye.horiz = 100 - 128;  // 45 degrees down: the middle ray meets the floor 256 ahead, at (776, 520)
  for (int xpanning : {0, 64, 128}) {
    map->sectors[0].floorxpanning = static_cast<std::int8_t>(xpanning);
    Render(eye);
    const Texel t = PlaneTexelIndex(FloorMappingOf(*map, 0), 8, 4, 776, 520);
    EXPECT_EQ(IndexAt(W / 2, H / 2), 1 + 4 * t.x + t.y) << "xpanning " << xpanning;
  }
  EXPECT_EQ(cache.scenesMade, 3) << "each panning made the scene again";
}

TEST_F(TexturedPixelTest, ASlopedFloorMeetsTheEyesRayWhereItRises) {
  Room(Solid30);
  map->sectors[0].floorpicnum = Grid;
  map->sectors[0].floorstat = PlaneSloped;
  map->sectors[0].floorheinum = 4096;  // down 16 z units a unit southwards from y = 0
  map->sectors[0].floorz = 0;
  map->sectors[0].ceilingz = -16384;
  Eye eye;
  eye.x = 520;
  eye.y = 900;
  eye.z = 16 * 900 - 4096;  // 256 above the floor under it
  eye.ang = 1536;           // looking north, level: the floor rises to eye height about 256 ahead
  Render(eye);
  const Texel t = PlaneTexelIndex(FloorMappingOf(*map, 0), 8, 4, 520, 645);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 1 + 4 * t.x + t.y);
  // Flat at the room's bottom, the same ray meets the far wall.
  map->sectors[0].floorstat = 0;
  map->sectors[0].floorz = 16384;
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 30);
}

TEST_F(TexturedPixelTest, ASwappedBottomShowsTheNextWallsPicture) {
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}, {0, -1024, 1024, 0, -8192, -4096}});
  // Wall 0 of room 0 (y = 0, west to east) and wall 6 of room 1 (east to west) are one line.
  test::JoinWalls(*map, 0, 0, 6, 1);
  Dress(0, Solid30);
  Dress(1, Solid30);
  map->walls[0].picnum = Solid40;
  map->walls[6].picnum = RedTile;
  Eye eye = FacingNorthWall();
  eye.z = -1024;  // low, looking at the lower part (-4096..0)
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 40);
  map->walls[0].cstat = WallSwapBottom;
  Render(eye);
  EXPECT_EQ(context.Pixel(W / 2, H / 2).r, 255);
}

TEST_F(TexturedPixelTest, AFaceSpriteIsAsWideOnScreenAsItsRepeatMakesIt) {
  test::MakeBoxMap(*map, {{0, -2048, 1024, 1024, -16384, 0}});
  Dress(0, Solid30);
  map->numsprites = 1;
  SpriteRecord& s = map->sprites[0];
  s = SpriteRecord{};
  s.x = 512;
  s.y = 0;
  s.z = -4096;  // centred: from -8192 to 0
  s.picnum = SpriteTile;
  s.xrepeat = 40;  // 256 wide
  s.yrepeat = 32;
  s.cstat = SpriteRealCentred;
  s.sectnum = 0;
  Eye eye = FacingNorthWall();
  eye.y = 1000;  // 1000 from the sprite
  Render(eye);
  int width = 0;
  for (int x = 0; x < W; ++x) width += IndexAt(x, H / 2) == 50;
  EXPECT_NEAR(width, 256.0 / 1000.0 * W / 2, 1.5);
}

TEST_F(TexturedPixelTest, TheSkyShowsThePanelOfTheYaw) {
  Room(Solid30);
  map->sectors[0].ceilingstat = PlaneParallax;
  map->sectors[0].ceilingpicnum = Sky;  // the moon sky: panels 0,2,3,0,2,0,1,0
  Eye eye;
  eye.x = eye.y = 512;
  eye.z = -4096;
  eye.horiz = HighestHoriz;  // looking up at it
  for (auto [ang, tile] : {std::pair{300, Sky + 2}, std::pair{1600, Sky + 1}, std::pair{100, Sky}}) {
    eye.ang = ang;
    Render(eye);
    EXPECT_EQ(IndexAt(W / 2, H / 2), 60 + tile - Sky) << "angle " << ang;
  }
}

TEST_F(TexturedPixelTest, ATranslucentMaskedWallBlendsOverWhatIsBehind) {
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}, {0, -1024, 1024, 0, -8192, 0}});
  test::JoinWalls(*map, 0, 0, 6, 1);
  Dress(0, BlueTile);
  Dress(1, BlueTile);
  map->walls[0].cstat = WallMasked | WallTranslucent;
  map->walls[0].overpicnum = RedTile;
  Render(FacingNorthWall());
  const OsMesaContext::Rgb c = context.Pixel(W / 2, H / 2);
  EXPECT_NEAR(c.r, 0.66 * 255, 3);
  EXPECT_NEAR(c.b, 0.34 * 255, 3);
  map->walls[0].cstat = WallMasked | WallTranslucent | WallTranslucentReversing;
  Render(FacingNorthWall());
  EXPECT_NEAR(context.Pixel(W / 2, H / 2).r, 0.33 * 255, 3);
  map->walls[0].cstat = WallMasked;
  Render(FacingNorthWall());
  EXPECT_EQ(context.Pixel(W / 2, H / 2).r, 255);
  EXPECT_EQ(context.Pixel(W / 2, H / 2).b, 0);
}

TEST_F(TexturedPixelTest, DistanceDarkensThroughTheShadeTablesAndPaletteSwapsThroughTheLookups) {
  // Row r of the shade tables moves every index up by r.
  for (std::size_t r = 0; r < 32; ++r)
    for (int i = 0; i < 200; ++i)
      palette->ShadeTables[r][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + r);
  test::MakeBoxMap(*map, {{0, 0, 1024, 8192, -8192, 0}});
  Dress(0, Solid30);
  Eye eye = FacingNorthWall();
  eye.y = 3000.5;  // 3000.5 from the far wall: 2 rows at visibility 512
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 30 + 2);
  map->walls[0].shade = 5;
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 30 + 7);
  map->sectors[0].visibility = 16;  // twice the fog
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 30 + 5 + 5);
  // Lookup table 3 (palette swap 3) sends 30 to 12.
  palette->LookupTables[2][30] = 12;
  map->walls[0].pal = 3;
  Render(eye);
  EXPECT_EQ(IndexAt(W / 2, H / 2), 12 + 10);
  EXPECT_EQ(cache.colourTablesMade, 2) << "the palette edit made the colour table again, once";
}

}  // namespace
}  // namespace tamsorix
