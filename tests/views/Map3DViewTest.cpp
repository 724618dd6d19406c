#include "views/Map3DView.h"

#include <gtest/gtest.h>

#include "tests/views/ViewFixtures.h"
#include "views/RecordingGl.h"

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
