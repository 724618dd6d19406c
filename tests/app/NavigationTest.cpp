/*
 * Checks how the pointer and the keys move the views. The first part calls DragCamera directly
 * with two pointer positions and a ViewState and compares the changed values with worked numbers.
 * The second part sends messages through the main window procedure, where button state, capture
 * and last position live in the program between messages, so the order press, move, release
 * matters. The key tests tell two kinds of drawing apart: sector and candidate keys draw at once,
 * palette keys only ask for a redraw.
 */
#include "app/Navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/MainWindowProc.h"
#include "gl/RecordingGl.h"
#include "map/SampleMap.h"
#include "resources/MenuIds.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;

// --- DragCamera, one step per row ---

enum class Field {
  // Each enumerator names one float of ViewState, so a table row can say which value it sets and
  // checks.
  TestX,
  TestY,
  TestZ,
  TestPitch,
  TestYaw,
  PanX,
  PanY,
  Zoom,
  ShiftX,
  ShiftY,
  Distance,
  Pitch3D,
  Yaw3D
};

// Returns a reference, so the same lookup sets the start value before a step and reads the result
// after it. A new Field needs a case here, or it would silently stand for TestOffsetX.
float& Get(ViewState& v, Field f) {
  switch (f) {
    case Field::TestX: return v.TestOffsetX;
    case Field::TestY: return v.TestOffsetY;
    case Field::TestZ: return v.TestOffsetZ;
    case Field::TestPitch: return v.TestPitch;
    case Field::TestYaw: return v.TestYaw;
    case Field::PanX: return v.PlanPanX;
    case Field::PanY: return v.PlanPanY;
    case Field::Zoom: return v.PlanZoom;
    case Field::ShiftX: return v.Map3DShiftX;
    case Field::ShiftY: return v.Map3DShiftY;
    case Field::Distance: return v.Map3DDistance;
    case Field::Pitch3D: return v.Map3DPitch;
    case Field::Yaw3D: return v.Map3DYaw;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return v.TestOffsetX;
}

// One step of a drag with two watched values. The second one is either another value the step
// changes or one it has to leave alone; for the latter otherExpected equals otherStart.
struct DragCase {
  const char* name;
  std::uint8_t mode;
  // A bit set: 1 is the left button, 2 the right and 3 both.
  int buttons;
  int dx, dy;  // pointer movement (current - previous)
  Field field;
  float start;
  float expected;
  // Has to differ from field, because its start value is written second and would overwrite the
  // first.
  Field other;  // a second value the step changes
  float otherStart, otherExpected;
};

// a = -dx, b = dy
const DragCase DragCases[] = {
    // Test window, left: z -= 0.01 a, y -= 0.01 b, y never above -0.1.
    {"TestLeftMovesZAndY", TestWindow, 1, -10, 20, Field::TestZ, -0.9f, -0.9f - 0.1f, Field::TestY, -0.9f, -1.1f},
    {"TestLeftUpStopsYAtMinusPointOne", TestWindow, 1, 0, -500, Field::TestY, -0.9f, -0.1f, Field::TestZ, -0.9f, -0.9f},
    {"TestLeftExactLimitKept", TestWindow, 1, 0, 0, Field::TestY, -0.1f, -0.1f, Field::TestZ, 1.0f, 1.0f},
    {"TestLeftDownWithoutLimit", TestWindow, 1, 0, 1000, Field::TestY, -0.9f, -10.9f, Field::TestZ, 0.0f, 0.0f},
    // Right: pitch += 0.36 b within 0..80, yaw -= 0.36 a wrapped.
    {"TestRightTurns", TestWindow, 2, 10, 10, Field::TestPitch, 5.0f, 8.6f, Field::TestYaw, 80.0f, 83.6f},
    {"TestRightPitchStopsAt80", TestWindow, 2, 0, 1000, Field::TestPitch, 5.0f, 80.0f, Field::TestYaw, 80.0f, 80.0f},
    {"TestRightPitchStopsAt0", TestWindow, 2, 0, -1000, Field::TestPitch, 5.0f, 0.0f, Field::TestYaw, 80.0f, 80.0f},
    {"TestRightYawWrapsAbove360", TestWindow, 2, 1000, 0, Field::TestYaw, 80.0f, 80.0f + 360.0f - 360.0f,
     Field::TestPitch, 5.0f, 5.0f},
    {"TestRightYawWrapsBelowMinus360", TestWindow, 2, -1000, 0, Field::TestYaw, -10.0f, -10.0f, Field::TestPitch, 5.0f,
     5.0f},
    {"TestRightYawReachesMinus360Exactly", TestWindow, 2, -1000, 0, Field::TestYaw, 0.0f, -360.0f, Field::TestPitch,
     5.0f, 5.0f},
    {"TestRightYawExactly360Kept", TestWindow, 2, 0, 0, Field::TestYaw, 360.0f, 360.0f, Field::TestPitch, 80.0f, 80.0f},
    // Both: x -= 0.01 (a + b).
    {"TestBothMovesX", TestWindow, 3, -30, 10, Field::TestX, -3.6f, -3.6f - 0.4f, Field::TestY, -0.9f, -0.9f},
    // Map window, left: pan follows the pointer.
    {"PlanLeftPans", MapWindow, 1, 10, -20, Field::PanX, 0.0f, -1.0f, Field::PanY, 0.0f, 2.0f},
    // Right: zoom -= 0.00025 (a + b) zoom within 0.4..3.8.
    {"PlanRightZooms", MapWindow, 2, 100, -100, Field::Zoom, 1.0f, 1.05f, Field::PanX, 0.0f, 0.0f},
    {"PlanRightZoomStopsAt3.8", MapWindow, 2, 1000, -1000, Field::Zoom, 3.0f, 3.8f, Field::PanX, 0.0f, 0.0f},
    {"PlanRightZoomStopsAt0.4", MapWindow, 2, -1000, 1000, Field::Zoom, 0.5f, 0.4f, Field::PanX, 0.0f, 0.0f},
    {"PlanBothZoomsFaster", MapWindow, 3, 100, 0, Field::Zoom, 1.0f, 1.1f, Field::PanY, 0.0f, 0.0f},
    {"PlanBothZoomStopsAt0.4", MapWindow, 3, -5000, 0, Field::Zoom, 1.0f, 0.4f, Field::PanY, 0.0f, 0.0f},
    // 3D window.
    {"ThreeDLeftShifts", Map3DWindow, 1, 50, 50, Field::ShiftX, 0.0f, 1.0f, Field::ShiftY, 0.0f, -1.0f},
    {"ThreeDRightTurns", Map3DWindow, 2, 10, -250, Field::Pitch3D, 0.0f, -90.0f, Field::Yaw3D, 0.0f, 3.6f},
    {"ThreeDRightPitchWraps", Map3DWindow, 2, 0, 1100, Field::Pitch3D, 0.0f, 396.0f - 360.0f, Field::Yaw3D, 0.0f, 0.0f},
    {"ThreeDRightYawWraps", Map3DWindow, 2, 1100, 0, Field::Yaw3D, 0.0f, 396.0f - 360.0f, Field::Pitch3D, 0.0f, 0.0f},
    {"ThreeDBothApproaches", Map3DWindow, 3, -100, 50, Field::Distance, 70.0f, 67.0f, Field::ShiftX, 0.0f, 0.0f},
    // The palette window has no camera.
    {"PaletteNothing", PaletteWindow, 3, 100, 100, Field::Zoom, 1.0f, 1.0f, Field::Distance, 70.0f, 70.0f},
};

// Adds nothing to its base; it only gives the suite its name.
class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, OneStep) {
  const DragCase& c = GetParam();
  ViewState v;
  // Values the row does not name keep their defaults.
  Get(v, c.field) = c.start;
  Get(v, c.other) = c.otherStart;
  // The arguments are the previous and current x, then the previous and current y. Only the
  // differences count, so 200 is just a common starting point. In TestLeftMovesZAndY, dx = -10
  // gives a = 10 and z goes from -0.9 to -1.0, while dy = 20 takes y from -0.9 to -1.1.
  DragCamera(v, c.mode, c.buttons, 200, 200 + c.dx, 200, 200 + c.dy);
  // The tolerance covers float rounding only. PlanRightZooms, for example, has a + b = -100 - 100
  // = -200, so the zoom grows by 0.00025 * 200 * 1 = 0.05 to 1.05.
  EXPECT_NEAR(Get(v, c.field), c.expected, 1e-4);
  EXPECT_NEAR(Get(v, c.other), c.otherExpected, 1e-4);
}

// Googletest does not accept a dot in a test name, so "PlanRightZoomStopsAt3.8" becomes
// "PlanRightZoomStopsAt3_8".
INSTANTIATE_TEST_SUITE_P(All, Drag, ::testing::ValuesIn(DragCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == '.') ch = '_';
  return n;
});

// One step from the start camera lands on the float nearest to the exact
// result (a step worked out in floats is often one float off).
struct ExactDragCase {
  // Has no start value: every row begins from the defaults of ViewState, so changing one of those
  // defaults breaks the rows that use it.
  std::uint8_t mode;
  int buttons;
  int dx, dy;
  Field field;
  float expected;
};

TEST(DragExact, OneStepGivesTheNearestFloat) {
  const ExactDragCase cases[] = {
      {TestWindow, 1, 0, 20, Field::TestY, -1.1f},         // -0.9 - 0.01 * 20
      {TestWindow, 1, -5, 0, Field::TestZ, -0.95f},        // -0.9 - 0.01 * 5
      {TestWindow, 2, -32, 0, Field::TestYaw, 68.48f},     // 80 - 0.36 * 32
      {TestWindow, 3, -39, 0, Field::TestX, -3.99f},       // -3.6 - 0.01 * 39
      {MapWindow, 1, -9, 0, Field::PanX, 0.9f},            // 0 + 0.1 * 9
      {MapWindow, 1, 0, 13, Field::PanY, -1.3f},           // 0 - 0.1 * 13
      {MapWindow, 2, -97, 0, Field::Zoom, 0.97575f},       // 1 - 0.00025 * 97
      {MapWindow, 3, -67, 0, Field::Zoom, 0.933f},         // 1 - 0.001 * 67
      {Map3DWindow, 1, -5, 0, Field::ShiftX, -0.1f},       // 0 - 0.02 * 5
      {Map3DWindow, 2, -10, 0, Field::Yaw3D, -3.6f},       // 0 - 0.36 * 10
      {Map3DWindow, 2, 0, 9, Field::Pitch3D, 3.24f},       // 0 + 0.36 * 9
      {Map3DWindow, 3, -312, 0, Field::Distance, 63.76f},  // 70 - 0.02 * 312
  };
  // Each row moves along one axis only, so a single product is added to the start value.
  for (const ExactDragCase& c : cases) {
    ViewState v;
    DragCamera(v, c.mode, c.buttons, 200, 200 + c.dx, 200, 200 + c.dy);
    // No tolerance here. The expected literal is the float nearest to the decimal result, so the
    // step has to be worked out more precisely than in float and rounded once at the end.
    EXPECT_EQ(Get(v, c.field), c.expected)
        << static_cast<int>(c.mode) << "/" << c.buttons << " " << c.dx << "," << c.dy;
  }
}

TEST(DragLimits, LongDragsStayWithinTheirRanges) {
  ViewState v;
  // Enough steps to meet every limit. The test camera tilts by 0.36 * 23 = 8.28 degrees a step, so
  // from 5 it reaches 80 on the tenth, and it turns by 0.36 * 37 = 13.32, which takes it past a
  // full turn again and again. The zoom grows by 1.5 percent a step and reaches 3.8 after about
  // ninety.
  for (int i = 0; i < 400; ++i) {
    DragCamera(v, TestWindow, 2, 0, 37, 0, 23);
    DragCamera(v, Map3DWindow, 2, 0, -41, 0, 59);
    DragCamera(v, MapWindow, 2, 0, 30, 0, -30);
    EXPECT_GE(v.TestPitch, 0.0f);
    EXPECT_LE(v.TestPitch, 80.0f);
    EXPECT_GE(v.TestYaw, -360.0f);
    EXPECT_LE(v.TestYaw, 360.0f);
    EXPECT_GE(v.Map3DPitch, -360.0f);
    EXPECT_LE(v.Map3DPitch, 360.0f);
    EXPECT_GE(v.Map3DYaw, -360.0f);
    EXPECT_LE(v.Map3DYaw, 360.0f);
    EXPECT_LE(v.PlanZoom, 3.8f);
  }
  // One huge step (the pointer jumps across a captured screen) still wraps,
  // to the left and to the right, turning and tilting.
  for (const int step : {64000, -64000}) {
    SCOPED_TRACE(step > 0 ? "to the right" : "to the left");
    ViewState w;
    // Split evenly around 0 so that both ends, -32000 and 32000, fit the signed 16-bit positions a
    // pointer message carries.
    DragCamera(w, Map3DWindow, 2, -step / 2, step / 2, -step / 2, step / 2);
    // No vertical movement here, so only the turn is tried; the tilt of the test camera is limited
    // to a range instead of wrapping.
    DragCamera(w, TestWindow, 2, -step / 2, step / 2, 0, 0);
    EXPECT_GE(w.Map3DYaw, -360.0f);
    EXPECT_LE(w.Map3DYaw, 360.0f);
    EXPECT_GE(w.Map3DPitch, -360.0f);
    EXPECT_LE(w.Map3DPitch, 360.0f);
    EXPECT_GE(w.TestYaw, -360.0f);
    EXPECT_LE(w.TestYaw, 360.0f);
  }
}

// --- The pointer messages through the main window ---

struct PointerTest : ::testing::Test {
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  // Positions are signed 16-bit, so a pointer left of or above the client area arrives as a
  // negative number.
  void Send(WindowMessageKind kind, int x = 0, int y = 0) {
    WindowMessage m;
    m.kind = kind;
    m.x = static_cast<std::int16_t>(x);
    m.y = static_cast<std::int16_t>(y);
    MainWindowProc(*program, host, gl, m);
  }
  // Plane positions depend on the client size, so a test that checks them resizes first. The
  // message also asks for a redraw and makes GL calls, which count in the recordings.
  void Resize(int w, int h) {
    WindowMessage m;
    m.kind = WindowMessageKind::Size;
    m.width = w;
    m.height = h;
    MainWindowProc(*program, host, gl, m);
  }
};

TEST_F(PointerTest, PressCapturesAndTheFirstMoveMeasuresFromThePress) {
  program->WindowMode = MapWindow;
  Send(WindowMessageKind::LButtonDown, 100, 100);
  EXPECT_EQ(host.Count(Kind::SetCapture), 1);
  // The press alone changes nothing on show, so no redraw is asked for until the pointer moves.
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 0);
  EXPECT_EQ(program->drag.DragButtons, 1);
  Send(WindowMessageKind::MouseMove, 90, 100);  // a = 10
  // The pan changes by 0.1 for each pixel: 0.1 * 10 = 1.
  EXPECT_NEAR(program->views.PlanPanX, 1.0f, 1e-5);
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 1);
  Send(WindowMessageKind::MouseMove, 80, 100);
  // Measured from the last position, 90, not from the press. Measuring from 100 again would add 2
  // and give 3.
  EXPECT_NEAR(program->views.PlanPanX, 2.0f, 1e-5);
  // The pointer's plane position does not follow during a drag.
  EXPECT_EQ(program->views.PointerX, 0.0f);
}

TEST_F(PointerTest, ADragLeavingTheClientAreaKeepsWorkingWithNegativePositions) {
  program->WindowMode = MapWindow;
  Send(WindowMessageKind::LButtonDown, 5, 5);
  Send(WindowMessageKind::MouseMove, -15, 5);  // a = 20
  EXPECT_EQ(program->drag.DragCurX, -15);
  // a = 5 - (-15) = 20, so the pan is 2. An unsigned position would give a huge jump instead.
  EXPECT_NEAR(program->views.PlanPanX, 2.0f, 1e-5);
}

TEST_F(PointerTest, ReleasingEitherButtonEndsTheWholeDrag) {
  program->WindowMode = Map3DWindow;
  Send(WindowMessageKind::LButtonDown, 10, 10);
  Send(WindowMessageKind::RButtonDown, 10, 10);
  // The second press adds its bit to the first: 1 + 2 = 3.
  EXPECT_EQ(program->drag.DragButtons, 3);
  Send(WindowMessageKind::RButtonUp, 10, 10);
  // Clears both bits although the left button is still down, so the camera does not go on moving
  // with the button that is left.
  EXPECT_EQ(program->drag.DragButtons, 0);
  EXPECT_EQ(host.Count(Kind::ReleaseCapture), 1);
  const float distance = program->views.Map3DDistance;
  // Gives the view a size, which the move below needs to work out a plane position.
  Resize(448, 448);
  Send(WindowMessageKind::MouseMove, 50, 50);
  EXPECT_EQ(program->views.Map3DDistance, distance);
  // With no drag the move sets the plane position.
  EXPECT_NE(program->views.PointerX, 0.0f);
  Send(WindowMessageKind::LButtonUp, 10, 10);
  // Each button release lets go of the capture, even when the drag is already over.
  EXPECT_EQ(host.Count(Kind::ReleaseCapture), 2);
}

TEST_F(PointerTest, PressesInThePaletteWindowMoveNoCamera) {
  program->WindowMode = PaletteWindow;
  Send(WindowMessageKind::LButtonDown, 10, 10);
  EXPECT_EQ(host.Count(Kind::SetCapture), 1);
  // The capture is taken and the position noted, but no button bit is set. Moves in the palette
  // window therefore count as plain pointer moves and keep setting the plane position.
  EXPECT_EQ(program->drag.DragButtons, 0);
  EXPECT_EQ(program->drag.DragCurX, 10);
  Send(WindowMessageKind::LButtonUp, 10, 10);
  EXPECT_EQ(host.Count(Kind::ReleaseCapture), 1);
}

// Whatever opens a modal window while a button is held (a menu command
// chosen by keyboard during a drag, here), the capture is released before it
// shows and the drag is over: moves after it change no camera.
TEST_F(PointerTest, AModalWindowTakesTheCaptureAndEndsTheDrag) {
  struct Case {
    const char* name;
    int command;
    Kind modal;
  };
  // Three ways to open a modal window: switching to the palette with nothing loaded shows a
  // message box, Open shows the file dialog with no answer queued, and About runs a dialog.
  const Case cases[] = {{"message box", CmdSwitchPalette, Kind::MessageBox},
                        {"file dialog", CmdOpen, Kind::OpenFile},
                        {"dialog", CmdAbout, Kind::RunModal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with default views and no drag.
    program = MakeProgram();
    host.Clear();
    program->WindowMode = MapWindow;
    Resize(448, 448);
    Send(WindowMessageKind::LButtonDown, 100, 100);
    Send(WindowMessageKind::RButtonDown, 100, 100);
    EXPECT_TRUE(host.HasCapture());
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = c.command;
    MainWindowProc(*program, host, gl, m);
    EXPECT_FALSE(host.HasCapture());
    // The drag state has to go together with the capture. If the bits stayed, the next move would
    // still count as a drag although the button release may have gone to the modal window.
    EXPECT_EQ(program->drag.DragButtons, 0);
    // Released before the modal window showed, and only once.
    std::vector<Kind> order;
    for (const HostCall& call : host.calls)
      if (call.kind == Kind::ReleaseCapture || call.kind == c.modal) order.push_back(call.kind);
    // Keeps order[0] and order[1] from being read past the end of the list.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], Kind::ReleaseCapture);
    EXPECT_EQ(order[1], c.modal);
    EXPECT_EQ(host.Count(Kind::ReleaseCapture), 1);
    // Both values are compared because a drag that lived on would show in one or the other: both
    // buttons zoom, the left one alone pans.
    const float zoom = program->views.PlanZoom, panX = program->views.PlanPanX;
    Send(WindowMessageKind::MouseMove, 10, 300);
    EXPECT_EQ(program->views.PlanZoom, zoom);
    EXPECT_EQ(program->views.PlanPanX, panX);
    // The release that follows (if the window gets it) changes nothing more.
    Send(WindowMessageKind::LButtonUp, 10, 300);
    EXPECT_EQ(program->drag.DragButtons, 0);
  }
}

// With no capture held, a modal window releases nothing.
TEST_F(PointerTest, AModalWindowWithoutADragReleasesNothing) {
  WindowMessage m;
  m.kind = WindowMessageKind::Command;
  m.command = CmdAbout;
  MainWindowProc(*program, host, gl, m);
  EXPECT_EQ(host.Count(Kind::RunModal), 1);
  // Opening a modal window releases the capture only if it is held, unlike a button release, which
  // does so in any case.
  EXPECT_EQ(host.Count(Kind::ReleaseCapture), 0);
}

TEST_F(PointerTest, MovesMapOntoThePlane) {
  // The plane is 84 units high, from -42 to 42, so at this size one pixel is 84 / 448 = 0.1875
  // units. The origin is in the middle and y points up.
  Resize(448, 448);
  Send(WindowMessageKind::MouseMove, 224, 224);
  EXPECT_NEAR(program->views.PointerX, 0.0f, 1e-5);
  EXPECT_NEAR(program->views.PointerY, 0.0f, 1e-5);
  Send(WindowMessageKind::MouseMove, 448, 0);
  EXPECT_NEAR(program->views.PointerX, 42.0f, 1e-4);
  EXPECT_NEAR(program->views.PointerY, 42.0f, 1e-4);
  Send(WindowMessageKind::MouseMove, -224, 448);
  // Outside the client area the mapping simply goes on: (-224 - 224) * 0.1875 = -84.
  EXPECT_NEAR(program->views.PointerX, -84.0f, 1e-4);
  EXPECT_NEAR(program->views.PointerY, -42.0f, 1e-4);
}

TEST_F(PointerTest, AClientHeightOfZeroKeepsEveryValueFinite) {
  Resize(448, 448);
  Send(WindowMessageKind::MouseMove, 448, 0);
  const float x = program->views.PointerX;
  const float y = program->views.PointerY;
  gl.Reset();
  Resize(448, 0);
  // Width over height would divide by zero, so no projection is set for this size.
  EXPECT_EQ(gl.Count(GlCall::Op::Perspective), 0);  // the previous projection stays
  for (const GlCall& c : gl.calls) {
    EXPECT_TRUE(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c) && std::isfinite(c.d));
  }
  Send(WindowMessageKind::MouseMove, 100, 100);
  // With no height there is no scale from pixels to units, so the move keeps the last known plane
  // position.
  EXPECT_EQ(program->views.PointerX, x);
  EXPECT_EQ(program->views.PointerY, y);
  // Every view draws without a non-finite number.
  for (std::uint8_t mode : {TestWindow, MapWindow, Map3DWindow}) {
    // The views are drawn with the height still 0, so any division by it while drawing would show
    // up as an infinite number or a NaN.
    program->WindowMode = mode;
    gl.Reset();
    Send(WindowMessageKind::Paint);
    for (const GlCall& c : gl.calls)
      EXPECT_TRUE(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c) && std::isfinite(c.d));
  }
  // The next real size restores the view.
  gl.Reset();
  Resize(800, 400);
  EXPECT_EQ(gl.Count(GlCall::Op::Perspective), 1);
  Send(WindowMessageKind::MouseMove, 400, 200);
  // The point (400, 200) is the middle of the new client area.
  EXPECT_NEAR(program->views.PointerX, 0.0f, 1e-5);
}

// --- Keys ---

struct KeyTest : PointerTest {
  // Sends the typed character rather than a key code, so "=" and "+", or "-" and "_", are
  // different keys here. The cast keeps a char with its high bit set from turning negative.
  void Key(char c) {
    WindowMessage m;
    m.kind = WindowMessageKind::Char;
    m.character = static_cast<unsigned char>(c);
    MainWindowProc(*program, host, gl, m);
  }
};

TEST_F(KeyTest, SectorStepsWrapAndDrawAtOnce) {
  MakeSampleMap(program->map.document);
  const int last = program->map.document.numsectors - 1;
  // With a single sector a wrap and a step back would look the same.
  ASSERT_GT(last, 0);
  program->map.CurrentSector = last;
  Key('=');
  EXPECT_EQ(program->map.CurrentSector, 0);
  Key('-');
  EXPECT_EQ(program->map.CurrentSector, last);
  Key('-');
  EXPECT_EQ(program->map.CurrentSector, last - 1);
  // Each step draws straight away and leaves no redraw pending.
  EXPECT_EQ(host.Count(Kind::RenderNow), 3);
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 0);
}

TEST_F(KeyTest, SectorStepsStayWithinTheMap) {
  // After New: no sectors; "-" leaves the selection at 0.
  program->map.document.numsectors = 0;
  // Wrapping back to numsectors - 1 would give -1 here, which is no index at all.
  Key('-');
  EXPECT_EQ(program->map.CurrentSector, 0);
  Key('=');
  EXPECT_EQ(program->map.CurrentSector, 0);
  // A selection left over from a bigger map comes back into the table.
  MakeSampleMap(program->map.document);
  // Far past the last sector, as after a smaller map has been loaded. Stepping forward goes to 0.
  program->map.CurrentSector = 500;
  Key('=');
  EXPECT_EQ(program->map.CurrentSector, 0);
  program->map.CurrentSector = 500;
  Key('-');
  // For a step back only the range is fixed, not the sector it lands on.
  EXPECT_GE(program->map.CurrentSector, 0);
  EXPECT_LT(program->map.CurrentSector, program->map.document.numsectors);
}

TEST_F(KeyTest, CandidateKeysAndPickDrawAtOnce) {
  Key('+');
  Key('+');
  // The index counts steps; no map is loaded, and the key does not check it against a number of
  // candidates.
  EXPECT_EQ(program->views.PlanCycleIndex, 2);
  Key('_');
  EXPECT_EQ(program->views.PlanCycleIndex, 1);
  Key(' ');
  EXPECT_EQ(program->views.PlanPickRequest, 1);
  // Two "+", one "_" and one space: four keys, four immediate draws.
  EXPECT_EQ(host.Count(Kind::RenderNow), 4);
}

struct PaletteKeyCase {
  const char* name;
  char key;
  // Decides what "," and "." step: the lookup table when 0, the shade table when 1. The other one
  // stays put. "<" and ">" step the base palette.
  std::uint8_t shade;
  std::int32_t base, lookup, shadeTable;                 // before
  std::int32_t baseAfter, lookupAfter, shadeTableAfter;  // after
};

// The limits are 0 to 5 for base palettes, 0 to 24 for lookup tables and 0 to 319 for shade
// tables, and steps stop there instead of wrapping as sectors do. In the last row "," brings shade
// table 400 back to 319 rather than 399, while base palette 9 and lookup table 30 stay out of
// range because that key does not step them.
const PaletteKeyCase PaletteKeyCases[] = {
    {"CommaLookupDown", ',', 0, 0, 5, 7, 0, 4, 7},
    {"CommaLookupNotBelow0", ',', 0, 0, 0, 7, 0, 0, 7},
    {"CommaShadeDown", ',', 1, 0, 5, 7, 0, 5, 6},
    {"CommaShadeNotBelow0", ',', 1, 0, 5, 0, 0, 5, 0},
    {"DotLookupUp", '.', 0, 0, 23, 7, 0, 24, 7},
    {"DotLookupNotAbove24", '.', 0, 0, 24, 7, 0, 24, 7},
    {"DotShadeUp", '.', 1, 0, 24, 318, 0, 24, 319},
    {"DotShadeNotAbove319", '.', 1, 0, 24, 319, 0, 24, 319},
    {"LessPaletteDown", '<', 0, 3, 0, 0, 2, 0, 0},
    {"LessPaletteNotBelow0", '<', 0, 0, 0, 0, 0, 0, 0},
    {"GreaterPaletteUp", '>', 0, 4, 0, 0, 5, 0, 0},
    {"GreaterPaletteNotAbove5", '>', 0, 5, 0, 0, 5, 0, 0},
    {"OutOfRangeComesBack", ',', 1, 9, 30, 400, 9, 30, 319},
};

class PaletteKey : public KeyTest, public ::testing::WithParamInterface<PaletteKeyCase> {};

TEST_P(PaletteKey, StepsWithinLimitsAndRequestsARedraw) {
  const PaletteKeyCase& c = GetParam();
  // Refers into the program, so the checks below see what the key changed.
  PaletteData& p = program->palette;
  p.ShowShadeTable = c.shade;
  p.CurrentBasePalette = c.base;
  p.CurrentLookupTable = c.lookup;
  p.CurrentShadeTable = c.shadeTable;
  program->WindowMode = MapWindow;  // they act in every view
  Key(c.key);
  EXPECT_EQ(p.CurrentBasePalette, c.baseAfter);
  EXPECT_EQ(p.CurrentLookupTable, c.lookupAfter);
  EXPECT_EQ(p.CurrentShadeTable, c.shadeTableAfter);
  // Asked for even when the value is already at its limit and does not change.
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 1);
  EXPECT_EQ(host.Count(Kind::RenderNow), 0);
}

INSTANTIATE_TEST_SUITE_P(All, PaletteKey, ::testing::ValuesIn(PaletteKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyTest, MTogglesTheShadeTableAndOtherKeysDoNothing) {
  // Capital and small letter do the same, so the key works with Caps Lock on.
  Key('M');
  EXPECT_EQ(program->palette.ShowShadeTable, 1);
  Key('m');
  EXPECT_EQ(program->palette.ShowShadeTable, 0);
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 2);
  host.Clear();
  for (char c : {'a', 'x', '\x0f', '1'}) Key(c);  // Ctrl+O among them
  // No host call at all: such a character asks for neither kind of drawing.
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace tamsorix
