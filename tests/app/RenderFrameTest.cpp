/*
 * Renders one program in each window mode into a fresh recorder and counts what was drawn. A
 * one-sector box map gives small, exact counts. Modes 0 and 5 select no view, so they must not
 * even swap buffers.
 */
#include "app/RenderFrame.h"

#include <gtest/gtest.h>

#include "app/Program.h"
#include "gl/RecordingGl.h"
#include "tests/views/ViewFixtures.h"

namespace tamsorix {
namespace {

using Op = GlCall::Op;

TEST(RenderFrame, DrawsTheViewThatTheWindowModeSelects) {
  auto program = MakeProgram();
  test::MakeBoxMap(program->map.document, {{0, 0, 1000, 1000}});
  struct Case {
    std::uint8_t mode;
    int lineLoops, listCalls, swaps;
  } const cases[] = {
      {TestWindow, 0, 2, 1},   // road and car
      {MapWindow, 1, 0, 1},    // one outline (plus the crosshair lines)
      {Map3DWindow, 2, 1, 1},  // ceiling and floor outline, the car
      {0, 0, 0, 0},           {5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    program->WindowMode = c.mode;
    RecordingGl gl;
    RenderFrame(*program, gl);
    int loops = 0;
    // Only closed outlines are counted, which keeps the map view's crosshair out of the total.
    for (const GlShape& s : gl.shapes) loops += s.primitive == GlPrimitive::LineLoop;
    EXPECT_EQ(loops, c.lineLoops) << int(c.mode);
    EXPECT_EQ(gl.Count(Op::CallList), c.listCalls) << int(c.mode);
    EXPECT_EQ(gl.Count(Op::SwapBuffers), c.swaps) << int(c.mode);
  }
}

}  // namespace
}  // namespace tamsorix
