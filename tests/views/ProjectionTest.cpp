/*
 * Checks how the GL state, the perspective and the mapping from pointer to plane follow the window
 * size. The tests pass a RecordingGl in place of a real context and then read its call list, so
 * the sequence of GL calls is tested as well as their arguments. ResizeView has to come before
 * PointerToPlane: it stores the size in the ViewState, and the pointer mapping works from that
 * state alone.
 */
#include "views/Projection.h"

#include <gtest/gtest.h>

#include "gl/RecordingGl.h"

namespace tamsorix {
namespace {

using Op = GlCall::Op;

TEST(Projection, InitEnablesOnlyTheDepthTest) {
  RecordingGl gl;
  InitGlState(gl);
  ASSERT_EQ(gl.calls.size(), 1u);
  EXPECT_EQ(gl.calls[0].op, Op::Enable);
  EXPECT_EQ(gl.calls[0].value, static_cast<int>(GlCapability::DepthTest));
}

TEST(Projection, ResizeSetsViewportPerspectiveAndTheBaseModelView) {
  RecordingGl gl;
  ViewState v;
  ResizeView(v, gl, 800, 400);
  EXPECT_EQ(v.ViewWidth, 800);
  EXPECT_EQ(v.ViewHeight, 400);
  const std::vector<Op> order = {Op::Viewport,   Op::MatrixMode,   Op::LoadIdentity, Op::Perspective,
                                 Op::MatrixMode, Op::LoadIdentity, Op::Translate};
  // The count is asserted before the loop because gl.calls[i] would read past the end if a call
  // were missing.
  ASSERT_EQ(gl.calls.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(gl.calls[i].op, order[i]) << i;
  EXPECT_EQ(gl.calls[0].c, 800);
  EXPECT_EQ(gl.calls[0].d, 400);
  EXPECT_EQ(gl.calls[1].value, static_cast<int>(GlMatrix::Projection));
  EXPECT_DOUBLE_EQ(gl.calls[3].a, 60.0);
  EXPECT_DOUBLE_EQ(gl.calls[3].b, 2.0);  // not stretched
  EXPECT_DOUBLE_EQ(gl.calls[3].c, 0.001);
  EXPECT_DOUBLE_EQ(gl.calls[3].d, 100.0);
  EXPECT_EQ(gl.calls[4].value, static_cast<int>(GlMatrix::ModelView));
  EXPECT_EQ(gl.calls[6].a, 0.0);
  EXPECT_EQ(gl.calls[6].b, 0.0);
  EXPECT_EQ(gl.calls[6].c, -3.0);
}

TEST(Projection, AnEmptyClientAreaKeepsTheProjection) {
  // With height 0 the aspect ratio w / h cannot be formed, and with width 0 it would be 0. In
  // these cases the perspective is left out, while the model-view is still set.
  for (auto [w, h] : {std::pair{448, 0}, std::pair{0, 448}, std::pair{0, 0}}) {
    RecordingGl gl;
    ViewState v;
    ResizeView(v, gl, w, h);
    EXPECT_EQ(gl.Count(Op::Perspective), 0);
    EXPECT_EQ(gl.Count(Op::MatrixMode), 1);  // only the model-view
    // Only the height scales the pointer, so 0 x 448 still gives a point and 448 x 0 gives none.
    EXPECT_EQ(PointerToPlane(v, 10, 10).has_value(), h > 0);
  }
}

struct PlaneCase {
  int w, h;
  std::int16_t px, py;
  float x, y;
};

TEST(Projection, PointerToPlaneMapsTheHeightOntoPlusMinus42) {
  const PlaneCase cases[] = {
      {448, 448, 224, 224, 0, 0},    {448, 448, 0, 0, -42, 42},  {448, 448, 448, 448, 42, -42},
      {800, 400, 400, 200, 0, 0},    {800, 400, 800, 0, 84, 42}, {448, 448, -224, 224, -84, 0},
      {448, 448, 224, -448, 0, 126},
  };
  // The height spans 84 plane units with y upwards, so x = (px - w / 2) * 84 / h. At 800 x 400, px
  // 800 gives 400 * 0.21 = 84. Positions outside the window continue the same line.
  for (const PlaneCase& c : cases) {
    ViewState v;
    RecordingGl gl;
    ResizeView(v, gl, c.w, c.h);
    std::optional<PlanePoint> p = PointerToPlane(v, c.px, c.py);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, c.x, 1e-4) << c.px << "," << c.py;
    EXPECT_NEAR(p->y, c.y, 1e-4) << c.px << "," << c.py;
  }
}

TEST(Projection, PointerToPlaneGivesTheNearestFloat) {
  // Positions whose exact values a float-only calculation misses by a step.
  const PlaneCase cases[] = {
      {448, 3, -200, 0, -11872.0f, 42.0f},    // (-200 - 224) * 28
      {448, 480, 437, 27, 37.275f, 37.275f},  // 213 * 0.175
      {800, 400, -45, 200, -93.45f, 0.0f},    // -445 * 0.21
      {448, 1000, 566, 500, 28.728f, 0.0f},   // 342 * 0.084
  };
  for (const PlaneCase& c : cases) {
    ViewState v;
    RecordingGl gl;
    ResizeView(v, gl, c.w, c.h);
    std::optional<PlanePoint> p = PointerToPlane(v, c.px, c.py);
    ASSERT_TRUE(p.has_value());
    // Exact equality, unlike the 1e-4 tolerance above, is what catches a result one float step
    // off.
    EXPECT_EQ(p->x, c.x) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    EXPECT_EQ(p->y, c.y) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace tamsorix
