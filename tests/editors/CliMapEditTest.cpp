// tamsorix-cli map replace-pic, c9, cracks, sprite-info and sector-type on
// map files written by the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "map/MapFile.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using CliRun = test::ProgramRun;

// Only the program path is quoted here; args goes to the shell as it stands, so each caller puts
// its own single quotes around the file paths.
CliRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }

// Builds one small map whose records feed several cases at once. The sprite count matters too:
// with 4 sprites, index 4 is the first that sprite-info must refuse.
std::unique_ptr<MapDocument> SmallMap() {
  auto m = std::make_unique<MapDocument>();
  m->header.mapversion = 7;
  m->numsectors = 1;
  m->sectors[0].wallptr = 0;
  m->sectors[0].wallnum = 1;
  // Read back by sector-type as 10000 + 3, which is sound 3.
  m->sectors[0].lotag = 10003;
  // Lets replace-pic be run with a negative image number.
  m->sectors[0].ceilingpicnum = -1;
  m->numwalls = 1;
  m->walls[0].picnum = 100;
  m->walls[0].overpicnum = 100;
  m->numsprites = 4;
  m->sprites[0].picnum = 1;
  m->sprites[0].lotag = 10;
  // The door delay is the hitag divided by 32 with the fraction dropped, so 100 gives 3 seconds.
  m->sprites[0].hitag = 100;
  m->sprites[1].picnum = 1247;
  m->sprites[1].xrepeat = 2;
  m->sprites[2].picnum = 546;
  // The two cracks differ in palette so that plain hide (palette 2 only) and --all give different
  // counts, 1 and 2.
  m->sprites[2].pal = 2;
  m->sprites[3].picnum = 547;
  m->sprites[3].pal = 1;
  return m;
}

class CliMapEdit : public ::testing::Test {
 protected:
  // Must stay declared before in and out, whose initialisers use it.
  test::TempDir dir;
  std::string in = dir / "in.map";
  std::string out = dir / "out.map";
  void SetUp() override { ASSERT_TRUE(WriteMapFile(*SmallMap(), in)); }
  // Reads the saved file into a new document, so the checks see what reached the disk.
  std::unique_ptr<MapDocument> Out() {
    auto m = std::make_unique<MapDocument>();
    EXPECT_TRUE(ReadMapFile(out, *m));
    return m;
  }
};

TEST_F(CliMapEdit, ReplacePicPrintsTheCountsAndSaves) {
  CliRun r = Cli("map replace-pic '" + in + "' '" + out + "' --from 100 --to 200 --walls");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "Converted 0 ceilings, 0 floors, 1 walls, 1 overwals,\nand 0 sprites from image 100 to image 200.\n");
  auto m = Out();
  EXPECT_EQ(m->walls[0].picnum, 200);
  EXPECT_EQ(m->walls[0].overpicnum, 200);

  // Starts again from the untouched input and overwrites the first output. The -1 has to be taken
  // as the value of --from, not as an option.
  r = Cli("map replace-pic '" + in + "' '" + out + "' --from -1 --to 3 --ceilings --sprites");
  EXPECT_EQ(r.out, "Converted 1 ceilings, 0 floors, 0 walls, 0 overwals,\nand 0 sprites from image -1 to image 3.\n");
  EXPECT_EQ(Out()->sectors[0].ceilingpicnum, 3);
}

TEST_F(CliMapEdit, UsageErrors) {
  // Status 2 marks a command line that can't be understood; status 1 below marks a well-formed one
  // whose sprite, sector or file doesn't exist.
  EXPECT_EQ(Cli("map replace-pic '" + in + "' '" + out + "' --from 1").status, 2);
  EXPECT_EQ(Cli("map replace-pic '" + in + "' '" + out + "' --from x --to 2").status, 2);
  EXPECT_EQ(Cli("map c9 hid '" + in + "' '" + out + "'").status, 2);
  EXPECT_EQ(Cli("map cracks hide '" + in + "' '" + out + "' --bogus").status, 2);
  EXPECT_EQ(Cli("map sprite-info '" + in + "' 4").status, 1);
  EXPECT_EQ(Cli("map sector-type '" + in + "' -1").status, 1);
  EXPECT_EQ(Cli("map sector-type '" + (dir / "missing.map") + "' 0").status, 1);
}

TEST_F(CliMapEdit, SeenineAndCracks) {
  CliRun r = Cli("map c9 hide '" + in + "' '" + out + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Non-visible C-9 sprites have been made invisible.\n1 sprites changed\n");
  // 32768 is 0x8000, the top bit of the 16-bit word and the only one set.
  EXPECT_EQ(Out()->sprites[1].cstat, 32768);

  r = Cli("map cracks hide '" + in + "' '" + out + "'");
  EXPECT_EQ(r.out, "Paletted cracks are now invisible.\n1 sprites changed\n");
  auto m = Out();
  EXPECT_EQ(m->sprites[2].cstat, 32768);
  EXPECT_EQ(m->sprites[2].pal, 1);
  EXPECT_EQ(m->sprites[3].cstat, 0);

  r = Cli("map cracks hide '" + in + "' '" + out + "' --all");
  EXPECT_EQ(r.out, "Cracks are now invisible.\n2 sprites changed\n");
  // Input and output are the same file here, so the map must be read completely before it is
  // written.
  r = Cli("map cracks show '" + out + "' '" + out + "' --all");
  EXPECT_EQ(r.out, "Cracks are now visible and multiplayer cracks have palette 2.\n2 sprites changed\n");
  m = Out();
  EXPECT_EQ(m->sprites[2].pal, 2);
  // This crack began with palette 1: show gives both cracks palette 2 and does not bring back
  // earlier palettes.
  EXPECT_EQ(m->sprites[3].pal, 2);
  EXPECT_EQ(m->sprites[3].cstat, 0);
}

TEST_F(CliMapEdit, SpriteInfoAndSectorType) {
  CliRun r = Cli("map sprite-info '" + in + "' 0");
  EXPECT_EQ(r.status, 0);
  // The command prints bare line feeds, while the notes in the sprite catalogue carry \r\n.
  EXPECT_TRUE(r.out.starts_with(
      "Sector effector (1) - Door auto closes in 3 seconds (hitag 100)\n\nLotags\n 0  - Rotating sector\n"))
      << r.out;
  EXPECT_EQ(Cli("map sprite-info '" + in + "' 1 --tc").out, "C-9 canister (1247)\n");
  EXPECT_EQ(Cli("map sector-type '" + in + "' 0").out, "Sector type - Plays sound 3 once\n");
}

}  // namespace
}  // namespace tamsorix
