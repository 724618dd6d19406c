#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "map/MapCheck.h"
#include "map/SampleMap.h"

namespace tamsorix {
namespace {

struct BreakCase {
  const char* what;
  std::function<void(MapDocument&)> breakIt;
  const char* expected;  // the one problem reported
};

class MapCheckTest : public ::testing::TestWithParam<BreakCase> {};

TEST(MapCheckBaseTest, TheSampleMapHasNoProblems) {
  auto m = std::make_unique<MapDocument>();
  MakeSampleMap(*m);
  EXPECT_TRUE(CheckMapLinks(*m).empty());
}

TEST_P(MapCheckTest, FindsTheBrokenLink) {
  auto m = std::make_unique<MapDocument>();
  MakeSampleMap(*m);
  GetParam().breakIt(*m);
  std::vector<std::string> problems = CheckMapLinks(*m);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(), GetParam().expected);
}

// The sample map: sector 0 has walls 0..5, sector 1 (the door) 6..9; wall 2
// joins wall 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCheckTest,
    ::testing::Values(BreakCase{"start", [](MapDocument& m) { m.header.cursectnum = 9; }, "player start: sector 9 is not a sector of the map"},
                      BreakCase{"wallptr", [](MapDocument& m) { m.sectors[1].wallptr = -1; }, "sector 1: first wall -1 is not a wall of the map"},
                      BreakCase{"wallnum", [](MapDocument& m) { m.sectors[3].wallnum = 40; }, "sector 3: walls 17 to 56 run past the last wall 20"},
                      BreakCase{"point2", [](MapDocument& m) { m.walls[4].point2 = 7000; }, "wall 4: next point 7000 is not a wall of the map"},
                      BreakCase{"point2 sector", [](MapDocument& m) { m.walls[4].point2 = 7; }, "wall 4: next point 7 belongs to another sector"},
                      BreakCase{"nextwall back", [](MapDocument& m) { m.walls[9].nextwall = 3; },
                                "wall 2: joining wall 9 does not join back (it names 3)"},
                      BreakCase{"nextsector", [](MapDocument& m) { m.walls[2].nextsector = 77; },
                                "wall 2: joining sector 77 is not a sector of the map"},
                      BreakCase{"sprite", [](MapDocument& m) { m.sprites[2].sectnum = -1; }, "sprite 2: sector -1 is not a sector of the map"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
}  // namespace tamsorix
