/*
 * Checks how a map becomes textured triangles, sprites and a view matrix. The fixture writes a
 * small tile file and opens it as a TileSet; the tests shape a MapDocument, pass both to
 * BuildStaticScene or BuildSprites and measure the resulting vertices. Static surfaces arrive in
 * batches by tile and form, divided into solid, holed, translucent and sky, while sprites are
 * built for a given eye and tick. Map z grows downwards in units 16 times finer than x and y, and
 * scene vertices hold it divided by 16. The last tests cover sorting and the eye without the
 * fixture.
 */
#include "views/TexturedScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/views/ViewFixtures.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/Eye.h"
#include "views/SectorPolygon.h"

namespace tamsorix {
namespace {

using test::MadeTile;
using test::MadeTileFile;

// Tiles 0..4 of 64 x 64, tiles 5..10 without pixels, tile 11 of 32 x 64,
// tile 12 animating forward over tiles 12..14 (one frame a tick). Sprites
// use tiles above 10: the game hides its marker sprites 1..10.
class TexturedSceneTest : public ::testing::Test {
 protected:
  // A tile's number is its position in the vector, so the order of the push_back calls sets the
  // numbers the tests use. If the file has problems, the fatal assertion here keeps the test body
  // from running.
  void SetUp() override {
    MadeTileFile file;
    for (int i = 0; i < 5; ++i) file.tiles.push_back({64, 64, 0, ""});
    for (int i = 5; i <= 10; ++i) file.tiles.push_back({0, 0, 0, ""});
    file.tiles.push_back({32, 64, 0, ""});
    file.tiles.push_back({16, 16, test::Picanm(2, 2, 0, 0, 0), ""});
    file.tiles.push_back({16, 16, 0, ""});
    file.tiles.push_back({16, 16, 0, ""});
    dir.Write("TILES000.ART", test::MakeTileFileBytes(file));
    tiles = TileSet::Open(FolderSource(dir.path()));
    ASSERT_TRUE(tiles.Problems().empty());
  }

  // One room (0,0)-(1024,1024), ceiling at -8192 and floor at 0, walls of
  // tile 0 with repeats 8, floor tile 1, ceiling tile 2.
  void OneRoom() {
    test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
    Dress(0);
  }
  // Leaves the walls' picnum alone, so tests can give single walls their own tile. A sector's
  // walls are the run of wallnum records that starts at wallptr.
  void Dress(int sector) {
    SectorRecord& s = map->sectors[static_cast<std::size_t>(sector)];
    s.floorpicnum = 1;
    s.ceilingpicnum = 2;
    for (int w = s.wallptr; w < s.wallptr + s.wallnum; ++w) {
      map->walls[static_cast<std::size_t>(w)].xrepeat = 8;
      map->walls[static_cast<std::size_t>(w)].yrepeat = 8;
    }
  }

  // Returns the first match, or null when the scene has no such batch. The pointer goes into the
  // vector that was passed in, so it must be looked up again after the scene is rebuilt.
  const SurfaceBatch* Find(const std::vector<SurfaceBatch>& batches, int picnum, TileForm form) const {
    for (const SurfaceBatch& b : batches)
      if (b.picnum == picnum && b.form == form) return &b;
    return nullptr;
  }

  test::TempDir dir;
  TileSet tiles;
  std::unique_ptr<MapDocument> map = std::make_unique<MapDocument>();
};

// Gives twice the signed area in x and y and ignores z. As map y grows southwards, a positive
// value turns clockwise on a map seen from above with north up: (0,0), (1,0), (0,1) gives 1.
double SignedArea(const SceneVertex& a, const SceneVertex& b, const SceneVertex& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Takes the vertices in threes, as a plain triangle list. The absolute value keeps triangles of
// opposite turn from cancelling out, so overlaps show up as extra area.
double Area(const SurfaceBatch& batch) {
  double total = 0;
  for (std::size_t i = 0; i < batch.vertices.size(); i += 3)
    total += std::abs(SignedArea(batch.vertices[i], batch.vertices[i + 1], batch.vertices[i + 2])) / 2;
  return total;
}

TEST_F(TexturedSceneTest, ARoomHasFourWallsAFloorFacingUpAndACeilingFacingDown) {
  OneRoom();
  const StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* walls = Find(scene.solid, 0, TileForm::Wall);
  const SurfaceBatch* floor = Find(scene.solid, 1, TileForm::Plane);
  const SurfaceBatch* ceiling = Find(scene.solid, 2, TileForm::Plane);
  ASSERT_TRUE(walls && floor && ceiling);
  EXPECT_EQ(walls->vertices.size(), 4u * 6u) << "two triangles a wall";
  // One look for each triangle: 24 vertices / 3 = 8.
  EXPECT_EQ(walls->looks.size(), 8u);
  EXPECT_NEAR(Area(*floor), 1024.0 * 1024.0, 1e-3);
  for (std::size_t i = 0; i < floor->vertices.size(); i += 3) {
    // Negative means counter-clockwise from above, the front side for an eye over the floor. The
    // ceiling has the opposite sign because it is seen from below.
    EXPECT_LT(SignedArea(floor->vertices[i], floor->vertices[i + 1], floor->vertices[i + 2]), 0) << "floor faces up";
    EXPECT_FLOAT_EQ(floor->vertices[i].z, 0.0f);
  }
  for (std::size_t i = 0; i < ceiling->vertices.size(); i += 3) {
    EXPECT_GT(SignedArea(ceiling->vertices[i], ceiling->vertices[i + 1], ceiling->vertices[i + 2]), 0);
    EXPECT_FLOAT_EQ(ceiling->vertices[i].z, -512.0f) << "z fields / 16";
  }
  // Wall 0 runs (0,0) to (1024,0): u 0..64 along it, rows from the ceiling.
  float uMax = 0, vMax = 0;
  // The filter y == 0 also picks up the end vertices of the two adjoining walls. They have the
  // same length and repeats, so they cannot raise the maximums.
  for (const SceneVertex& v : walls->vertices)
    if (v.y == 0.0f) {
      uMax = std::max(uMax, v.u);
      vMax = std::max(vMax, v.v);
    }
  EXPECT_FLOAT_EQ(uMax, 64.0f);
  EXPECT_FLOAT_EQ(vMax, 32.0f) << "8192 z units at repeat 8";
  // A floor texel: (100, 200) absolute is u 6.25, v -12.5.
  EXPECT_TRUE(std::any_of(floor->vertices.begin(), floor->vertices.end(),
                          [](const SceneVertex& v) { return v.x == 1024 && v.y == 1024 && v.u == 64 && v.v == -64; }));
}

TEST_F(TexturedSceneTest, WallFacesTurnCounterClockwiseSeenFromInside) {
  OneRoom();
  const StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* walls = Find(scene.solid, 0, TileForm::Wall);
  ASSERT_TRUE(walls);
  // Seen from the room's middle, a wall's triangle turns counter-clockwise:
  // (right, up) screen axes of an eye looking at it from (512, 512).
  for (std::size_t i = 0; i < walls->vertices.size(); i += 3) {
    const SceneVertex* v = &walls->vertices[i];
    // The centre of the triangle relative to the eye. For the wall at x = 1024 this gives mx = 512
    // and my = 170.67 or -170.67, depending on which half of the wall it is.
    const double mx = (v[0].x + v[1].x + v[2].x) / 3 - 512, my = (v[0].y + v[1].y + v[2].y) / 3 - 512;
    // The eye looks along (mx, my); its right is (-my, mx), its up is -z.
    auto screen = [&](const SceneVertex& p) { return std::pair{(p.x - 512) * -my + (p.y - 512) * mx, -p.z}; };
    const auto [ax, ay] = screen(v[0]);
    const auto [bx, by] = screen(v[1]);
    const auto [cx, cy] = screen(v[2]);
    // Here the axes are right and up, so a positive value is counter-clockwise, unlike in the
    // map's x and y with y downwards.
    EXPECT_GT((bx - ax) * (cy - ay) - (cx - ax) * (by - ay), 0) << "triangle " << i / 3;
  }
}

TEST_F(TexturedSceneTest, TwoRoomsShowUpperAndLowerPartsOnlyWhereTheNextRoomIsLowerOrHigher) {
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}, {1024, 0, 2048, 1024, -4096, -2048}});
  // Wall 1 of room 0 and wall 7 of room 1 are the same line run in opposite directions. Joining
  // them makes it an opening, so only the parts beyond the neighbour's ceiling and floor are
  // drawn.
  test::JoinWalls(*map, 1, 0, 7, 1);
  Dress(0);
  Dress(1);
  // Own tiles on the two sides put their parts in separate batches, so each side can be looked up
  // alone.
  map->walls[1].picnum = 3;  // the line between them, from room 0
  map->walls[7].picnum = 4;  // and from room 1
  StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* fromRoom0 = Find(scene.solid, 3, TileForm::Wall);
  ASSERT_TRUE(fromRoom0);
  // Upper part -8192..-4096 and lower part -2048..0 (in z / 16: -512..-256 and -128..0).
  float top = 1e9f, bottom = -1e9f;
  bool middle = false;
  for (const SceneVertex& v : fromRoom0->vertices) {
    // The smallest z is the highest point, since z grows downwards.
    top = std::min(top, v.z);
    bottom = std::max(bottom, v.z);
    middle = middle || (v.z > -256.0f && v.z < -128.0f);
  }
  EXPECT_FLOAT_EQ(top, -512.0f);
  EXPECT_FLOAT_EQ(bottom, 0.0f);
  EXPECT_FALSE(middle) << "the opening stays open";
  // An upper and a lower part with two triangles each.
  EXPECT_EQ(fromRoom0->vertices.size(), 12u);
  EXPECT_EQ(Find(scene.solid, 4, TileForm::Wall), nullptr) << "from room 1 the other room is higher and lower";

  // Both ceilings skies: no upper part; the ceilings go to the sky.
  map->sectors[0].ceilingstat = PlaneParallax;
  map->sectors[1].ceilingstat = PlaneParallax;
  // Assigning the scene replaces its batches, so the earlier fromRoom0 pointer is dead and is
  // looked up again.
  scene = BuildStaticScene(*map, tiles);
  fromRoom0 = Find(scene.solid, 3, TileForm::Wall);
  ASSERT_TRUE(fromRoom0);
  EXPECT_EQ(fromRoom0->vertices.size(), 6u) << "the lower part only";
  EXPECT_EQ(Find(scene.solid, 2, TileForm::Plane), nullptr);
  ASSERT_EQ(scene.skies.size(), 1u);
  EXPECT_EQ(scene.skies[0].picnum, 2);
  EXPECT_EQ(scene.skies[0].shadeRow, 2) << "shade 0 plus the sky's distance";
  // Two square ceilings of two triangles each, gathered in one sky because they share the tile.
  EXPECT_EQ(scene.skies[0].vertices.size(), 12u);
}

TEST_F(TexturedSceneTest, ASlopedCeilingMeetingTheNextOneCutsTheUpperPartToATriangle) {
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}, {1024, 0, 2048, 1024, -8192, 0}});
  test::JoinWalls(*map, 1, 0, 7, 1);
  Dress(0);
  Dress(1);
  map->walls[1].picnum = 3;
  // Room 1's ceiling, hinged on its first wall (y = 0), comes down 4096
  // at y = 1024: along the shared line it drops from -8192 to -4096.
  map->sectors[1].ceilingstat = PlaneSloped;
  // 1024 units from the hinge the ceiling has dropped 1024 * 1024 / 256 = 4096 z units.
  map->sectors[1].ceilingheinum = 1024;
  const StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* upper = Find(scene.solid, 3, TileForm::Wall);
  ASSERT_TRUE(upper);
  // At y = 0 the two ceilings meet and the upper part has no height, so its second triangle would
  // be empty and is not put out.
  ASSERT_EQ(upper->vertices.size(), 3u) << "one triangle";
  float lowest = -1e9f;
  // The lowest point is the largest z: -4096 / 16 = -256, at the end where the neighbour's ceiling
  // has come down furthest.
  for (const SceneVertex& v : upper->vertices) lowest = std::max(lowest, v.z);
  EXPECT_FLOAT_EQ(lowest, -256.0f);
}

TEST_F(TexturedSceneTest, AnInnerLoopLeavesAHoleInTheFloor) {
  OneRoom();
  // A pillar loop inside the room: walls 4..7, turning the other way.
  const std::int32_t xs[4] = {400, 400, 600, 600}, ys[4] = {400, 600, 600, 400};
  for (int i = 0; i < 4; ++i) {
    WallRecord& w = map->walls[static_cast<std::size_t>(4 + i)];
    // Clearing the record first removes whatever the slot held and leaves picnum at 0, so the
    // pillar's walls join the batch of the room's walls.
    w = WallRecord{};
    w.x = xs[i];
    w.y = ys[i];
    // Closes the loop: walls 4, 5 and 6 point to the next one and wall 7 points back to 4.
    w.point2 = static_cast<std::int16_t>(4 + (i + 1) % 4);
    // -1 marks a wall with no room behind it, so it is drawn from floor to ceiling.
    w.nextwall = w.nextsector = -1;
    w.xrepeat = w.yrepeat = 8;
  }
  map->numwalls = 8;
  // The pillar follows directly on the room's four walls, so raising wallnum to 8 is enough to
  // make it part of the sector.
  map->sectors[0].wallnum = 8;
  EXPECT_EQ(SectorLoops(*map, 0).size(), 2u);
  const StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* floor = Find(scene.solid, 1, TileForm::Plane);
  ASSERT_TRUE(floor);
  // 1048576 - 40000 = 1008576. A filled hole would give the full square.
  EXPECT_NEAR(Area(*floor), 1024.0 * 1024.0 - 200.0 * 200.0, 1e-3);
  const SurfaceBatch* walls = Find(scene.solid, 0, TileForm::Wall);
  ASSERT_TRUE(walls);
  EXPECT_EQ(walls->vertices.size(), 8u * 6u) << "the pillar's walls too";
}

TEST_F(TexturedSceneTest, MaskedWallsAreHoledOrTranslucentAndOneWayOpeningsSolid) {
  // Both rooms have the same ceiling and floor, so the opening has no upper or lower part and the
  // overpicnum surface is all that the shared walls show.
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}, {1024, 0, 2048, 1024, -8192, 0}});
  test::JoinWalls(*map, 1, 0, 7, 1);
  Dress(0);
  Dress(1);
  map->walls[1].cstat = WallMasked;
  map->walls[1].overpicnum = 3;
  map->walls[7].cstat = WallMasked | WallTranslucent;
  map->walls[7].overpicnum = 4;
  StaticScene scene = BuildStaticScene(*map, tiles);
  const SurfaceBatch* holed = Find(scene.holed, 3, TileForm::Wall);
  ASSERT_TRUE(holed);
  EXPECT_TRUE(holed->transparent255);
  EXPECT_EQ(holed->vertices.size(), 6u);
  ASSERT_EQ(scene.translucent.size(), 1u);
  EXPECT_EQ(scene.translucent[0].picnum, 4);
  EXPECT_FLOAT_EQ(scene.translucent[0].look.alpha, 0.66f);
  EXPECT_TRUE(scene.translucent[0].animates);

  // The assignment replaces the masked flag, so the same overpicnum tile moves from the holed
  // batches to the solid ones.
  map->walls[1].cstat = WallOneWay;
  scene = BuildStaticScene(*map, tiles);
  EXPECT_EQ(Find(scene.holed, 3, TileForm::Wall), nullptr);
  const SurfaceBatch* solid = Find(scene.solid, 3, TileForm::Wall);
  ASSERT_TRUE(solid);
  EXPECT_FALSE(solid->transparent255);
}

TEST_F(TexturedSceneTest, SurfacesOfTilesWithoutPixelsAreLeftOut) {
  OneRoom();
  map->sectors[0].floorpicnum = 9;
  map->walls[0].picnum = 9;
  const StaticScene scene = BuildStaticScene(*map, tiles);
  EXPECT_EQ(Find(scene.solid, 9, TileForm::Plane), nullptr);
  const SurfaceBatch* walls = Find(scene.solid, 0, TileForm::Wall);
  ASSERT_TRUE(walls);
  // Three walls are left. The missing wall 0 does not disturb the others.
  EXPECT_EQ(walls->vertices.size(), 3u * 6u);
}

TEST_F(TexturedSceneTest, SpritesFaceTheEyeLieOnWallsAndFloorsAndAnimate) {
  OneRoom();
  map->numsprites = 3;
  for (int i = 0; i < 3; ++i) {
    SpriteRecord& s = map->sprites[static_cast<std::size_t>(i)];
    s = SpriteRecord{};
    // The three sprites share position and tile and differ mainly in cstat: 0 faces the eye, 1
    // stands like a wall and 2 lies flat.
    s.x = 512;
    s.y = 512;
    s.z = 0;
    s.picnum = 11;  // 32 x 64
    s.xrepeat = 40;
    s.yrepeat = 32;
    s.sectnum = 0;
  }
  map->sprites[1].cstat = SpriteWallAligned;
  map->sprites[1].xrepeat = 32;
  map->sprites[2].cstat = SpriteFloorAligned | SpriteOneSided;
  map->sprites[2].z = -100;
  Eye eye;
  eye.x = 512;
  eye.y = 2000;
  eye.z = -4096;
  // A full circle is 2048 steps: 0 is east, 512 south (+y) and 1536 north. The eye stands south of
  // the room at y = 2000 and looks into it.
  eye.ang = 1536;  // looking north (-y)
  std::vector<SceneItem> items = BuildSprites(*map, tiles, eye, 0);
  ASSERT_EQ(items.size(), 3u);
  // The face sprite spans 256 units across the eye's right (+x here).
  const std::vector<SceneVertex>& face = items[0].polygon;
  ASSERT_EQ(face.size(), 4u);
  // A face sprite is xrepeat / 5 units a texel wide, so 32 * 40 / 5 = 256. Wall sprites divide by
  // 4, which is why sprite 1 needs a repeat of only 32 for the same width.
  EXPECT_NEAR(face[1].x - face[0].x, 256.0, 1e-3);
  EXPECT_NEAR(face[0].y, face[1].y, 1e-3);
  // 64 rows at repeat 32 are 64 * 32 * 4 = 8192 z units above the sprite's own z of 0.
  EXPECT_FLOAT_EQ(face[0].z, -8192.0f / 16) << "the top";
  EXPECT_FLOAT_EQ(face[2].z, 0.0f);
  EXPECT_FALSE(items[0].pulledForward);
  // The wall sprite at angle 0 runs north-south, 32 / 4 units a texel.
  const std::vector<SceneVertex>& wall = items[1].polygon;
  EXPECT_NEAR(wall[0].y - wall[1].y, 256.0, 1e-3);
  EXPECT_TRUE(items[1].pulledForward);
  // The one-sided floor sprite is seen from above only.
  EXPECT_EQ(items[2].polygon.size(), 4u);
  // The sprite lies at z = -100, so an eye at 100 is below it and sees the side that is not shown.
  // The other two remain.
  eye.z = 100;
  items = BuildSprites(*map, tiles, eye, 0);
  EXPECT_EQ(items.size(), 2u);

  // Tile 12 animates forward over two more frames, one a tick.
  map->numsprites = 1;
  map->sprites[0].picnum = 12;
  EXPECT_EQ(BuildSprites(*map, tiles, eye, 0)[0].picnum, 12);
  EXPECT_EQ(BuildSprites(*map, tiles, eye, 1)[0].picnum, 13);
  // The cycle has three frames, so tick 5 shows 5 % 3 = 2, the third one. Tick 6 is back at tile
  // 12.
  EXPECT_EQ(BuildSprites(*map, tiles, eye, 5)[0].picnum, 14);
  EXPECT_EQ(FrameAt(tiles, 12, 6), 12);

  // Effect sprites and sprites of repeat 0 do not show.
  map->sprites[0].picnum = 1;
  EXPECT_TRUE(BuildSprites(*map, tiles, eye, 0).empty());
  map->sprites[0].picnum = 11;
  map->sprites[0].yrepeat = 0;
  EXPECT_TRUE(BuildSprites(*map, tiles, eye, 0).empty());
}

TEST_F(TexturedSceneTest, AFaceSpriteIsCutAtItsRoomsCeiling) {
  OneRoom();
  map->numsprites = 1;
  SpriteRecord& s = map->sprites[0];
  s = SpriteRecord{};
  s.x = s.y = 512;
  s.z = 0;
  s.picnum = 11;
  s.xrepeat = 40;
  s.yrepeat = 255;  // 64 rows of 1020 z units: far above the ceiling at -8192
  s.sectnum = 0;
  Eye eye;
  eye.y = 2000;
  eye.x = 512;
  eye.ang = 1536;
  std::vector<SceneItem> items = BuildSprites(*map, tiles, eye, 0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].polygon[0].z, -512.0f);
  // Uncut, the sprite would rise 64 * 1020 = 65280 z units. Only 8192 / 1020 = 8.03 rows fit,
  // counted from the bottom, so the top edge starts at v = 55.97 and the picture is cropped, not
  // squeezed.
  EXPECT_NEAR(items[0].polygon[0].v, 64.0 - 8192.0 / 1020.0, 1e-3) << "rows cut along";
  map->sectors[0].ceilingstat = PlaneParallax;
  items = BuildSprites(*map, tiles, eye, 0);
  EXPECT_FLOAT_EQ(items[0].polygon[0].z, -64.0f * 1020.0f / 16.0f) << "under a sky it is not cut";
}

TEST(SortBackToFrontTest, TheFarthestComesFirst) {
  std::vector<SceneItem> items(3);
  const float xs[3] = {100, 900, 500};
  for (int i = 0; i < 3; ++i) {
    items[static_cast<std::size_t>(i)].picnum = i;
    // One vertex is enough to give an item its distance. The picnum serves as a label that shows
    // where the item went.
    items[static_cast<std::size_t>(i)].polygon = {{xs[i], 0, 0, 0, 0}};
  }
  Eye eye;
  SortBackToFront(items, eye);
  EXPECT_EQ(items[0].picnum, 1);
  EXPECT_EQ(items[1].picnum, 2);
  EXPECT_EQ(items[2].picnum, 0);
}

TEST(EyeTest, StartsAtThePlayerStartTurnsMovesAndStaysNearTheMap) {
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
  map->header.posx = 100;
  map->header.posy = 200;
  map->header.posz = -4096;
  map->header.ang = 512;
  Eye eye = EyeAtPlayerStart(*map);
  EXPECT_EQ(eye.x, 100);
  EXPECT_EQ(eye.ang, 512);
  EXPECT_EQ(eye.horiz, 100);
  TurnEye(eye, 100, 0);  // 36 degrees to the right
  // A step of the pointer turns 0.36 degrees, so 100 steps are 36 / 360 * 2048 = 204.8 angle
  // units.
  EXPECT_NEAR(eye.ang, 512 + 204.8, 1e-9);
  // Turns back to 512 exactly, so that the move below runs along +y and leaves x alone.
  TurnEye(eye, -100, 0);
  MoveEye(eye, -10);  // up: forward, 80 units along +y
  EXPECT_NEAR(eye.x, 100, 1e-9);
  EXPECT_NEAR(eye.y, 280, 1e-9);
  RaiseEye(eye, -10);  // up: 80 units higher
  EXPECT_NEAR(eye.z, -4096 - 80 * 16, 1e-9);
  TurnEye(eye, 0, 50);  // 18 degrees down
  // A horiz of 100 is level. 50 steps down at 0.36 degrees are 18 degrees, and horiz stores the
  // tangent, not the angle.
  EXPECT_NEAR(LookDownTangent(eye.horiz), std::tan(18 * std::acos(-1.0) / 180), 1e-9);
  TurnEye(eye, 0, -100000);
  // A huge upward turn stops at the limit.
  EXPECT_NEAR(eye.horiz, HighestHoriz, 1e-9);
  MoveEye(eye, -100000);
  KeepEyeNearMap(eye, *map);
  // The map is 1024 long and ends at y = 1024, so the limit is 1024 + 1024 = 2048. MoveEye itself
  // does not stop there; the eye stays in range only when KeepEyeNearMap follows.
  EXPECT_EQ(eye.y, 2048) << "no more than the map's size past its edge";
  RaiseEye(eye, 100000);
  KeepEyeNearMap(eye, *map);
  // The same rule in height: the floor at 0 plus the room's 8192.
  EXPECT_EQ(eye.z, 8192);
}

TEST(EyeTest, TheViewMatrixLooksAlongTheHeadingWithTheRightToTheRight) {
  Eye eye;
  eye.x = 100;
  eye.y = 0;
  eye.z = 0;
  eye.ang = 0;  // looking east
  float m[16];
  EyeViewMatrix(eye, m);
  // The matrix is stored by columns as OpenGL expects, so the translation is in m[12] to m[14].
  // The lambda reads m by reference and so uses the new matrix after the second EyeViewMatrix
  // call.
  auto apply = [&](double x, double y, double z) {
    return std::array<double, 3>{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                 m[2] * x + m[6] * y + m[10] * z + m[14]};
  };
  const auto ahead = apply(200, 0, 0);
  EXPECT_NEAR(ahead[2], -100, 1e-4) << "100 ahead is at -z";
  const auto south = apply(100, 50, 0);
  EXPECT_NEAR(south[0], 50, 1e-4) << "south is to the right when looking east";
  const auto above = apply(100, 0, -10);  // z / 16 given: 10 units up
  EXPECT_NEAR(above[1], 10, 1e-4);
  // The tangent is (100 - horiz) / 128, so 128 below level gives 1, which is 45 degrees.
  eye.horiz = 100 - 128;  // 45 degrees down
  EyeViewMatrix(eye, m);
  // 10 ahead of the eye and 10 below it, already in scene units.
  const auto below = apply(110, 0, 10);
  EXPECT_NEAR(below[0], 0, 1e-4);
  EXPECT_NEAR(below[1], 0, 1e-4) << "the point 45 degrees down lies on the view axis";
}

}  // namespace
}  // namespace tamsorix
