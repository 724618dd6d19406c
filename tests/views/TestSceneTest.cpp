/*
 * Checks the display lists for the road and the car, and the frame that draws them. The road is
 * random, so its tests seed a RandomGenerator, build the list into a RecordingGl and recover the
 * centre line from the recorded vertices. A second generator with the same seed then predicts that
 * line number by number, which fixes both how many numbers the road takes and in what order. The
 * frame test checks that drawing only calls the two lists, by the numbers under which the other
 * tests saw them recorded.
 */
#include "views/TestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl/RecordingGl.h"

namespace tamsorix {
namespace {

using Op = GlCall::Op;

// The generator lives only for this call, so the returned road depends on the seed alone and two
// calls with one seed can be compared.
RecordingGl BuildRoad(std::uint32_t seed) {
  RandomGenerator random;
  random.Seed(seed);
  RecordingGl gl;
  BuildRoadList(gl, random);
  return gl;
}

// The centre offsets at the near and far edge of each segment, read back
// from the road surface quad (the third of each segment's five).
struct Segment {
  float near, far;
};
// Needs a complete road, since the points are indexed without a check; a road test has to assert
// the point count itself if it may be short.
std::vector<Segment> Centres(const GlShape& road) {
  std::vector<Segment> out;
  for (int i = 0; i < RoadSegments; ++i) {
    // Five quads of four points make 20 points a segment, and the surface is quad 2. For segment 1
    // that is (5 + 2) * 4 = point 28.
    const GlShape::Point* q = &road.points[static_cast<std::size_t>((i * 5 + 2) * 4)];
    // Points 0 and 1 lie on the low-z edge of the surface, one unit below the centre at the near
    // and the far end, so adding 1 gives the centre back.
    out.push_back({q[0].z + 1.0f, q[1].z + 1.0f});
  }
  return out;
}

TEST(TestScene, RoadIsOneListOfFiveQuadsPerSegment) {
  RecordingGl gl = BuildRoad(7);
  ASSERT_EQ(gl.shapes.size(), 1u);
  const GlShape& road = gl.shapes[0];
  EXPECT_EQ(road.primitive, GlPrimitive::Quads);
  EXPECT_TRUE(road.inList);
  // Asserted, not just expected, because the loops below index the points up to 24 * 20 = 480.
  ASSERT_EQ(road.points.size(), 24u * 5u * 4u);
  EXPECT_EQ(gl.calls.front().op, Op::NewList);
  EXPECT_EQ(gl.calls.front().value, 1);
  EXPECT_EQ(gl.calls.back().op, Op::EndList);

  // The z range of each strip relative to the road's centre. Neighbouring strips share an edge,
  // and in the colour table they share the colour on it too, so the shading runs on without a
  // seam.
  const float strips[5][2] = {{-20, -2}, {-2, -1}, {-1, 1}, {1, 2}, {2, 20}};
  const float colours[5][2][3] = {
      {{0, 0.25f, 0}, {0, 0.5f, 0}},
      {{0, 0.5f, 0}, {0.5f, 0.35f, 0.25f}},
      {{0.5f, 0.35f, 0.25f}, {0.5f, 0.4f, 0.3f}},
      {{0.5f, 0.4f, 0.3f}, {0, 0.5f, 0}},
      {{0, 0.5f, 0}, {0, 0.25f, 0}},
  };
  const std::vector<Segment> centres = Centres(road);
  for (int i = 0; i < RoadSegments; ++i) {
    for (int q = 0; q < 5; ++q) {
      const GlShape::Point* p = &road.points[static_cast<std::size_t>((i * 5 + q) * 4)];
      const float x0 = 3.0f * static_cast<float>(i), x1 = 3.0f * static_cast<float>(i + 1);
      // The corners go round the quad: near and far on the low-z edge, then far and near on the
      // high-z edge. Swapping the last two would cross the quad over itself.
      const float expect[4][3] = {{x0, 0, centres[i].near + strips[q][0]},
                                  {x1, 0, centres[i].far + strips[q][0]},
                                  {x1, 0, centres[i].far + strips[q][1]},
                                  {x0, 0, centres[i].near + strips[q][1]}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p[k].x, expect[k][0]);
        EXPECT_FLOAT_EQ(p[k].y, 0.0f);
        // The centres were recovered by adding 1 to a float, so z may carry a rounding error;
        // hence a fixed tolerance here.
        EXPECT_NEAR(p[k].z, expect[k][2], 1e-4);
        // Corners 0 and 1 are on the low-z edge and take the strip's first colour; corners 2 and 3
        // take the second. The colour therefore changes across the road and not along it.
        const float* c = colours[q][k < 2 ? 0 : 1];
        EXPECT_FLOAT_EQ(p[k].r, c[0]);
        EXPECT_FLOAT_EQ(p[k].g, c[1]);
        EXPECT_FLOAT_EQ(p[k].b, c[2]);
      }
    }
  }
}

TEST(TestScene, RoadOffsetsStayWithinTheirBoundsAndSegmentsJoin) {
  // The last seed is above the largest signed 32-bit value, so the bounds are also tried where a
  // signed conversion would turn negative.
  for (std::uint32_t seed : {1u, 2u, 3u, 1734000000u, 1734000001u, 4000000000u}) {
    const std::vector<Segment> c = Centres(BuildRoad(seed).shapes[0]);
    EXPECT_FLOAT_EQ(c[0].near, 0.0f);
    for (int i = 0; i < RoadSegments; ++i) {
      const float step = c[i].far - c[i].near;
      // Before the first drift change (after segment 10) there is no drift.
      const float low = i <= 10 ? -1.0f : -1.5f;
      // A step is 0.5 * (r1 - r2) with r1 in 0..3 and r2 in 0..2, which gives -1 to 1.5. A drift
      // of -0.5 or 0.5 widens that to -1.5 to 2.
      const float high = i <= 10 ? 1.5f : 2.0f;
      EXPECT_GE(step, low - 1e-4) << seed << " segment " << i;
      EXPECT_LE(step, high + 1e-4) << seed << " segment " << i;
      // Steps come in halves.
      EXPECT_NEAR(std::fmod(std::fabs(step) * 2.0f, 1.0f), 0.0f, 1e-3) << seed << " segment " << i;
      if (i > 0) {
        // A segment has to start where the one before it ended, or the road would show a sideways
        // jump.
        EXPECT_FLOAT_EQ(c[i].near, c[i - 1].far);
      }
    }
  }
}

TEST(TestScene, SameSeedSameRoadOtherSeedOtherRoad) {
  const std::vector<Segment> a = Centres(BuildRoad(1734000000u).shapes[0]);
  const std::vector<Segment> b = Centres(BuildRoad(1734000000u).shapes[0]);
  const std::vector<Segment> c = Centres(BuildRoad(1734000001u).shapes[0]);
  bool differs = false;
  for (int i = 0; i < RoadSegments; ++i) {
    EXPECT_EQ(a[i].far, b[i].far);
    // One differing segment is enough. Single steps can agree by chance, as they have few possible
    // values.
    differs |= a[i].far != c[i].far;
  }
  EXPECT_TRUE(differs);
}

TEST(TestScene, RoadDrawsThreeNumbersAroundEachDriftChange) {
  // 24 segments take two numbers each, plus one at each of the two drift changes.
  RandomGenerator used;
  used.Seed(5);
  RecordingGl gl;
  BuildRoadList(gl, used);
  RandomGenerator counted;
  counted.Seed(5);
  // 2 * 24 + 2 = 50 numbers. Comparing the states afterwards shows a number drawn too many or too
  // few, even one that left the geometry unchanged.
  for (int i = 0; i < 2 * RoadSegments + 2; ++i) counted.Next();
  EXPECT_EQ(used.state, counted.state);
}

TEST(TestScene, EachSegmentTakesR1ThenR2AndTheDriftChangesAfterSegments10And21) {
  for (std::uint32_t seed : {5u, 77u, 1734000000u}) {
    // The generator's numbers in the order the road takes them.
    RandomGenerator twin;
    twin.Seed(seed);
    std::vector<int> draws;
    // All 50 numbers are drawn up front, so the loop below can take them by position: segments 0
    // to 10 use 0..21, the first drift is number 22 and the second is number 45.
    for (int i = 0; i < 2 * RoadSegments + 2; ++i) draws.push_back(twin.Next());
    const std::vector<Segment> c = Centres(BuildRoad(seed).shapes[0]);
    std::size_t next = 0;
    float drift = 0.0f;
    for (int i = 0; i < RoadSegments; ++i) {
      const int r1 = draws[next++] % 4;
      const int r2 = draws[next++] % 3;
      // With r1 = 3, r2 = 0 and a drift of -0.5 the step is 1.5 - 0.5 = 1. The drift is updated
      // only after this check, so it first acts on segment 11 or 22.
      EXPECT_FLOAT_EQ(c[i].far - c[i].near, 0.5f * static_cast<float>(r1 - r2) + drift) << seed << " segment " << i;
      // The third number, taken after segments 10 and 21, sets the drift of
      // the segments that follow.
      if (i == 10 || i == 21) drift = static_cast<float>(draws[next++] % 2) - 0.5f;
    }
    EXPECT_EQ(next, draws.size());
  }
}

TEST(TestScene, CarIsRedPolygonsQuadsAndTriangles) {
  RecordingGl gl;
  BuildCarList(gl);
  EXPECT_EQ(gl.calls.front().op, Op::NewList);
  EXPECT_EQ(gl.calls.front().value, 2);
  EXPECT_EQ(gl.calls.back().op, Op::EndList);
  // The later checks index the shapes by position, so both the number and the order of the six
  // shapes matter.
  ASSERT_EQ(gl.shapes.size(), 6u);
  const GlPrimitive kinds[] = {GlPrimitive::Polygon, GlPrimitive::Polygon, GlPrimitive::Polygon,
                               GlPrimitive::Polygon, GlPrimitive::Quads,   GlPrimitive::Triangles};
  const std::size_t sizes[] = {7, 7, 6, 6, 24, 6};
  // The minimums start high and the maximums low, so the first vertex replaces them.
  float minX = 9, maxX = -9, minY = 9, maxY = -9, minZ = 9, maxZ = -9;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(gl.shapes[i].primitive, kinds[i]) << i;
    EXPECT_EQ(gl.shapes[i].points.size(), sizes[i]) << i;
    EXPECT_TRUE(gl.shapes[i].inList);
    for (const GlShape::Point& p : gl.shapes[i].points) {
      EXPECT_GT(p.r, 0.0f);
      EXPECT_EQ(p.g, 0.0f);
      EXPECT_EQ(p.b, 0.0f);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
  }
  // About 0.7 long, 0.32 wide and 0.16 high.
  EXPECT_FLOAT_EQ(maxX - minX, 0.7f);
  EXPECT_FLOAT_EQ(maxZ - minZ, 0.32f);
  EXPECT_NEAR(maxY - minY, 0.16f, 1e-6);
  // The two side panels mirror each other in z.
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(gl.shapes[0].points[k].x, gl.shapes[1].points[k].x);
    // The side panels lie at the extremes of z, which gives the car its width of 2 * 0.16 = 0.32.
    EXPECT_EQ(gl.shapes[0].points[k].z, 0.16f);
    EXPECT_EQ(gl.shapes[1].points[k].z, -0.16f);
    EXPECT_EQ(gl.shapes[0].points[k].r, gl.shapes[1].points[k].r);
  }
  // A few vertices by the table: the panel's first point, the back's third,
  // the roof's colour and the last triangle's last point.
  const GlShape::Point& panel = gl.shapes[0].points[0];
  EXPECT_FLOAT_EQ(panel.x, -0.225f);
  EXPECT_FLOAT_EQ(panel.y, 0.21f);
  EXPECT_FLOAT_EQ(panel.r, 0.7f);
  const GlShape::Point& back = gl.shapes[3].points[2];
  EXPECT_FLOAT_EQ(back.x, -0.225f);
  EXPECT_FLOAT_EQ(back.z, -0.16f);
  EXPECT_FLOAT_EQ(back.r, 0.8f);
  // Points 12 to 15 are the fourth quad of the quads shape.
  for (std::size_t k = 12; k < 16; ++k) EXPECT_FLOAT_EQ(gl.shapes[4].points[k].r, 0.94f);
  const GlShape::Point& last = gl.shapes[5].points[5];
  EXPECT_FLOAT_EQ(last.x, 0.0f);
  EXPECT_FLOAT_EQ(last.y, 0.21f);
  EXPECT_FLOAT_EQ(last.z, -0.16f);
  EXPECT_FLOAT_EQ(last.r, 0.8f);
}

TEST(TestScene, FrameTransformsThenCallsRoadAndCar) {
  ViewState v;
  RecordingGl gl;
  DrawTestFrame(v, gl);
  // The second Translate follows the road's CallList, so it moves only the car. PushMatrix and
  // PopMatrix enclose the transforms; without them they would pile up from frame to frame on the
  // base model-view that a resize sets.
  const std::vector<Op> order = {Op::Clear,    Op::ShadeModel, Op::PushMatrix, Op::Rotate,
                                 Op::Rotate,   Op::Translate,  Op::CallList,   Op::Translate,
                                 Op::CallList, Op::PopMatrix,  Op::Flush,      Op::SwapBuffers};
  ASSERT_EQ(gl.calls.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(gl.calls[i].op, order[i]) << i;
  EXPECT_EQ(gl.calls[0].value, static_cast<int>(GlColorBuffer | GlDepthBuffer));
  EXPECT_EQ(gl.calls[1].value, static_cast<int>(GlShade::Smooth));
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[3].a), 5.0f);
  EXPECT_EQ(gl.calls[3].b, 1.0);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[4].a), 80.0f);
  EXPECT_EQ(gl.calls[4].c, 1.0);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[5].a), -3.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[5].b), -0.9f);
  EXPECT_FLOAT_EQ(static_cast<float>(gl.calls[5].c), -0.9f);
  // Lists 1 and 2 are the numbers under which the road and the car were recorded, so the road is
  // drawn first.
  EXPECT_EQ(gl.calls[6].value, 1);
  EXPECT_EQ(gl.calls[7].a, 3.0);
  EXPECT_EQ(gl.calls[8].value, 2);
  // No geometry outside the lists: the road never changes within a run.
  EXPECT_TRUE(gl.shapes.empty());
}

}  // namespace
}  // namespace tamsorix
