// The palette window through the main window procedure: the Palette menu,
// the frame of a Paint message and the pointer editing of real messages.
#include <gtest/gtest.h>

#include <functional>

#include "app/MainWindowProc.h"
#include "app/RenderFrame.h"
#include "gl/RecordingGl.h"
#include "palette/PaletteView.h"
#include "resources/MenuIds.h"
#include "resources/PaletteTemplates.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/WindowMessages.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;

// A host whose immediate redraw really draws the frame, so a test sees what
// the window showed at that moment: the colours of upper cell 0 and lower
// cell 0 of each frame drawn.
struct DrawingHost : ScriptedHost {
  Program* program = nullptr;
  std::vector<GlShape::Point> upperCell0, lowerCell0;
  void RenderNow() override {
    ScriptedHost::RenderNow();
    RecordingGl frame;
    RenderFrame(*program, frame);
    ASSERT_EQ(frame.shapes.size(), 3u);
    upperCell0.push_back(frame.shapes[1].points[4 * 4]);
    lowerCell0.push_back(frame.shapes[1].points[4 * (4 + 256)]);
  }
};

struct PaletteWindowTest : ::testing::Test {
  test::TempDir dir{true};
  std::unique_ptr<Program> program = MakeProgram();
  DrawingHost host;
  RecordingGl gl;

  void SetUp() override {
    host.program = program.get();
    dir.Write("PALETTE.DAT", test::MakePaletteFile(73728, 32));
    dir.Write("lookup.dat", test::MakeLookupFile(test::InOrder()));
    Send(Message(WindowMessageKind::Size, 0, 0, 448, 448));
    Command(CmdOpenDefault);
    Command(CmdSwitchPalette);
    host.Clear();
  }
  static WindowMessage Message(WindowMessageKind kind, int x = 0, int y = 0, int width = 0, int height = 0) {
    return test::MakeMessage(kind, x, y, width, height);
  }
  void Send(const WindowMessage& m) { MainWindowProc(*program, host, gl, m); }
  void Command(int id) { Send(test::CommandMessage(id)); }
  // The client pixel of a plane position in the 448 x 448 window.
  static int Px(float x) { return test::PalettePixelX(x); }
  static int Py(float y) { return test::PalettePixelY(y); }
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

// A right press opens the area's dialog inside the press: the capture is
// released before it shows (so the dialog takes clicks), and a colour drag
// under way ends without a drop.
TEST_F(PaletteWindowTest, TheDialogOfARightPressTakesTheCaptureAndEndsTheDrag) {
  PaletteData& p = program->palette;
  const PaletteColour nine = p.BasePalettes[0][9];
  // Left press on the colour sample starts a sample drag.
  Mouse(WindowMessageKind::MouseMove, 39, 0);
  Mouse(WindowMessageKind::LButtonDown, 39, 0);
  ASSERT_TRUE(program->paletteView.SampleDrag);
  // Over upper cell 9 the right button opens the base palette browser.
  Mouse(WindowMessageKind::MouseMove, -42 + 2.625f * 9 + 1.3f, 40.7f);
  bool capturedInside = true;
  host.dialogScripts.push_back([&](Dialog& d) {
    capturedInside = host.HasCapture();
    EXPECT_FALSE(program->paletteView.SampleDrag);
    d.UserClick(BasePaletteBoxIds[1]);  // "Underwater"
    d.UserClick(IdOk);
  });
  Mouse(WindowMessageKind::RButtonDown, -42 + 2.625f * 9 + 1.3f, 40.7f);
  ASSERT_EQ(host.Count(Kind::RunModal), 1);
  EXPECT_EQ(host.CallsOf(Kind::RunModal)[0].templateId, 11);
  EXPECT_FALSE(capturedInside);
  EXPECT_EQ(p.CurrentBasePalette, 1);
  EXPECT_EQ(program->paletteView.MixerBar, NoMixerBar);
  // The left release that follows drops nothing on cell 9.
  Mouse(WindowMessageKind::LButtonUp, -42 + 2.625f * 9 + 1.3f, 40.7f);
  EXPECT_EQ(p.BasePalettes[0][9], nine);
  EXPECT_FALSE(host.HasCapture());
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
    d.UserClick(BasePaletteBoxIds[2]);
    d.UserClick(IdOk);
  });
  Command(CmdBrowseBasePalettes);
  EXPECT_EQ(program->palette.CurrentBasePalette, 2);
  EXPECT_EQ(host.Count(Kind::RenderNow), 1);
}

// The browsers draw the window at once while they stay open, and what they
// draw is the new choice: the base palette, the lookup table, the shade
// table chosen by the shading box or by Apply.
struct RedrawCase {
  const char* name;
  int command;
  std::function<void(PaletteData&)> setup;
  ScriptedHost::DialogScript script;
  int frames;
  std::function<PaletteColour(const PaletteData&)> upper, lower;
};

TEST_F(PaletteWindowTest, BrowsersRedrawTheWindowWithTheNewChoiceBeforeTheyClose) {
  const RedrawCase cases[] = {
      {"Underwater", CmdBrowseBasePalettes, [](PaletteData&) {}, [](Dialog& d) { d.UserClick(BasePaletteBoxIds[1]); },
       1, [](const PaletteData& p) { return p.BasePalettes[1][0]; },
       [](const PaletteData& p) { return p.BasePalettes[1][p.LookupTables[0][0]]; }},
      {"Slime", CmdBrowseLookupTables, [](PaletteData&) {}, [](Dialog& d) { d.UserClick(LookupTableBoxIds[7]); }, 1,
       [](const PaletteData& p) { return p.BasePalettes[0][0]; },
       [](const PaletteData& p) { return p.BasePalettes[0][p.LookupTables[7][0]]; }},
      {"ShadingBox", CmdBrowseLookupTables, [](PaletteData& p) { p.CurrentShadeTable = 300; },
       [](Dialog& d) { d.UserClick(BrowserShadingBoxId); }, 1,
       [](const PaletteData& p) { return p.BasePalettes[0][0]; },
       [](const PaletteData& p) { return p.BasePalettes[0][p.ShadeTables[300][0]]; }},
      {"Apply500", CmdBrowseLookupTables, [](PaletteData& p) { p.ShowShadeTable = 1; },
       [](Dialog& d) {
         d.UserType(ShadeFieldId, "500");
         d.UserClick(ApplyButtonId);
       },
       1, [](const PaletteData& p) { return p.BasePalettes[0][0]; },
       [](const PaletteData& p) { return p.BasePalettes[0][p.ShadeTables[319][0]]; }},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaletteData& p = program->palette;
    p.CurrentBasePalette = 0;
    p.CurrentLookupTable = 0;
    p.CurrentShadeTable = 0;
    p.ShowShadeTable = 0;
    for (std::size_t k = 0; k < BasePaletteCount; ++k)
      for (std::size_t i = 0; i < 256; ++i)
        p.BasePalettes[k][i] = {static_cast<std::uint8_t>(10 * k + 1), static_cast<std::uint8_t>(i % 64),
                                static_cast<std::uint8_t>(i / 4)};
    for (std::size_t t = 0; t < LookupTableCount; ++t) p.LookupTables[t].fill(static_cast<std::uint8_t>(3 * t + 1));
    for (std::size_t s = 0; s < ShadeTableCount; ++s)
      p.ShadeTables[s].fill(static_cast<std::uint8_t>((7 * s + 5) % 256));
    c.setup(p);
    host.upperCell0.clear();
    host.lowerCell0.clear();
    host.Clear();
    std::size_t framesWhileOpen = 0;
    host.dialogScripts.push_back([&](Dialog& d) {
      c.script(d);
      framesWhileOpen = host.upperCell0.size();
      d.UserClick(IdOk);
    });
    Command(c.command);
    ASSERT_EQ(framesWhileOpen, static_cast<std::size_t>(c.frames));
    ASSERT_EQ(host.upperCell0.size(), static_cast<std::size_t>(c.frames));
    const PaletteColour upper = c.upper(p), lower = c.lower(p);
    EXPECT_FLOAT_EQ(host.upperCell0.back().r, upper.red / 64.0f);
    EXPECT_FLOAT_EQ(host.upperCell0.back().g, upper.green / 64.0f);
    EXPECT_FLOAT_EQ(host.lowerCell0.back().r, lower.red / 64.0f);
    EXPECT_FLOAT_EQ(host.lowerCell0.back().g, lower.green / 64.0f);
    EXPECT_FLOAT_EQ(host.lowerCell0.back().b, lower.blue / 64.0f);
  }
}

}  // namespace
}  // namespace tamsorix
