// Window, Switch to Tiles Window through the main window procedure: the
// tiles of the current folder, the colour files loaded quietly, the grey
// ramp without them, and the window's keys, wheel and clicks.
#include "app/TileWindowMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainWindowProc.h"
#include "art/PixelFont.h"
#include "gl/RecordingGl.h"
#include "palette/PaletteFiles.h"
#include "resources/MenuIds.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/Projection.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;

// Built from the iterators and not from a C string, so zero bytes inside the file are kept.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A palette whose colour i is (i mod 64, 0, 0) and that says so in its file.
std::string PaletteFile(int seed = 0) {
  auto p = std::make_unique<PaletteData>();
  // The remainder keeps each red within 0 to 63. `seed` makes files tell apart: with 7, index 5
  // has red 12, and index 60 wraps to 67 mod 64 = 3.
  for (std::size_t i = 0; i < 256; ++i) p->BasePalettes[0][i] = {static_cast<std::uint8_t>((i + seed) % 64), 0, 0};
  return Bytes(EncodePaletteFile(*p));
}

// The tables hold just what a new PaletteData holds; the tests look at whether the file was
// loaded, not at its contents.
std::string LookupFile() {
  auto p = std::make_unique<PaletteData>();
  return Bytes(EncodeLookupFile(*p));
}

std::string TileFile() {
  test::MadeTileFile f;
  // Tile 0 is 4 by 4, with 16 pixels of index 5 that Tile0Red follows. Tile 1 has no size and so
  // no texture, which leaves tiles 0 and 2 to be copied.
  f.tiles = {{4, 4, 0, std::string(16, '\x05')}, {0, 0, 0, {}}, {2, 2, 0, {}}};
  return test::MakeTileFileBytes(f);
}

// Everything goes through MainWindowProc, as in the running program. `dir` is the current folder,
// so a test writes its files there before calling Switch, which reads them.
class TileWindowModeTest : public ::testing::Test {
 protected:
  test::TempDir dir{true};  // the current folder
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  // The size must be known before a click or a scroll: at 1000 pixels wide and 64 to a cell, a row
  // holds 15 tiles.
  void SetUp() override { Send(Sized(1000, 600)); }
  static WindowMessage Sized(int w, int h) {
    WindowMessage m;
    m.kind = WindowMessageKind::Size;
    m.width = w;
    m.height = h;
    return m;
  }
  void Send(const WindowMessage& m) { MainWindowProc(*program, host, gl, m); }
  void Switch() {
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = CmdSwitchTiles;
    Send(m);
  }
  // Draws one frame by sending a default message. The reset clears the recorded shapes but keeps
  // the textures and their running counts, so tests can compare counts from one frame to the next.
  void Paint() {
    gl.Reset();
    Send(WindowMessage{});
  }
  void Key(WindowKey key) {
    WindowMessage m;
    m.kind = WindowMessageKind::KeyDown;
    m.key = key;
    Send(m);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      WindowMessage m;
      m.kind = WindowMessageKind::Char;
      // Goes through unsigned char so that a byte above 127 does not turn into a negative
      // character.
      m.character = static_cast<unsigned char>(c);
      Send(m);
    }
  }
  // The red of tile 0's texels (its 16 pixels are all 5) where they lie
  // on their texture.
  std::uint8_t Tile0Red() const {
    // Finds the tile's place first, then the page texture holding it, as the GL recorded it. It
    // needs a frame painted beforehand, since painting is what copies the tiles.
    const TileTextureCache& textures = program->tileWindow.textures;
    const AtlasPlace at = textures.PlaceOf(0);
    const auto page = gl.textures.find(textures.PageTexture(at.page));
    if (!at.Placed() || at.width != 4 || at.height != 4 || page == gl.textures.end()) {
      ADD_FAILURE() << "no texture of tile 0";
      return 0;
    }
    const RecordedTexture& t = page->second;
    // Four bytes to a texel, red first: a tile at (8, 2) on a page 512 wide begins at 4 * (2 * 512
    // + 8) = 4128.
    const std::uint8_t red = t.rgba[4 * (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(t.width) +
                                         static_cast<std::size_t>(at.x))];
    // The opposite corner of the 4 by 4 tile; comparing it with the first texel catches a copy
    // that stops early or uses a wrong row width.
    const std::uint8_t last = t.rgba[4 * (static_cast<std::size_t>(at.y + 3) * static_cast<std::size_t>(t.width) +
                                          static_cast<std::size_t>(at.x + 3))];
    EXPECT_EQ(red, last);
    return red;
  }
};

TEST_F(TileWindowModeTest, WithNoTileFileTheWindowStaysAndSaysWhereItLooked) {
  Switch();
  // A failed switch must leave the mode the program started in.
  EXPECT_EQ(program->WindowMode, TestWindow);
  const std::vector<std::string> texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "No tiles found in " + dir.path() + " (TILES000.ART \xE2\x80\xA6 or DUKE3D.GRP).");
  EXPECT_EQ(host.CallsOf(Kind::MessageBox)[0].title, CannotChangeWindowsTitle);
}

TEST_F(TileWindowModeTest, TheTilesShowInTheColoursOfThePaletteLoadedQuietlyFromTheFolder) {
  // The file names mix upper and lower case, because the search has to find them either way; the
  // palette's name is then kept as it is on disk.
  dir.Write("tiles000.art", TileFile());
  dir.Write("PALETTE.DAT", PaletteFile());
  dir.Write("lookup.dat", LookupFile());
  Switch();
  EXPECT_EQ(program->WindowMode, TileWindow);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  EXPECT_TRUE(program->loaded.Has(PaletteLoaded));
  EXPECT_TRUE(program->loaded.Has(LookupLoaded));
  EXPECT_EQ(program->palette.PaletteFileName.str(), "PALETTE.DAT");  // the file read
  Paint();
  EXPECT_EQ(Tile0Red(), EightBitIntensity(5));
  const int made = gl.texturesCreated;
  const int copied = gl.texturesUpdated;
  // The counts taken here are the baseline for the rest of the test. A repaint with nothing
  // changed must add nothing to either.
  EXPECT_EQ(copied, 2);  // tiles 0 and 2
  Paint();
  EXPECT_EQ(gl.texturesCreated, made);
  EXPECT_EQ(gl.texturesUpdated, copied);

  // A change of palette 0 (as the palette window makes) shows at the next frame.
  program->palette.BasePalettes[0][5] = {63, 0, 0};
  Paint();
  EXPECT_EQ(Tile0Red(), 255);
  EXPECT_EQ(gl.texturesCreated, made);
  // Both tiles are coloured again in the textures they already have, so two more copies are made
  // and no texture is created.
  EXPECT_EQ(gl.texturesUpdated, copied + 2);
  // A lookup table or another base palette is no part of the tiles' colours.
  program->palette.LookupTables[3][5] = 99;
  program->palette.BasePalettes[2][5] = {1, 1, 1};
  Paint();
  EXPECT_EQ(gl.texturesUpdated, copied + 2);
}

TEST_F(TileWindowModeTest, ThePaletteComesFromTheGroupWhenTheFolderHasNone) {
  // Seed 7 gives index 5 the red 12, a value that neither the plain palette (5) nor the grey ramp
  // would show.
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"TILES000.ART", TileFile()}, {"PALETTE.DAT", PaletteFile(7)}}));
  Switch();
  EXPECT_EQ(program->WindowMode, TileWindow);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);  // no lookup file anywhere: not a word
  EXPECT_TRUE(program->loaded.Has(PaletteLoaded));
  EXPECT_FALSE(program->loaded.Has(LookupLoaded));
  Paint();
  EXPECT_EQ(Tile0Red(), EightBitIntensity(12));
}

TEST_F(TileWindowModeTest, ALoadedPaletteIsKept) {
  dir.Write("TILES000.ART", TileFile());
  dir.Write("palette.dat", PaletteFile(7));
  // Red 40 in memory against 12 in the file: the colour painted tells which one won. The loaded
  // flag has to be set before the switch, which would otherwise read the file.
  program->palette.BasePalettes[0][5] = {40, 0, 0};
  program->loaded.Set(PaletteLoaded);
  Switch();
  Paint();
  EXPECT_EQ(Tile0Red(), EightBitIntensity(40));
}

TEST_F(TileWindowModeTest, WithoutAnyPaletteTheTilesShowInGreyWithALineSayingSo) {
  dir.Write("TILES000.ART", TileFile());
  Switch();
  EXPECT_EQ(program->WindowMode, TileWindow);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  Paint();
  EXPECT_EQ(Tile0Red(), 5);  // grey ramp: index 5 is (5, 5, 5)
  // The note is one of the two status lines the frame writes.
  int glyphs = 0;
  // Text is drawn as quads from the font sheet, known here by its width, so four points make one
  // glyph.
  for (const GlShape& s : gl.shapes)
    if (s.texture && gl.textures.at(s.texture).width == FontSheetWidth) glyphs += static_cast<int>(s.points.size()) / 4;
  const std::string& note = program->tileWindow.noPaletteNote;
  EXPECT_NE(note.find("grey"), std::string::npos) << note;
  int noteGlyphs = 0;
  // Glyph 0 is left out of the count. The frame must show more glyphs than the note alone has,
  // because the other status line is drawn as well.
  for (int g : GlyphsOf(note)) noteGlyphs += g != 0;
  EXPECT_GT(glyphs, noteGlyphs);
  // A palette loaded later (Palette, Open) colours them.
  program->loaded.Set(PaletteLoaded);
  // No new switch is needed: the frame itself looks at the loaded flag and the palette.
  program->palette.BasePalettes[0][5] = {10, 0, 0};
  Paint();
  EXPECT_EQ(Tile0Red(), EightBitIntensity(10));
}

// The two failures are told in different ways: the bad tile file gets the one message box, while
// the bad palette goes into the note on the status line. Neither stops the switch, and the good
// file's tiles remain usable.
TEST_F(TileWindowModeTest, ARefusedTileFileIsSaidADamagedPaletteOnlyNoted) {
  dir.Write("TILES000.ART", TileFile());
  dir.Write("TILES001.ART", "short");
  dir.Write("palette.dat", "too short");
  Switch();
  EXPECT_EQ(program->WindowMode, TileWindow);
  const std::vector<std::string> texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  // rfind with position 0 looks at the start of the text alone, so this tests how the message
  // begins.
  EXPECT_EQ(texts[0].rfind("TILES001.ART: it is too short", 0), 0u) << texts[0];
  EXPECT_FALSE(program->loaded.Has(PaletteLoaded));
  EXPECT_NE(program->tileWindow.noPaletteNote.find(PaletteTooShortText), std::string::npos)
      << program->tileWindow.noPaletteNote;
  EXPECT_TRUE(program->tileWindow.tiles.Tile(0).HasPixels());
}

TEST_F(TileWindowModeTest, KeysTypedNumbersTheWheelAndClicksMoveTheWindow) {
  dir.Write("TILES000.ART", TileFile());
  Switch();
  TileWindowState& view = program->tileWindow.view;
  Key(WindowKey::Down);
  EXPECT_EQ(view.topRow, 1);
  Key(WindowKey::End);
  // The window counts tile numbers, not the tiles in the file: three tiles are loaded, yet 300
  // rows of 15 already stand for 4500 numbers.
  EXPECT_GT(view.topRow, 300);
  Key(WindowKey::Home);
  EXPECT_EQ(view.topRow, 0);
  WindowMessage wheel;
  wheel.kind = WindowMessageKind::MouseWheel;
  // A notch is 120, and halves are added up: the first -60 moves nothing, the second completes
  // -120 and scrolls down three rows.
  wheel.wheel = -60;  // half a notch: nothing yet
  Send(wheel);
  EXPECT_EQ(view.topRow, 0);
  Send(wheel);
  EXPECT_EQ(view.topRow, 3);
  // The digits gather until the carriage return, which then selects the number, even one without
  // pixels.
  Type("2000\r");
  EXPECT_EQ(view.selected, 2000);
  Type("+");
  EXPECT_EQ(view.cell, 96);
  // '=' and '-' are the window's own here, not the sector keys.
  const std::int32_t sector = program->map.CurrentSector;
  Type("-");
  EXPECT_EQ(view.cell, 64);
  EXPECT_EQ(program->map.CurrentSector, sector);
  // Scrolls back to the top after the jump to 2000; the click below counts its row from row 0.
  Key(WindowKey::Home);
  WindowMessage click;
  click.kind = WindowMessageKind::LButtonDown;
  // The cells begin at (20, 64), so this is 5 pixels into column 2 and row 1. With 15 tiles to a
  // row that is tile 15 + 2 = 17.
  click.x = 20 + 64 * 2 + 5;
  click.y = 64 + 5;
  Send(click);
  EXPECT_EQ(view.selected, 15 + 2);
  EXPECT_GT(host.Count(Kind::RequestRedraw), 0);
}

TEST_F(TileWindowModeTest, SwitchingAgainReadsTheTilesAgain) {
  dir.Write("TILES000.ART", TileFile());
  Switch();
  Paint();
  const int copied = gl.texturesUpdated;
  test::MadeTileFile f;
  f.tiles = {{8, 8, 0, {}}};
  // Replaces the file under the same name with a single 8 by 8 tile, so anything left of the old
  // tiles 0 and 2 would show below.
  dir.Write("TILES000.ART", test::MakeTileFileBytes(f));
  Switch();
  Paint();
  EXPECT_EQ(program->tileWindow.tiles.Tile(0).width, 8);
  // One copy more, for the single new tile; tile 2 is gone and must report no width.
  EXPECT_EQ(gl.texturesUpdated, copied + 1);
  EXPECT_EQ(program->tileWindow.textures.PlaceOf(0).width, 8);
  EXPECT_EQ(program->tileWindow.tiles.Tile(2).width, 0);
}

}  // namespace
}  // namespace tamsorix
