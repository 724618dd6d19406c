#include "views/Map3DView.h"

#include <gtest/gtest.h>

#include "gl/RecordingGl.h"
#include "tests/views/ViewFixtures.h"

namespace tamsorix {
namespace {

using Op = GlCall::Op;

TEST(Map3DView, TransformOrderOutlinesAndTheCar) {
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{0, 0, 2000, 1000, -16000, 32000}, {3000, 3000, 4000, 4000, 1600, 1600}});
  ViewState v;
  v.Map3DShiftX = 1.5f;
  v.Map3DShiftY = -2.5f;
  v.Map3DDistance = 60.0f;
  v.Map3DPitch = -90.0f;
  v.Map3DYaw = 30.0f;
  RecordingGl gl;
  DrawMap3DFrame(v, *map, gl);

  ASSERT_GE(gl.calls.size(), 8u);
  EXPECT_EQ(gl.calls[0].op, Op::Clear);
  EXPECT_EQ(gl.calls[1].op, Op::PushMatrix);
  EXPECT_EQ(gl.calls[2].op, Op::Translate);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[2].a), 1.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[2].b), -2.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[2].c), -60.0f);
  EXPECT_EQ(gl.calls[3].op, Op::Rotate);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[3].a), -90.0f);
  EXPECT_EQ(gl.calls[3].b, 1.0);
  EXPECT_EQ(gl.calls[4].op, Op::Rotate);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[4].a), 30.0f);
  EXPECT_EQ(gl.calls[4].c, 1.0);
  EXPECT_EQ(gl.calls[5].op, Op::ShadeModel);
  EXPECT_EQ(gl.calls[5].value, static_cast<int>(GlShade::Flat));
  EXPECT_EQ(gl.calls[6].op, Op::Color);
  EXPECT_EQ(gl.calls[6].a, 1.0);
  EXPECT_EQ(gl.calls[6].b, 1.0);
  EXPECT_EQ(gl.calls[6].c, 1.0);

  // Ceiling then floor outline for each sector, white.
  ASSERT_EQ(gl.shapes.size(), 4u);
  const float heights[4] = {1.0f, -2.0f, -0.1f, -0.1f};  // -z / 16000
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gl.shapes[i].primitive, GlPrimitive::LineLoop);
    ASSERT_EQ(gl.shapes[i].points.size(), 4u);
    for (const GlShape::Point& p : gl.shapes[i].points) {
      EXPECT_FLOAT_EQ(p.z, heights[i]) << i;
      EXPECT_EQ(p.r + p.g + p.b, 3.0f);
    }
  }
  // Map (2000, 1000) is drawn at (2, -1).
  EXPECT_FLOAT_EQ(gl.shapes[0].points[2].x, 2.0f);
  EXPECT_FLOAT_EQ(gl.shapes[0].points[2].y, -1.0f);

  // Then the car at the model origin, smoothly shaded, and the frame ends.
  const std::size_t n = gl.calls.size();
  EXPECT_EQ(gl.calls[n - 5].op, Op::ShadeModel);
  EXPECT_EQ(gl.calls[n - 5].value, static_cast<int>(GlShade::Smooth));
  EXPECT_EQ(gl.calls[n - 4].op, Op::CallList);
  EXPECT_EQ(gl.calls[n - 4].value, 2);
  EXPECT_EQ(gl.calls[n - 3].op, Op::PopMatrix);
  EXPECT_EQ(gl.calls[n - 2].op, Op::Flush);
  EXPECT_EQ(gl.calls[n - 1].op, Op::SwapBuffers);
  EXPECT_EQ(gl.Count(Op::Translate), 1);  // nothing moves the car
}

TEST(Map3DView, AnEmptyMapDrawsOnlyTheCar) {
  auto map = std::make_unique<MapDocument>();
  ViewState v;
  RecordingGl gl;
  DrawMap3DFrame(v, *map, gl);
  EXPECT_TRUE(gl.shapes.empty());
  EXPECT_EQ(gl.Count(Op::CallList), 1);
  // The start camera looks straight down from 70 units.
  EXPECT_EQ(gl.calls[2].c, -70.0);
  EXPECT_EQ(gl.calls[3].a, 0.0);
  EXPECT_EQ(gl.calls[4].a, 0.0);
}

TEST(Map3DView, TheFloorWalkGoesOnFromWhereTheCeilingWalkStopped) {
  // Sector 0 has an outer loop of four walls (0..3) and an inner loop of
  // four (4..7): eight steps round the outer loop twice. Sector 1 has the
  // outer loop only, but a count of six: the ceiling walk stops at wall 2.
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{0, 0, 4000, 4000}, {1000, 1000, 2000, 2000}, {10000, 0, 11000, 1000}});
  map->sectors[0].wallnum = 8;
  map->numsectors = 2;
  map->sectors[1] = map->sectors[2];
  map->sectors[1].wallnum = 6;
  struct WalkCase {
    std::size_t shape;
    std::vector<float> xs;  // model x of each vertex, in walk order
  };
  const WalkCase cases[] = {
      {0, {0, 4, 4, 0, 0, 4, 4, 0}},  // ceiling: walls 0 1 2 3 0 1 2 3
      {1, {0, 4, 4, 0, 0, 4, 4, 0}},  // floor goes on from wall 0
      {2, {10, 11, 11, 10, 10, 11}},  // ceiling: walls 8 9 10 11 8 9
      {3, {11, 10, 10, 11, 11, 10}},  // floor goes on from wall 10
  };
  ViewState v;
  RecordingGl gl;
  DrawMap3DFrame(v, *map, gl);
  ASSERT_EQ(gl.shapes.size(), 4u);
  for (const WalkCase& c : cases) {
    const GlShape& shape = gl.shapes[c.shape];
    ASSERT_EQ(shape.points.size(), c.xs.size()) << c.shape;
    for (std::size_t i = 0; i < c.xs.size(); ++i)
      EXPECT_FLOAT_EQ(shape.points[i].x, c.xs[i]) << c.shape << " vertex " << i;
  }
  // The second sector's floor starts at wall 10's point, (11000, 1000).
  EXPECT_FLOAT_EQ(gl.shapes[3].points[0].y, -1.0f);
}

TEST(Map3DView, ModelCoordinatesAreTheNearestFloat) {
  struct CoordinateCase {
    std::int32_t value;
    float x, y, z;
  };
  // Values a float-only calculation misses by a step.
  const CoordinateCase cases[] = {
      {10, 0.01f, -0.01f, -0.000625f},
      {9, 0.009f, -0.009f, -0.0005625f},
      {-5, -0.005f, 0.005f, 0.0003125f},
  };
  for (const CoordinateCase& c : cases) {
    EXPECT_EQ(Model3DX(c.value), c.x) << c.value;
    EXPECT_EQ(Model3DY(c.value), c.y) << c.value;
    EXPECT_EQ(Model3DZ(c.value), c.z) << c.value;
  }
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{10, 9, 20, 18, 10, 10}});
  ViewState v;
  RecordingGl gl;
  DrawMap3DFrame(v, *map, gl);
  const GlShape::Point& first = gl.shapes.at(0).points.at(0);
  EXPECT_EQ(first.x, 0.01f);
  EXPECT_EQ(first.y, -0.009f);
  EXPECT_EQ(first.z, -0.000625f);
}

TEST(Map3DView, BrokenLinksStayInsideTheTables) {
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{0, 0, 1000, 1000}});
  map->sectors[0].wallptr = -3;
  map->numsectors = 70000;
  ViewState v;
  RecordingGl gl;
  DrawMap3DFrame(v, *map, gl);
  for (const GlShape& s : gl.shapes) EXPECT_TRUE(s.points.empty());
}

}  // namespace
}  // namespace tamsorix
