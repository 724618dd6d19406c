// tamsorix-cli map render, run as a user would: the pictures it writes and
// what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "art/PngFile.h"
#include "art/TileColours.h"
#include "map/MapFile.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "tests/views/ViewFixtures.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

using test::ProgramRun;

// Runs map render on a one-room map and checks the PNG files by their size and by sampled pixels,
// then goes through the command lines it refuses. The fixture writes the room and a palette to a
// temporary folder before each test. Tile files come from a separate helper, so a test can also
// run without them. Expected tile colours are worked out from the same palette by the project's
// shading function, which keeps them in step with the palette.
ProgramRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }
std::string Q(const std::string& s) { return test::ShellQuote(s); }

constexpr int WallIndex = 40;

class CliMapRenderTest : public ::testing::Test {
 protected:
  // A room (0,0)-(1024,1024) with walls, floor and ceiling of tile 11, the
  // player start in its middle looking north; the sample's colours.
  void SetUp() override {
    auto map = std::make_unique<MapDocument>();
    test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
    map->header.mapversion = 7;
    map->header.posx = 512;
    // The north wall lies at y 0, so the player start is 700 away from it; the textured test
    // relies on this distance for its shade row. The height set next, -4096, is halfway between
    // -8192 and 0.
    map->header.posy = 700;
    map->header.posz = -4096;
    map->header.ang = 1536;
    map->sectors[0].floorpicnum = map->sectors[0].ceilingpicnum = 11;
    for (int w = 0; w < 4; ++w) {
      map->walls[static_cast<std::size_t>(w)].picnum = 11;
      map->walls[static_cast<std::size_t>(w)].xrepeat = map->walls[static_cast<std::size_t>(w)].yrepeat = 8;
    }
    ASSERT_TRUE(WriteMapFile(*map, dir / "room.map").ok());
    MakeSamplePalette(*palette);
    ASSERT_TRUE(WritePaletteFile(*palette, dir / "palette.dat").ok());
  }
  void WriteTiles(const std::string& folder) const {
    test::MadeTileFile file;
    // Tile 11 is the one the room uses, so the file needs 12 entries, counted from 0.
    file.tiles.resize(12);
    // All 16 x 16 = 256 pixels hold the same index, so the sampled colour depends on the shade and
    // not on which part of the tile is hit.
    file.tiles[11] = {16, 16, 0, std::string(256, static_cast<char>(WallIndex))};
    test::WriteFileBytes(folder + "/TILES000.ART", test::MakeTileFileBytes(file));
  }
  // EXPECT_TRUE does not leave the function, so a failed read is recorded and an empty image
  // returned.
  RgbaImage Picture(const std::string& path) const {
    Result<RgbaImage> image = ReadPngFile(path, 10000, std::int64_t{1} << 28);
    EXPECT_TRUE(image.ok()) << (image.ok() ? "" : image.error().message);
    return image.ok() ? *image : RgbaImage{};
  }
  // Rows follow one another with four bytes to a pixel: in a picture 320 wide, (160, 120) starts
  // at byte (120 x 320 + 160) x 4 = 154240. The pointer leads into the image, which must outlive
  // it.
  static const std::uint8_t* At(const RgbaImage& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4];
  }

  test::TempDir dir;
  std::unique_ptr<PaletteData> palette = std::make_unique<PaletteData>();
};

TEST_F(CliMapRenderTest, ThePlanIsTheDefaultFittedToTheMapAtItsSize) {
  ProgramRun r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "plan.png"));
  ASSERT_EQ(r.status, 0) << r.out;
  const RgbaImage plan = Picture(dir / "plan.png");
  ASSERT_EQ(plan.width, 1024);
  ASSERT_EQ(plan.height, 768);
  // The square room, fitted to 90% of the height: its outline crosses the
  // middle row near 512 -/+ 0.45 x 768.
  int white = 0, leftmost = 1024, rightmost = -1;
  for (int x = 0; x < plan.width; ++x) {
    const std::uint8_t* p = At(plan, x, plan.height / 2);
    if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
      ++white;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
    EXPECT_EQ(p[3], 255);
  }
  EXPECT_GE(white, 2);
  // 0.9 x 768 is 691.2; the 4 pixels of tolerance leave room for rounding and line width.
  EXPECT_NEAR(rightmost - leftmost, 0.9 * 768, 4);

  // The 3D view without --textured has to succeed with no tile file in the folder.
  r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "small.png") + " --size 320x200 --view 3d");
  ASSERT_EQ(r.status, 0) << r.out;
  const RgbaImage wire = Picture(dir / "small.png");
  EXPECT_EQ(wire.width, 320);
  EXPECT_EQ(wire.height, 200);
}

TEST_F(CliMapRenderTest, TexturedShowsTheTilesInTheColoursBesideThem) {
  WriteTiles(dir.path());
  ProgramRun r =
      Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "tex.png") + " --view 3d --textured --size 320x240");
  ASSERT_EQ(r.status, 0) << r.out;
  const RgbaImage picture = Picture(dir / "tex.png");
  // The north wall 700 away: shade row 0 of index 40.
  const TileRgba expected = ShadedColours(*palette, 0, 0)[WallIndex];
  // The centre of a 320x240 picture, where the level view straight north meets the wall.
  const std::uint8_t* middle = At(picture, 160, 120);
  EXPECT_EQ(middle[0], expected.r);
  EXPECT_EQ(middle[1], expected.g);
  EXPECT_EQ(middle[2], expected.b);

  // From farther (--camera): the wall is 2000 + away, one shade row darker.
  r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "far.png") +
          " --view 3d --textured --size 320x240 --camera 512,2200,-4096,1536");
  ASSERT_EQ(r.status, 0) << r.out;
  // From y 2200 the wall is 2200 away, and the colour is taken from row 2 instead of row 0. That
  // camera stands outside the room, which ends at y 1024.
  const TileRgba darker = ShadedColours(*palette, 2, 0)[WallIndex];
  const RgbaImage farPicture = Picture(dir / "far.png");
  const std::uint8_t* far = At(farPicture, 160, 120);
  EXPECT_EQ(far[0], darker.r);
  EXPECT_EQ(far[1], darker.g);

  // The tiles elsewhere, named with --art, and the palette with --palette.
  test::TempDir art;
  WriteTiles(art.path());
  // With the tiles beside the map gone, the wall's colour can only come from the folder given with
  // --art.
  std::remove((dir / "TILES000.ART").c_str());
  r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "art.png") + " --view 3d --textured --art " +
          Q(art.path()) + " --palette " + Q(dir / "palette.dat") + " --size 64x48");
  ASSERT_EQ(r.status, 0) << r.out;
  // The temporary picture lives until the end of the full expression, long enough for the byte to
  // be read.
  EXPECT_EQ(At(Picture(dir / "art.png"), 32, 24)[0], expected.r);
}

struct Refusal {
  const char* name;
  std::string args;  // after MAP OUT.png
  int status;
  const char* said;
};

TEST_F(CliMapRenderTest, RefusesWhatItCannotDraw) {
  // Status 2 marks options that are wrong in themselves, and 1 a sound request that cannot be met.
  // 15 and 8193 lie one step outside the allowed 16 to 8192. The last case depends on no test step
  // having written tiles to the folder.
  const std::vector<Refusal> refusals = {
      {"textured plan", "--textured", 2, "--textured draws the 3D view"},
      {"textured plan named", "--view plan --textured", 2, "--textured draws the 3D view"},
      {"a view it has not", "--view side", 2, "--view must be plan or 3d"},
      {"too small", "--size 15x100", 2, "--size must be WIDTHxHEIGHT, each side 16 to 8192"},
      {"too large", "--size 100x8193", 2, "--size must be"},
      {"no height", "--size 640", 2, "--size must be"},
      {"a camera short of its angle", "--view 3d --camera 1,2,3", 2, "--camera must be X,Y,Z,ANG"},
      {"a camera of words", "--view 3d --camera a,b,c,d", 2, "--camera must be"},
      {"a camera for the plan", "--camera 1,2,3,4", 2, "--camera places the 3D view's eye"},
      {"no tiles", "--view 3d --textured", 1, "--textured: no tile files in"},
  };
  for (const Refusal& c : refusals) {
    // 2>&1 sends the error stream to the same place as the normal output, where the message is
    // searched for.
    ProgramRun r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "out.png") + " " + c.args + " 2>&1");
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.name << ": " << r.out;
    EXPECT_FALSE(dir.Exists("out.png")) << c.name;
  }
  // Where it looked for the tiles is named.
  ProgramRun r = Cli("map render " + Q(dir / "room.map") + " " + Q(dir / "out.png") + " --view 3d --textured 2>&1");
  EXPECT_NE(r.out.find(dir.path()), std::string::npos) << r.out;
  // A map the reader refuses.
  dir.Write("bad.map", "not a map");
  r = Cli("map render " + Q(dir / "bad.map") + " " + Q(dir / "out.png") + " 2>&1");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("bad.map"), std::string::npos) << r.out;
  EXPECT_FALSE(dir.Exists("out.png"));
}

}  // namespace
}  // namespace tamsorix
