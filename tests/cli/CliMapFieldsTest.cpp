// tamsorix-cli map show / set on a made map, run as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "map/MapFile.h"
#include "map/MapFlags.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ProgramRun;

// Runs map show and map set on a small made map and compares the printed text, the stored file and
// the exit status. One builder supplies the map, with several fields set near the edges of their
// integer types, and the tests write it to a temporary folder. After a set, the file is read back
// through the map reader, which checks both the converted values and that the rest of the map
// stayed as it was.
ProgramRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }
std::string Q(const std::string& s) { return test::ShellQuote(s); }

// The counts decide which indexes are valid: sectors 0 to 1, walls 0 to 2 and sprites 0 to 1. The
// refusal cases use the first index past these, so changing a count here changes what they test.
std::unique_ptr<MapDocument> Made() {
  auto map = std::make_unique<MapDocument>();
  map->header.mapversion = 7;
  map->header.posx = -5;
  map->header.ang = 1024;
  map->numsectors = 2;
  map->numwalls = 3;
  map->numsprites = 2;
  map->sectors[1].floorz = -40000;
  // 200 does not fit a signed byte and is held as 200 - 256 = -56, the number that show prints.
  // xrepeat below is given 200 too but reads back as 200.
  map->sectors[1].floorpal = static_cast<std::int8_t>(200);
  map->sectors[1].floorstat = PlaneSloped | PlaneMasked;
  map->walls[2].pal = static_cast<std::int8_t>(200);
  map->sprites[1].xrepeat = 200;
  map->sprites[1].picnum = 65535;
  map->sprites[1].pal = static_cast<std::int8_t>(200);
  return map;
}

// Finds a field's line by its name at the start of a line with a space after it, so "pal" does not
// match inside "floorpal". The first line has no newline before it and is tested separately. A
// missing field gives "(none)", which fails the comparison with a readable text.
std::string Line(const std::string& out, const std::string& name) {
  const std::size_t at = out.find("\n" + name + " ");
  const std::size_t start = out.rfind(name + " ", 0) == 0 ? 0 : (at == std::string::npos ? std::string::npos : at + 1);
  if (start == std::string::npos) return "(none)";
  return out.substr(start, out.find('\n', start) - start);
}

TEST(CliMapFields, ShowPrintsEveryFieldAsTheEditorsShowIt) {
  test::TempDir dir;
  ASSERT_TRUE(WriteMapFile(*Made(), dir / "m.map"));
  ProgramRun sector = Cli("map show " + Q(dir / "m.map") + " sector 1");
  ASSERT_EQ(sector.status, 0) << sector.out;
  EXPECT_EQ(std::count(sector.out.begin(), sector.out.end(), '\n'), 22);
  EXPECT_EQ(sector.out.rfind("wallptr 0\nwallnum 0\n", 0), 0u);
  EXPECT_EQ(Line(sector.out, "floorz"), "floorz -40000");
  EXPECT_EQ(Line(sector.out, "floorpal"), "floorpal -56");
  EXPECT_EQ(Line(sector.out, "floorstat"), "floorstat 130");  // every bit, as a number
  ProgramRun wall = Cli("map show " + Q(dir / "m.map") + " wall 2");
  EXPECT_EQ(Line(wall.out, "pal"), "pal -56");
  ProgramRun sprite = Cli("map show " + Q(dir / "m.map") + " sprite 1");
  EXPECT_EQ(Line(sprite.out, "xrepeat"), "xrepeat 200");
  EXPECT_EQ(Line(sprite.out, "picnum"), "picnum 65535");
  EXPECT_EQ(Line(sprite.out, "pal"), "pal -56");
  ProgramRun player = Cli("map show " + Q(dir / "m.map") + " player");
  EXPECT_EQ(player.out, "posx -5\nposy 0\nposz 0\nang 1024\ncursectnum 0\n");
}

TEST(CliMapFields, SetStoresThroughTheBoxesConversionsAndKeepsTheRest) {
  test::TempDir dir;
  auto before = Made();
  ASSERT_TRUE(WriteMapFile(*before, dir / "in.map"));
  // The values meet their fields' limits in different ways: 300 wraps to 300 - 256 = 44,
  // 99999999999 is held at the 32-bit maximum 2147483647, while 65535 and -1 fit and are stored as
  // given.
  ProgramRun r = Cli("map set " + Q(dir / "in.map") + " " + Q(dir / "out.map") +
                     " sector 1 floorpal=300 ceilingz=99999999999 floorstat=65535 lotag=-1");
  ASSERT_EQ(r.status, 0) << r.out;
  // Input and output are the same file, so this edits in place. -56 becomes 256 - 56 = 200 and -1
  // becomes 65535.
  ASSERT_EQ(Cli("map set " + Q(dir / "out.map") + " " + Q(dir / "out.map") + " sprite 1 xrepeat=-56 picnum=-1").status,
            0);
  // What is printed is the value as the file holds it.
  ProgramRun wide = Cli("map set " + Q(dir / "out.map") + " " + Q(dir / "wide.map") + " player ang=70000");
  ASSERT_EQ(wide.status, 0) << wide.out;
  // 70000 - 65536 = 4464. The result goes to wide.map, so out.map does not take this angle.
  EXPECT_EQ(wide.out, "ang 4464\n");
  ASSERT_EQ(Cli("map set " + Q(dir / "out.map") + " " + Q(dir / "out.map") + " player ang=2047 posz=-7").status, 0);
  auto after = std::make_unique<MapDocument>();
  ASSERT_TRUE(ReadMapFile(dir / "out.map", *after));
  EXPECT_EQ(after->sectors[1].floorpal, 44);
  EXPECT_EQ(after->sectors[1].ceilingz, 2147483647);
  EXPECT_EQ(after->sectors[1].floorstat, 65535);
  EXPECT_EQ(after->sectors[1].lotag, -1);
  EXPECT_EQ(after->sectors[1].floorz, -40000);
  EXPECT_EQ(after->sprites[1].xrepeat, 200);
  EXPECT_EQ(after->sprites[1].picnum, 65535);
  EXPECT_EQ(after->header.ang, 2047);
  EXPECT_EQ(after->header.posz, -7);
  EXPECT_EQ(after->header.posx, -5);
  // Puts the edited records back to their first state; if the encoded maps then match, nothing
  // outside sector 1, sprite 1 and the header has changed.
  after->sectors[1] = before->sectors[1];
  after->sprites[1] = before->sprites[1];
  after->header = before->header;
  EXPECT_EQ(EncodeMap(*after).value(), EncodeMap(*before).value());
}

TEST(CliMapFields, RefusalsAreUsageErrorsAndWriteNothing) {
  test::TempDir dir;
  ASSERT_TRUE(WriteMapFile(*Made(), dir / "in.map"));
  const std::string in = Q(dir / "in.map");
  const std::string out = Q(dir / "out.map");
  const char* usage[] = {
      "sector 2 lotag=1",  // outside the counts
      "wall -1 lotag=1",
      "sprite 2 lotag=1",
      "sector 0 nosuch=1",  // unknown field
      "sector 0 filler=1",
      "player ang",          // not FIELD=VALUE
      "sector 0 lotag=abc",  // not a number
      "sector 0 floorz=12x",
      "sector 0",  // nothing to set
      "sector x lotag=1",
      "thing 0 lotag=1",
  };
  for (const char* u : usage) {
    ProgramRun r = Cli("map set " + in + " " + out + " " + u);
    EXPECT_EQ(r.status, 2) << u << "\n" << r.out;
    // Checked after every case, so a case that writes a file is named in the failure.
    EXPECT_FALSE(dir.Exists("out.map")) << u;
  }
  EXPECT_EQ(Cli("map show " + in + " wall 3").status, 2);
  EXPECT_EQ(Cli("map show " + in + " sprite").status, 2);
  // The command line is sound here and the file is what fails, so the status is 1 and not 2.
  EXPECT_EQ(Cli("map show " + Q(dir / "missing.map") + " player").status, 1);
}

}  // namespace
}  // namespace tamsorix
