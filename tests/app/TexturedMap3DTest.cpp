// The 3D map window's textured mode: the setting, the tiles it looks for,
// what it says when there are none, the frame it draws and the eye's drags
// and Home key.
#include "app/TexturedMap3D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/MainWindowProc.h"
#include "app/ProgramSettings.h"
#include "app/RenderFrame.h"
#include "gl/RecordingGl.h"
#include "map/MapFile.h"
#include "art/TileColours.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "platform/Settings.h"
#include "resources/MenuIds.h"
#include "tests/views/ViewFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/Map3DView.h"
#include "views/Projection.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;
using Op = GlCall::Op;

// The configuration folder of the settings file, for one test.
class ScopedConfigHome {
 public:
  // Points XDG_CONFIG_HOME at `folder` until the object goes; keep it alive for as long as
  // settings are read or written.
  explicit ScopedConfigHome(const std::string& folder) {
    // The old value is copied into a string before setenv runs, since the pointer getenv returned
    // may not outlive the change.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~ScopedConfigHome() {
    if (old_)
      ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }

 private:
  // Empty when the variable was not set at all, which the destructor answers with unsetenv; a
  // variable set to an empty string is put back as such.
  std::optional<std::string> old_;
};

// A program with a small box map loaded, a scripted host and a recording GL. No tiles exist until
// a test calls WriteTiles, so leaving that call out is how a test gets the case without tiles.
class TexturedMap3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::MakeBoxMap(program->map.document, {{0, 0, 1024, 1024, -8192, 0}});
    MapDocument& map = program->map.document;
    for (int w = 0; w < 4; ++w) map.walls[static_cast<std::size_t>(w)].xrepeat = 8;
    // The start lies in the middle of the 1024 by 1024 box and halfway between the heights -8192
    // and 0. The drag test checks the eye against these numbers.
    map.header.posx = 512;
    map.header.posy = 512;
    map.header.posz = -4096;
    map.header.ang = 512;
    // The map's folder is where tiles and colours are looked for, so the name must lie in `dir`
    // although no map file is written there.
    map.MapFileName.Assign(dir / "room.map");
    program->loaded.Set(MapLoaded);
    ResizeView(program->views, gl, 320, 240);
    // Drops the calls ResizeView recorded, so that a test's counts begin at nothing.
    gl.Reset();
  }
  void WriteTiles() const {
    test::MadeTileFile file;
    file.tiles.push_back({64, 64, 0, ""});
    dir.Write("TILES000.ART", test::MakeTileFileBytes(file));
  }
  std::intptr_t Send(WindowMessage m) { return MainWindowProc(*program, host, gl, m); }
  std::intptr_t Command(int id) {
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = id;
    return Send(m);
  }
  // Presses at (100, 100), moves once by (dx, dy) and releases the same button. The release reuses
  // the message and so carries the end point of the move, which adds no further movement.
  void Drag(WindowMessageKind down, int dx, int dy) {
    WindowMessage m;
    m.kind = down;
    m.x = 100;
    m.y = 100;
    Send(m);
    m.kind = WindowMessageKind::MouseMove;
    m.x = static_cast<std::int16_t>(100 + dx);
    m.y = static_cast<std::int16_t>(100 + dy);
    Send(m);
    m.kind = down == WindowMessageKind::LButtonDown ? WindowMessageKind::LButtonUp : WindowMessageKind::RButtonUp;
    Send(m);
  }

  test::TempDir dir;
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;
};

// ApplySettings returns one text for each value it refuses, so an empty list means the value was
// taken. The third member of an entry is the line number the text names.
TEST_F(TexturedMap3DTest, TheSettingIsYesOrNoAndABadValueLeavesTexturesOff) {
  EXPECT_FALSE(program->textured.Enabled) << "off by default";
  EXPECT_TRUE(ApplySettings(*program, {{"textured-3d", "yes", 1}}).empty());
  EXPECT_TRUE(program->textured.Enabled);
  EXPECT_TRUE(ApplySettings(*program, {{"textured-3d", "no", 2}}).empty());
  EXPECT_FALSE(program->textured.Enabled);
  const std::vector<std::string> problems = ApplySettings(*program, {{"textured-3d", "Yes please", 3}});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "line 3: textured-3d must be yes or no, not \"Yes please\"; textures stay off");
  EXPECT_FALSE(program->textured.Enabled);
  // The group part alone (tamsorix-cli grp) leaves the window's setting alone.
  EXPECT_TRUE(ApplySettings(program->group, {{"textured-3d", "Yes please", 1}}).empty());
}

// The file starts with a comment and another setting, and both must survive. The first toggle adds
// the textured-3d line at the end; the second changes that line in place instead of adding
// another.
TEST_F(TexturedMap3DTest, TheMenuCommandTurnsTexturesOnAndOffAndRewritesItsLine) {
  test::TempDir config;
  // Declared after `config`, so it is destroyed first and the variable is restored before the
  // folder it names is removed.
  ScopedConfigHome home(config.path());
  std::filesystem::create_directories(config / "tamsorix");
  test::WriteFileBytes(config / "tamsorix/settings.conf", "# mine\ngroup-signature = KenSilverman\n");
  ToggleTextures3D(*program, host);
  EXPECT_TRUE(program->textured.Enabled);
  EXPECT_EQ(test::ReadFileBytes(config / "tamsorix/settings.conf"),
            "# mine\ngroup-signature = KenSilverman\ntextured-3d = yes\n");
  ToggleTextures3D(*program, host);
  EXPECT_FALSE(program->textured.Enabled);
  EXPECT_EQ(test::ReadFileBytes(config / "tamsorix/settings.conf"),
            "# mine\ngroup-signature = KenSilverman\ntextured-3d = no\n");
  EXPECT_TRUE(host.CallsOf(Kind::MessageBox).empty()) << "not in the 3D window: nothing to say";

  // A settings file that cannot be replaced is said; the mode still changes.
  std::filesystem::remove(config / "tamsorix/settings.conf");
  // This makes settings.conf a folder with another folder inside it, so no file can be written or
  // renamed over that name.
  std::filesystem::create_directories(config / "tamsorix/settings.conf/inside");
  ToggleTextures3D(*program, host);
  EXPECT_TRUE(program->textured.Enabled);
  ASSERT_EQ(host.CallsOf(Kind::MessageBox).size(), 1u);
  EXPECT_EQ(host.CallsOf(Kind::MessageBox)[0].title, Textures3DTitle);
}

// The message comes with the switch to the 3D window and names the map's folder. The second switch
// finds the same lack of tiles and stays silent.
TEST_F(TexturedMap3DTest, WithoutTilesItSaysSoOnceAndStaysAWireFrame) {
  program->textured.Enabled = true;
  Command(CmdSwitch3D);
  ASSERT_EQ(program->WindowMode, Map3DWindow);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], NoTilesText(dir.path()));
  EXPECT_NE(host.MessageTexts()[0].find(dir.path()), std::string::npos);
  Command(CmdSwitch3D);
  EXPECT_EQ(host.MessageTexts().size(), 1u) << "said once";

  // A second recorder takes the wire frame drawn directly, as the reference that RenderFrame's
  // calls are held against.
  RecordingGl wire;
  DrawMap3DFrame(program->views, program->map.document, wire);
  gl.Reset();
  RenderFrame(*program, gl);
  EXPECT_EQ(gl.Count(Op::UseProgram), 0);
  // The sizes must agree before the loop, which indexes both lists by the length of one.
  ASSERT_EQ(gl.calls.size(), wire.calls.size()) << "the wire frame, call for call";
  for (std::size_t i = 0; i < wire.calls.size(); ++i) EXPECT_EQ(gl.calls[i].op, wire.calls[i].op) << i;
}

// The tiles belong to the folder of the open map: the first frame finds those in `dir`, and
// opening a map from `other` must drop them and report the new folder.
TEST_F(TexturedMap3DTest, AMapOpenedFromAFolderWithoutTilesIsSaidOnce) {
  WriteTiles();
  program->textured.Enabled = true;
  program->WindowMode = Map3DWindow;
  RenderFrame(*program, gl);
  EXPECT_GT(gl.Count(Op::UseProgram), 0);
  test::TempDir other;
  ASSERT_TRUE(WriteMapFile(program->map.document, other / "other.map").ok());
  // The scripted answer to the file dialog that CmdOpen brings up; it has to be in place before
  // the command.
  host.fileAnswers = {other / "other.map"};
  Command(CmdOpen);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], NoTilesText(other.path()));
  // Without this the shader calls of the first, textured frame would still be counted below.
  gl.Reset();
  RenderFrame(*program, gl);
  EXPECT_EQ(gl.Count(Op::UseProgram), 0) << "the wire frame";
}

// Draws four frames: off, on, on again and off. A use of a shader program is the sign of a
// textured frame, and the last frame must match the wire frame recorded at the start.
TEST_F(TexturedMap3DTest, WithTilesTheWindowDrawsTexturesAndOffItDrawsTheWireFrameAsBefore) {
  WriteTiles();
  program->WindowMode = Map3DWindow;
  RecordingGl wire;
  DrawMap3DFrame(program->views, program->map.document, wire);

  RenderFrame(*program, gl);
  EXPECT_EQ(gl.Count(Op::UseProgram), 0) << "off by default";
  program->textured.Enabled = true;
  gl.Reset();
  RenderFrame(*program, gl);
  EXPECT_GT(gl.Count(Op::UseProgram), 0);
  EXPECT_GT(gl.Count(Op::CallList), 0);
  EXPECT_EQ(gl.Count(Op::SwapBuffers), 1);
  EXPECT_EQ(gl.Count(Op::LoadMatrix), 1) << "the eye's view";
  EXPECT_EQ(program->textured.cache.texturesMade, 1) << "the one tile, read once";
  gl.Reset();
  RenderFrame(*program, gl);
  // The second frame must come from the cache: with the map and tiles unchanged, both counters
  // stay at 1.
  EXPECT_EQ(program->textured.cache.texturesMade, 1) << "nothing made again";
  EXPECT_EQ(program->textured.cache.scenesMade, 1);

  program->textured.Enabled = false;
  gl.Reset();
  RenderFrame(*program, gl);
  ASSERT_EQ(gl.calls.size(), wire.calls.size());
  for (std::size_t i = 0; i < wire.calls.size(); ++i) {
    EXPECT_EQ(gl.calls[i].op, wire.calls[i].op) << i;
    EXPECT_EQ(gl.calls[i].a, wire.calls[i].a) << i;
  }
}

// The colour table the last frame drew with: its colour of index i at
// shade row 0, no palette swap.
TileRgba TableColour(const RecordingGl& gl, int index) {
  // The table is recognised by its size alone, 256 colours wide and 32 * 26 = 832 rows high, so
  // another texture of that size would confuse this search.
  for (const auto& [name, t] : gl.textures)
    if (t.width == 256 && t.height == 32 * 26) {
      // Row 0 comes first, so the offset needs no row width: index 40 starts at byte 160, four
      // bytes to a colour.
      const std::uint8_t* p = &t.rgba[static_cast<std::size_t>(index) * 4];
      return {p[0], p[1], p[2], p[3]};
    }
  // ADD_FAILURE marks the test as failed but does not stop it, so a colour still has to be
  // returned.
  ADD_FAILURE() << "no colour table";
  return {};
}

TEST_F(TexturedMap3DTest, TheColoursBesideTheTilesDrawUntilColourFilesAreLoaded) {
  WriteTiles();
  auto beside = std::make_unique<PaletteData>();
  MakeSamplePalette(*beside);
  // Written next to the map without setting PaletteLoaded, so the frame has to find the file by
  // itself.
  ASSERT_TRUE(WritePaletteFile(*beside, dir / "palette.dat").ok());
  program->textured.Enabled = true;
  program->WindowMode = Map3DWindow;
  RenderFrame(*program, gl);
  const TileRgba sample = ShadedColours(*beside, 0, 0)[40];
  EXPECT_EQ(TableColour(gl, 40), (TileRgba{sample.r, sample.g, sample.b, 255}));

  // Loaded colour files (the palette window's) win, edits and all.
  for (auto& c : program->palette.BasePalettes[0]) c = {63, 0, 0};
  // An identity shade table: row 0 sends index 40 to colour 40, so the table shows the base
  // palette directly. The full component 63 then becomes 255.
  for (std::size_t i = 0; i < 256; ++i) program->palette.ShadeTables[0][i] = static_cast<std::uint8_t>(i);
  program->loaded.Set(PaletteLoaded);
  RenderFrame(*program, gl);
  EXPECT_EQ(TableColour(gl, 40), (TileRgba{255, 0, 0, 255}));
  // Nothing is told of this edit; the next frame has to notice the changed palette on its own.
  program->palette.BasePalettes[0][40] = {0, 63, 0};
  RenderFrame(*program, gl);
  EXPECT_EQ(TableColour(gl, 40), (TileRgba{0, 255, 0, 255})) << "the edit shows in the next frame";
  EXPECT_EQ(program->textured.cache.texturesMade, 1) << "only the colour table was made again";
}

// No palette file is written and PaletteLoaded is not set. Index 255 must then be full white, with
// its three components equal.
TEST_F(TexturedMap3DTest, WithoutAPaletteAnywhereTheTilesShowInGrey) {
  WriteTiles();
  program->textured.Enabled = true;
  program->WindowMode = Map3DWindow;
  RenderFrame(*program, gl);
  const TileRgba grey = TableColour(gl, 255);
  EXPECT_EQ(grey.r, 255);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
}

TEST_F(TexturedMap3DTest, AGlWithoutShadersKeepsTheWireFrameAndIsSaidOnce) {
  WriteTiles();
  program->textured.Enabled = true;
  program->WindowMode = Map3DWindow;
  // Set before the first frame, so that the textured mode meets the failure when it first tries to
  // draw.
  gl.shadersWork = false;
  RenderFrame(*program, gl);
  ASSERT_FALSE(gl.shapes.empty());
  EXPECT_EQ(gl.shapes[0].primitive, GlPrimitive::LineLoop) << "the wire frame's outlines";
  EXPECT_EQ(gl.Count(Op::UseProgram), 0);
  // RenderFrame is given no host and so cannot show a message; the refusal is reported by a window
  // switch, and two switches must give one message.
  Command(CmdSwitch3D);
  Command(CmdSwitch3D);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_NE(host.MessageTexts()[0].find("shaders"), std::string::npos) << host.MessageTexts()[0];
}

TEST_F(TexturedMap3DTest, DragsMoveTheEyeAndHomePutsItBack) {
  WriteTiles();
  program->textured.Enabled = true;
  program->WindowMode = Map3DWindow;
  // The first textured frame places the eye at the player start, so it has to be drawn before the
  // eye is read.
  RenderFrame(*program, gl);
  const Eye start = program->textured.eye;
  EXPECT_EQ(start.x, 512);
  EXPECT_EQ(start.ang, 512);
  const float shiftBefore = program->views.Map3DShiftX;

  Drag(WindowMessageKind::LButtonDown, 50, 0);  // turn right by 18 degrees
  // A full turn is 2048 units, so 18 degrees are 2048 * 18 / 360 = 102.4, or 2.048 units for each
  // of the 50 pixels.
  EXPECT_NEAR(program->textured.eye.ang, 512 + 102.4, 1e-6);
  // The heading is now 614.4 units, or 108 degrees. Going 80 forward moves x by 80 * cos 108 =
  // -24.7 and y by 80 * sin 108 = 76.1, to about (487, 588), which the two bounds below allow for.
  Drag(WindowMessageKind::RButtonDown, 0, -10);  // forward 80 along the new heading
  EXPECT_GT(program->textured.eye.y, 512 + 60);
  EXPECT_LT(program->textured.eye.x, 512);
  EXPECT_EQ(program->views.Map3DShiftX, shiftBefore) << "the wire frame's camera stays";

  WindowMessage home;
  home.kind = WindowMessageKind::KeyDown;
  home.key = WindowKey::Home;
  Send(home);
  EXPECT_EQ(program->textured.eye.x, 512);
  EXPECT_EQ(program->textured.eye.y, 512);
  EXPECT_EQ(program->textured.eye.ang, 512);

  // A changed player start (as another map brings) places the eye again.
  Drag(WindowMessageKind::LButtonDown, 50, 0);
  // The drag before this has turned the eye away from 512, so the angle check after the frame
  // shows that the whole eye is placed again, not just its x.
  program->map.document.header.posx = 300;
  RenderFrame(*program, gl);
  EXPECT_EQ(program->textured.eye.x, 300);
  EXPECT_EQ(program->textured.eye.ang, 512);

  // Off, the drags move the wire frame's camera again.
  program->textured.Enabled = false;
  // The same drag as before, which left the shift alone while textures were on; the setting
  // decides which camera a drag moves.
  Drag(WindowMessageKind::LButtonDown, 50, 0);
  EXPECT_NE(program->views.Map3DShiftX, shiftBefore);
}

}  // namespace
}  // namespace tamsorix
