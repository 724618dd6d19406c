// The full map that tests and benchmarks use: every table full, every link
// valid, and the walls two sectors share pointing at each other.
#include <gtest/gtest.h>

#include <memory>

#include "map/MapCheck.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"

namespace tamsorix {
namespace {

TEST(FullMap, FillsEveryTableWithValidLinks) {
  auto map = std::make_unique<MapDocument>();
  MakeFullMap(*map);
  EXPECT_EQ(map->numsectors, MaxSectors);
  EXPECT_EQ(map->numwalls, MaxWalls);
  EXPECT_EQ(map->numsprites, MaxSprites);
  for (const MapFinding& f : CheckMap(*map)) ADD_FAILURE() << FindingLine(f);
  int joined = 0;
  for (int w = 0; w < map->numwalls; ++w) {
    const WallRecord& wall = map->walls[static_cast<std::size_t>(w)];
    if (wall.nextwall < 0) continue;
    ++joined;
    const WallRecord& other = map->walls[static_cast<std::size_t>(wall.nextwall)];
    EXPECT_EQ(other.nextwall, w);
    const WallRecord& end = map->walls[static_cast<std::size_t>(wall.point2)];
    EXPECT_EQ(other.x, end.x) << w;
    EXPECT_EQ(other.y, end.y) << w;
  }
  EXPECT_EQ(joined, 2 * 2 * 2 * 32 * 31);
  EXPECT_TRUE(EncodeMap(*map));
}

}  // namespace
}  // namespace tamsorix
