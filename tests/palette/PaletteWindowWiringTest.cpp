// The palette window through the main window procedure: the Palette menu,
// the frame of a Paint message and the pointer editing of real messages.
#include <gtest/gtest.h>

#include "app/MainWindowProc.h"
#include "palette/PaletteView.h"
#include "platform/ScriptedHost.h"
#include "resources/MenuIds.h"
#include "tests/palette/PaletteFixtures.h"
#include "tests/support/TempDir.h"
#include "views/RecordingGl.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;

struct PaletteWindowTest : ::testing::Test {
  test::TempDir dir{true};
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  void SetUp() override {
    dir.Write("PALETTE.DAT", test::MakePaletteFile(73728, 32));
    dir.Write("lookup.dat", test::MakeLookupFile(test::InOrder()));
    Send(Message(WindowMessageKind::Size, 0, 0, 448, 448));
    Command(CmdOpenDefault);
    Command(CmdSwitchPalette);
    host.Clear();
  }
  static WindowMessage Message(WindowMessageKind kind, int x = 0, int y = 0, int width = 0, int height = 0) {
    WindowMessage m;
    m.kind = kind;
    m.x = static_cast<std::int16_t>(x);
    m.y = static_cast<std::int16_t>(y);
    m.width = width;
    m.height = height;
    return m;
  }
  void Send(const WindowMessage& m) { MainWindowProc(*program, host, gl, m); }
  void Command(int id) {
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = id;
    Send(m);
  }
  // The client pixel of a plane position in the 448 x 448 window.
  static int Px(float x) { return static_cast<int>(224 + x * 448 / 84); }
  static int Py(float y) { return static_cast<int>(224 - y * 448 / 84); }
  void Mouse(WindowMessageKind kind, float x, float y) { Send(Message(kind, Px(x), Py(y))); }
};

TEST_F(PaletteWindowTest, DefaultColourFilesOpenThePaletteWindow) {
  EXPECT_EQ(program->WindowMode, PaletteWindow);
  EXPECT_TRUE(program->loaded.Has(PaletteLoaded));
  EXPECT_TRUE(program->loaded.Has(LookupLoaded));
  gl.Reset();
  Send(Message(WindowMessageKind::Paint));
  ASSERT_EQ(gl.shapes.size(), 3u);
  EXPECT_EQ(gl.shapes[1].points.size(), 4u * 516);
  const PaletteColour c = program->palette.BasePalettes[0][1];
  EXPECT_FLOAT_EQ(gl.shapes[1].points[4 * 12].r, c.red / 64.0f);  // upper cell (0, 1) shows colour 32
  EXPECT_EQ(gl.Count(GlCall::Op::SwapBuffers), 1);
}

TEST_F(PaletteWindowTest, PointerMessagesEditTheColours) {
  PaletteData& p = program->palette;
  const PaletteColour five = p.BasePalettes[0][5];
  Mouse(WindowMessageKind::MouseMove, -42 + 2.625f * 5 + 1.3f, 40.7f);
  Mouse(WindowMessageKind::LButtonDown, -42 + 2.625f * 5 + 1.3f, 40.7f);
  EXPECT_EQ(host.Count(Kind::SetCapture), 1);
  EXPECT_TRUE(program->paletteView.IndexDrag);
  EXPECT_EQ(program->paletteView.DragIndex, 5);
  Mouse(WindowMessageKind::MouseMove, -42 + 2.625f * 9 + 1.3f, 40.7f);
  EXPECT_EQ(program->drag.DragButtons, 0);  // no camera drag in the palette window
  Mouse(WindowMessageKind::LButtonUp, -42 + 2.625f * 9 + 1.3f, 40.7f);
  EXPECT_FALSE(program->paletteView.IndexDrag);
  EXPECT_EQ(p.BasePalettes[0][9], five);
  EXPECT_EQ(host.Count(Kind::ReleaseCapture), 1);

  // A bar drag past the right end, then the release.
  Mouse(WindowMessageKind::LButtonDown, 0, 2);
  EXPECT_EQ(program->paletteView.MixerBar, RedBar);
  EXPECT_EQ(p.RgbValues[0], 32);
  Mouse(WindowMessageKind::MouseMove, 40, -20);
  EXPECT_EQ(p.RgbValues[0], 255);
  Mouse(WindowMessageKind::LButtonUp, 40, -20);
  EXPECT_EQ(program->paletteView.MixerBar, NoMixerBar);
  Mouse(WindowMessageKind::MouseMove, 0, 2);
  EXPECT_EQ(p.RgbValues[0], 255);
}

TEST_F(PaletteWindowTest, RightClickOpensTheDialogUnderTheLastMove) {
  Mouse(WindowMessageKind::MouseMove, 0, -30);
  Mouse(WindowMessageKind::RButtonDown, 0, 30);  // the press position does not count
  const std::vector<HostCall> modal = host.CallsOf(Kind::RunModal);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].templateId, 9);
  Send(Message(WindowMessageKind::RButtonUp));
}

TEST_F(PaletteWindowTest, BrowserFromTheMenuRedrawsThroughTheHost) {
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserClick(103);
    d.UserClick(IdOk);
  });
  Command(CmdBrowseBasePalettes);
  EXPECT_EQ(program->palette.CurrentBasePalette, 2);
  EXPECT_EQ(host.Count(Kind::RenderNow), 1);
}

}  // namespace
}  // namespace tamsorix
