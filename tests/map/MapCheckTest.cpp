/*
 * Builds small valid maps, damages a few fields, and compares what the checker reports with the
 * expected lines. The parameterised cases start from a fresh two-room or sample map, let a lambda
 * break it, and turn the findings into text through CheckMap and FindingLine. The two-room cases
 * compare the whole list in order, the sample cases its first line. The remaining tests cover the
 * player start against odd polygons, random records, and the totals per level. A test makes its
 * own document on the heap, so damage does not carry over between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "map/MapCheck.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "tests/map/MapFixtures.h"

namespace tamsorix {
namespace {

// The findings as text in the order CheckMap returns them. Comparing two of these vectors
// therefore checks wording, level, count and order at once, and a failure prints the lines
// themselves.
std::vector<std::string> Lines(const MapDocument& map) {
  std::vector<std::string> lines;
  for (const MapFinding& f : CheckMap(map)) lines.push_back(FindingLine(f));
  return lines;
}

// One way to damage the two-room map. A break often shows on a second wall too, so expected must
// also hold the follow-on findings: sending wall 1 to wall 8 makes wall 7 complain as well.
struct BreakCase {
  const char* what;
  std::function<void(MapDocument&)> breakIt;
  std::vector<std::string> expected;  // every finding, in order
};

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants each name
// once per instantiation. So what may hold only letters, digits and spaces: "no walls" becomes
// "no_walls".
std::string CaseName(const ::testing::TestParamInfo<BreakCase>& info) {
  std::string n = info.param.what;
  for (char& c : n)
    if (c == ' ') c = '_';
  return n;
}

// The breaks below rely on this: a finding in the undamaged two-room map would turn up in their
// lists too.
TEST(MapCheckBaseTest, SoundMapsHaveNoFindings) {
  auto m = std::make_unique<MapDocument>();
  test::MakeTwoRoomMap(*m);
  EXPECT_EQ(Lines(*m), std::vector<std::string>{});
  // 1536 is 1024 + 512, the middle of room 1. Position and sector must change together; moving
  // posx alone gives the warning that the start lies outside sector 0.
  m->header.posx = 1536;
  m->header.cursectnum = 1;
  EXPECT_EQ(Lines(*m), std::vector<std::string>{}) << "a start in the second room";
  MakeSampleMap(*m);
  EXPECT_EQ(Lines(*m), std::vector<std::string>{});
}

// The two rooms: sector 0 has walls 0..3, sector 1 walls 4..7; wall 1 joins
// wall 7; sprite i stands in room i; the start is at (512, 512) in room 0.
class MapCheckFixtureTest : public ::testing::TestWithParam<BreakCase> {};

// The map is built anew for each case before the break is applied, so the cases can run in any
// order or alone.
TEST_P(MapCheckFixtureTest, FindsEachFindingAtItsLevel) {
  auto m = std::make_unique<MapDocument>();
  test::MakeTwoRoomMap(*m);
  GetParam().breakIt(*m);
  EXPECT_EQ(Lines(*m), GetParam().expected);
}

// Several cases use the first index past a table: sector 2 of two, wall 8 of eight. A sector with
// a broken wall range is reported alone: with wallptr 8 no valid range covers walls 4 to 7, yet no
// warning about unowned walls is expected. The end of a range is first + count - 1, so 4 and 40
// give wall 43. With wallnum 3, wall 7 falls out of sector 1 but its next point is still checked.
INSTANTIATE_TEST_SUITE_P(
    Errors, MapCheckFixtureTest,
    ::testing::Values(
        BreakCase{"start sector",
                  [](MapDocument& m) { m.header.cursectnum = 2; },
                  {"error: player start: sector 2 is not a sector of the map"}},
        BreakCase{"wallptr",
                  [](MapDocument& m) { m.sectors[1].wallptr = 8; },
                  {"error: sector 1: first wall 8 is not a wall of the map"}},
        BreakCase{"negative wallptr",
                  [](MapDocument& m) { m.sectors[0].wallptr = -1; },
                  {"error: sector 0: first wall -1 is not a wall of the map"}},
        BreakCase{"no walls",
                  [](MapDocument& m) { m.sectors[1].wallnum = 0; },
                  {"error: sector 1: has 0 walls (a sector needs at least 3)"}},
        BreakCase{"negative wallnum",
                  [](MapDocument& m) { m.sectors[1].wallnum = -4; },
                  {"error: sector 1: has -4 walls (a sector needs at least 3)"}},
        BreakCase{"walls past the end",
                  [](MapDocument& m) { m.sectors[1].wallnum = 40; },
                  {"error: sector 1: walls 4 to 43 run past the last wall 7"}},
        BreakCase{"point2 outside the walls",
                  [](MapDocument& m) { m.walls[2].point2 = 900; },
                  {"error: wall 2: next point 900 is not a wall of the map"}},
        BreakCase{"point2 of a wall in no sector",
                  [](MapDocument& m) { m.sectors[1].wallnum = 3, m.walls[6].point2 = 4, m.walls[7].point2 = -1; },
                  {"warning: wall 1: joining wall 7 is not in joining sector 1",
                   "warning: wall 7: belongs to no sector", "error: wall 7: next point -1 is not a wall of the map"}},
        BreakCase{"point2 in another sector",
                  [](MapDocument& m) { m.walls[2].point2 = 5; },
                  {"error: wall 2: next point 5 is outside walls 0 to 3 of sector 0"}},
        BreakCase{"nextwall outside",
                  [](MapDocument& m) { m.walls[1].nextwall = 8; },
                  {"error: wall 1: joining wall 8 is not a wall of the map",
                   "warning: wall 7: joining wall 1 does not join back (it names 8)"}},
        BreakCase{"nextsector outside",
                  [](MapDocument& m) { m.walls[1].nextsector = 2; },
                  {"error: wall 1: joining sector 2 is not a sector of the map"}},
        BreakCase{"both outside",
                  [](MapDocument& m) { m.walls[7].nextwall = -2, m.walls[7].nextsector = 1000; },
                  {"warning: wall 1: joining wall 7 does not join back (it names -2)",
                   "error: wall 7: joining wall -2 is not a wall of the map",
                   "error: wall 7: joining sector 1000 is not a sector of the map"}},
        BreakCase{"sprite sector",
                  [](MapDocument& m) { m.sprites[1].sectnum = -1; },
                  {"error: sprite 1: sector -1 is not a sector of the map"}},
        BreakCase{"sprite sector past the end",
                  [](MapDocument& m) { m.sprites[0].sectnum = 2; },
                  {"error: sprite 0: sector 2 is not a sector of the map"}}),
    CaseName);

// Here the links mostly stay inside the tables but contradict each other. Clearing only nextwall
// of wall 1 shows on both sides of the joint, while clearing only nextsector of wall 7 shows on
// wall 7 alone. Sending wall 3 to wall 1 leaves nothing leading to wall 0, so the loop is open and
// walls 0 and 3 share a target.
INSTANTIATE_TEST_SUITE_P(
    Warnings, MapCheckFixtureTest,
    ::testing::Values(
        BreakCase{"not joined back",
                  [](MapDocument& m) { m.walls[7].nextwall = -1, m.walls[7].nextsector = -1; },
                  {"warning: wall 1: joining wall 7 does not join back (it names -1)"}},
        BreakCase{"joined to another sector",
                  [](MapDocument& m) { m.walls[1].nextsector = 0; },
                  {"warning: wall 1: joining wall 7 is not in joining sector 0"}},
        BreakCase{"no joining wall",
                  [](MapDocument& m) { m.walls[1].nextwall = -1; },
                  {"warning: wall 1: joining sector 1 but no joining wall",
                   "warning: wall 7: joining wall 1 does not join back (it names -1)"}},
        BreakCase{"no joining sector",
                  [](MapDocument& m) { m.walls[7].nextsector = -1; },
                  {"warning: wall 7: joining wall 1 but no joining sector"}},
        BreakCase{"joins itself",
                  [](MapDocument& m) { m.walls[0].nextwall = 0, m.walls[0].nextsector = 0; },
                  {"warning: wall 0: joins itself"}},
        BreakCase{"loop does not close",
                  [](MapDocument& m) { m.walls[3].point2 = 1; },
                  {"warning: sector 0: wall loop does not close: walls 0 and 3 both lead to wall 1"}},
        BreakCase{"start outside its sector",
                  [](MapDocument& m) { m.header.posx = 1536; },
                  {"warning: player start: (1536, 512) lies outside sector 0"}},
        BreakCase{"start far outside",
                  [](MapDocument& m) { m.header.posx = -2147483647 - 1, m.header.posy = 2147483647; },
                  {"warning: player start: (-2147483648, 2147483647) lies outside sector 0"}},
        BreakCase{"too few walls",
                  [](MapDocument& m) {
                    // Cuts the map to walls 0 to 5, which leaves sector 1 with walls 4 and 5. Two
                    // walls are only a warning, whereas zero or a negative count is an error
                    // above.
                    m.numwalls = 6;
                    m.sectors[1].wallnum = 2;
                    // Closes the loop of the two walls left, 4 to 5 and back to 4; wall 5 would
                    // otherwise lead to wall 6, which is no longer in the map.
                    m.walls[5].point2 = 4;
                    // Wall 7 is gone as well, so wall 1 must give up its joint or it would add an
                    // error of its own.
                    m.walls[1].nextwall = m.walls[1].nextsector = -1;
                  },
                  {"warning: sector 1: has 2 walls (a sector needs at least 3)"}},
        BreakCase{"walls in two sectors",
                  [](MapDocument& m) {
                    // The third sector is a copy of sector 1 and claims the same walls 4 to 7.
                    // Each of them is reported once, with both owners named.
                    m.numsectors = 3;
                    m.sectors[2] = m.sectors[1];
                  },
                  {"warning: wall 4: belongs to sectors 1 and 2", "warning: wall 5: belongs to sectors 1 and 2",
                   "warning: wall 6: belongs to sectors 1 and 2", "warning: wall 7: belongs to sectors 1 and 2"}},
        BreakCase{"wall in no sector",
                  [](MapDocument& m) {
                    // Adds one wall after the last range, which ends at wall 7. The copy of wall 0
                    // brings nextwall and nextsector of -1, so it has no joint to check.
                    m.numwalls = 9;
                    m.walls[8] = m.walls[0];
                    // The copied next point is 1, which would lead into room 0. Pointing at itself
                    // keeps the extra wall apart from both rooms.
                    m.walls[8].point2 = 8;
                  },
                  {"warning: wall 8: belongs to no sector"}}),
    CaseName);

// The start is tested against the walls of its sector as a polygon, holes
// and all, at any coordinates the file can hold.
TEST(MapCheckStartTest, InsideAndOutsideOfOddShapes) {
  auto m = std::make_unique<MapDocument>();
  test::MakeTwoRoomMap(*m);
  struct Case {
    std::int32_t x, y;
    bool inside;
  };
  // Room 0 grows to the whole range of coordinates.
  const std::int32_t lo = -2147483647 - 1, hi = 2147483647;
  // The sides are now 4294967295 long, more than 32 bits of signed integer hold, so subtracting
  // two of these coordinates as 32-bit integers would overflow.
  m->walls[0].x = lo, m->walls[0].y = lo;
  m->walls[1].x = hi, m->walls[1].y = lo;
  m->walls[2].x = hi, m->walls[2].y = hi;
  m->walls[3].x = lo, m->walls[3].y = hi;
  // Both ends of the joint are cleared together. Clearing one end would leave a warning that the
  // other does not join back, and the loop below counts warnings.
  m->walls[1].nextwall = m->walls[1].nextsector = m->walls[7].nextwall = m->walls[7].nextsector = -1;
  // The points cover the middle, a corner, the left and right sides, and a point one unit in from
  // the far corner. A start on a side or corner counts as inside.
  for (const Case& c :
       {Case{0, 0, true}, Case{lo, lo, true}, Case{hi, 0, true}, Case{hi - 1, hi - 1, true}, Case{lo, 5, true}}) {
    m->header.posx = c.x, m->header.posy = c.y;
    EXPECT_EQ(CountFindings(CheckMap(*m)).warnings, c.inside ? 0 : 1) << c.x << ", " << c.y;
  }

  // Room 1 becomes a frame: an outer loop 0..4096 and a hole 1024..3072.
  test::MakeTwoRoomMap(*m);
  // Sector 1 keeps its first wall 4 and now owns walls 4 to 11: the outer loop in 4 to 7, the hole
  // in 8 to 11.
  m->numwalls = 12;
  m->sectors[1].wallnum = 8;
  // The hole runs round the opposite way to the outer loop.
  const int outer[4][2] = {{0, 0}, {4096, 0}, {4096, 4096}, {0, 4096}},
            hole[4][2] = {{1024, 1024}, {1024, 3072}, {3072, 3072}, {3072, 1024}};
  for (int i = 0; i < 4; ++i) {
    // Starting from wall 0 gives clean records without joints, since its nextwall and nextsector
    // are -1. This also overwrites wall 7 and with it the joint to wall 1.
    m->walls[4 + i] = m->walls[0];
    // The shift by 8192 puts the frame well clear of room 0, which spans 0 to 1024. The start
    // positions below carry the same shift.
    m->walls[4 + i].x = outer[i][0] + 8192, m->walls[4 + i].y = outer[i][1];
    // The remainder wraps the last wall to the first, 7 back to 4 here and 11 back to 8 for the
    // hole, so one sector holds two closed loops.
    m->walls[4 + i].point2 = static_cast<std::int16_t>(4 + (i + 1) % 4);
    m->walls[8 + i] = m->walls[0];
    m->walls[8 + i].x = hole[i][0] + 8192, m->walls[8 + i].y = hole[i][1];
    m->walls[8 + i].point2 = static_cast<std::int16_t>(8 + (i + 1) % 4);
  }
  // Wall 7 no longer names wall 1, so the old joint would add a warning to every case below.
  m->walls[1].nextwall = m->walls[1].nextsector = -1;
  m->header.cursectnum = 1;
  // In order: between the loops, in the hole, on the side of the hole, between the loops again,
  // past the outer side at 4096, and one unit left of the frame. The side of the hole belongs to
  // the sector, its inside does not.
  for (const Case& c : {Case{8192 + 512, 512, true}, Case{8192 + 2048, 2048, false}, Case{8192 + 1024, 2048, true},
                        Case{8192 + 3500, 3500, true}, Case{8192 + 5000, 2048, false}, Case{8192 - 1, 0, false}}) {
    m->header.posx = c.x, m->header.posy = c.y;
    EXPECT_EQ(Lines(*m), c.inside ? std::vector<std::string>{}
                                  : std::vector<std::string>{"warning: player start: (" + std::to_string(c.x) + ", " +
                                                             std::to_string(c.y) + ") lies outside sector 1"})
        << c.x << ", " << c.y;
  }
}

// Random record bytes link everything everywhere: the check finds errors
// and reads nothing outside the tables (the sanitizer build watches).
TEST(MapCheckBaseTest, RandomRecordsAreCheckedWithinTheTables) {
  auto m = std::make_unique<MapDocument>();
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // The sizes vary with the seed: seed 1 gives 7 sectors, 53 walls and 1 sprite, seed 20 gives
    // 20, 160 and 2. The seed also fixes the record bytes, so a failing seed can be repeated.
    const std::string bytes = test::MakeMapBytes(static_cast<int>(seed * 7 % 40), static_cast<int>(seed * 53 % 300),
                                                 static_cast<int>(seed % 9), seed);
    // Stops the test if decoding fails, since the check would otherwise run on whatever the
    // document held before.
    ASSERT_TRUE(DecodeMap(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *m));
    const std::vector<MapFinding> findings = CheckMap(*m);
    const FindingCounts counts = CountFindings(findings);
    // Each finding must be counted under exactly one level, so the two totals add up to the length
    // of the list.
    EXPECT_EQ(counts.errors + counts.warnings, static_cast<int>(findings.size()));
    // A random 16-bit link seldom lands in a table of fewer than 300 walls, so a map with records
    // is expected to show at least one error.
    if (m->numwalls > 0 || m->numsprites > 0) {
      EXPECT_GT(counts.errors, 0) << "seed " << seed;
    }
  }
}

TEST(MapCheckSummaryTest, CountsEachLevel) {
  auto m = std::make_unique<MapDocument>();
  test::MakeTwoRoomMap(*m);
  EXPECT_EQ(FindingSummary(CountFindings(CheckMap(*m))), "0 errors, 0 warnings");
  // Sector 9 does not exist, which is an error; the start moved into room 1 while still naming
  // sector 0 is a warning. One of each checks the singular wording.
  m->sprites[0].sectnum = 9;
  m->header.posx = 1536;
  EXPECT_EQ(FindingSummary(CountFindings(CheckMap(*m))), "1 error, 1 warning");
  m->sprites[1].sectnum = 9;
  m->walls[3].point2 = 1;  // the loop of room 0 no longer closes, so the start is not tested against it
  m->walls[7].nextsector = -1;
  const FindingCounts counts = CountFindings(CheckMap(*m));
  // The damage has added up: sprites 0 and 1 are the errors, the open loop of room 0 and the half
  // joint of wall 7 the warnings. The earlier start warning is no longer among them.
  EXPECT_EQ(counts.errors, 2);
  EXPECT_EQ(counts.warnings, 2);
  EXPECT_EQ(FindingSummary(counts), "2 errors, 2 warnings");
}

// The sample map: sector 0 has walls 0..5, sector 1 (the door) 6..9; wall 2
// joins wall 9. Each break shows first.
struct SampleCase {
  const char* what;
  std::function<void(MapDocument&)> breakIt;
  // The whole text of the first finding only; later lines are not compared, so follow-on findings
  // need not be listed here.
  const char* expected;
};

class MapCheckSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(MapCheckSampleTest, FindsTheBrokenLink) {
  auto m = std::make_unique<MapDocument>();
  MakeSampleMap(*m);
  GetParam().breakIt(*m);
  const std::vector<std::string> lines = Lines(*m);
  // Must stop here when nothing was found, because front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), GetParam().expected);
}

// The first line follows wall order: changing wall 9 is reported at wall 2, the lower end of that
// joint. Sector 3 starts at wall 17, so 40 walls would reach 17 + 40 - 1 = 56.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCheckSampleTest,
    ::testing::Values(SampleCase{"start", [](MapDocument& m) { m.header.cursectnum = 9; },
                                 "error: player start: sector 9 is not a sector of the map"},
                      SampleCase{"wallptr", [](MapDocument& m) { m.sectors[1].wallptr = -1; },
                                 "error: sector 1: first wall -1 is not a wall of the map"},
                      SampleCase{"wallnum", [](MapDocument& m) { m.sectors[3].wallnum = 40; },
                                 "error: sector 3: walls 17 to 56 run past the last wall 20"},
                      SampleCase{"point2", [](MapDocument& m) { m.walls[4].point2 = 7000; },
                                 "error: wall 4: next point 7000 is not a wall of the map"},
                      SampleCase{"point2 sector", [](MapDocument& m) { m.walls[4].point2 = 7; },
                                 "error: wall 4: next point 7 is outside walls 0 to 5 of sector 0"},
                      SampleCase{"nextwall back", [](MapDocument& m) { m.walls[9].nextwall = 3; },
                                 "warning: wall 2: joining wall 9 does not join back (it names 3)"},
                      SampleCase{"nextsector", [](MapDocument& m) { m.walls[2].nextsector = 77; },
                                 "error: wall 2: joining sector 77 is not a sector of the map"},
                      SampleCase{"sprite", [](MapDocument& m) { m.sprites[2].sectnum = -1; },
                                 "error: sprite 2: sector -1 is not a sector of the map"}),
    [](const auto& info) {
      // The same replacement as in CaseName, which takes a BreakCase and so cannot serve this
      // suite.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
}  // namespace tamsorix
