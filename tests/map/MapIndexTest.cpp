/*
 * Checks the guarded wall walk, the limited counts and the wrapping selection on small hand-made
 * input, then uses that walk to prove the sample map consistent. Walk turns the callback traversal
 * into a vector, so order, repeats and early stops show in one comparison. The first test keeps
 * changing a single map, so its cases depend on the records set before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "map/MapIndex.h"
#include "map/SampleMap.h"

namespace tamsorix {
namespace {

std::vector<int> Walk(const MapDocument& m, int s) {
  std::vector<int> out;
  ForEachSectorWall(m, s, [&](int w) { out.push_back(w); });
  return out;
}

TEST(MapIndexTest, TheGuardedWalkFollowsPointTwoAndStopsAtBadLinks) {
  auto m = std::make_unique<MapDocument>();
  m->numsectors = 3;
  m->numwalls = 6;
  // Sector 0: a loop of four walls out of order.
  m->sectors[0].wallptr = 0;
  m->sectors[0].wallnum = 4;
  m->walls[0].point2 = 2;
  m->walls[2].point2 = 1;
  m->walls[1].point2 = 3;
  m->walls[3].point2 = 0;
  EXPECT_EQ(Walk(*m, 0), (std::vector<int>{0, 2, 1, 3}));

  // A wallnum larger than the loop stops after wallnum steps.
  m->sectors[0].wallnum = 6;
  EXPECT_EQ(Walk(*m, 0), (std::vector<int>{0, 2, 1, 3, 0, 2}));

  // A point2 outside the walls ends the walk.
  m->sectors[1].wallptr = 4;
  // Far above the two linked walls, so the bad link has to end this walk and not the count.
  m->sectors[1].wallnum = 30000;
  m->walls[4].point2 = 5;
  m->walls[5].point2 = 9000;
  EXPECT_EQ(Walk(*m, 1), (std::vector<int>{4, 5}));
  m->walls[5].point2 = -1;
  EXPECT_EQ(Walk(*m, 1), (std::vector<int>{4, 5}));

  // A wallptr outside, a negative wallnum, an invalid sector: nothing.
  m->sectors[2].wallptr = -3;
  m->sectors[2].wallnum = 2;
  EXPECT_TRUE(Walk(*m, 2).empty());
  m->sectors[2].wallptr = 0;
  m->sectors[2].wallnum = -2;
  EXPECT_TRUE(Walk(*m, 2).empty());
  EXPECT_TRUE(Walk(*m, 3).empty());
  EXPECT_TRUE(Walk(*m, -1).empty());

  // Counts beyond the tables are never trusted.
  m->numsectors = 70000;
  EXPECT_EQ(SectorCount(*m), MaxSectors);
  m->numwalls = -4;
  EXPECT_EQ(WallCount(*m), 0);
  // Sector 0 gave six steps earlier; with a wall count of 0 even wallptr 0 is outside.
  EXPECT_TRUE(Walk(*m, 0).empty());
}

TEST(MapIndexTest, WrapSelection) {
  struct Case {
    std::int64_t index, count;
    std::int32_t expected;
  };
  // One step past either end wraps: -1 of 10 gives 9, 10 of 10 gives 0. It is no remainder: 99999
  // of 4096 gives 0, not 1695.
  for (const Case& c : {Case{-1, 10, 9}, Case{10, 10, 0}, Case{5, 10, 5}, Case{0, 10, 0}, Case{-1, 0, 0}, Case{1, 0, 0},
                        Case{0, 0, 0}, Case{99999, 4096, 0}})
    EXPECT_EQ(WrapSelection(c.index, c.count), c.expected) << c.index << " of " << c.count;
}

TEST(SampleMapTest, EveryLinkIsValid) {
  auto m = std::make_unique<MapDocument>();
  MakeSampleMap(*m);
  EXPECT_EQ(m->header.mapversion, 7);
  ASSERT_GE(m->numsectors, 3);
  ASSERT_GE(m->numsprites, 3);
  int joined = 0;
  bool door = false;
  std::set<int> seen;
  for (int s = 0; s < m->numsectors; ++s) {
    const SectorRecord& sec = m->sectors[static_cast<std::size_t>(s)];
    door = door || sec.lotag != 0;
    EXPECT_LE(sec.ceilingz, sec.floorz);
    std::vector<int> walls = Walk(*m, s);
    // The walk stops early at a bad link, so a full length shows that the links it followed were
    // in range.
    ASSERT_EQ(static_cast<int>(walls.size()), sec.wallnum);
    // The loop closes.
    EXPECT_EQ(m->walls[static_cast<std::size_t>(walls.back())].point2, walls.front());
    for (int w : walls) {
      // Also fails when a loop closes too soon, since the walk would then repeat walls.
      EXPECT_TRUE(seen.insert(w).second) << "wall " << w << " in two sectors";
      const WallRecord& wr = m->walls[static_cast<std::size_t>(w)];
      if (wr.nextwall >= 0) {
        // Counts wall sides, so an opening between two sectors adds two.
        ++joined;
        ASSERT_TRUE(IsValidWall(*m, wr.nextwall));
        EXPECT_EQ(m->walls[static_cast<std::size_t>(wr.nextwall)].nextwall, w);
        EXPECT_EQ(m->walls[static_cast<std::size_t>(wr.nextwall)].nextsector, s);
        EXPECT_TRUE(IsValidSector(*m, wr.nextsector));
      }
    }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), m->numwalls);
  EXPECT_GE(joined, 6);
  EXPECT_TRUE(door);
  for (int i = 0; i < m->numsprites; ++i)
    EXPECT_TRUE(IsValidSector(*m, m->sprites[static_cast<std::size_t>(i)].sectnum));
  EXPECT_TRUE(IsValidSector(*m, m->header.cursectnum));
}

}  // namespace
}  // namespace tamsorix
