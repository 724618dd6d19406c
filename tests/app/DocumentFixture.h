#pragma once
// A program holding the three documents as files of a fresh current folder
// (e1l1.map: two rooms with a C-9 canister and a crack; palette.dat and
// lookup.dat), with autosaves in a state folder of its own, driven through
// the main window procedure on the scripted host. Autosaves and backups go
// to folders of the fixture's own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/MainWindowProc.h"
#include "app/StartUp.h"
#include "gl/RecordingGl.h"
#include "map/BulkOperations.h"
#include "map/MapFile.h"
#include "map/MapHistory.h"
#include "palette/PaletteHistory.h"
#include "resources/MenuIds.h"
#include "resources/WallSectorEditorTemplate.h"
#include "tests/map/MapFixtures.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScopedEnvironment.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/WindowMessages.h"

namespace tamsorix::test {

// The two rooms, sprite 0 a C-9 canister drawn too small to be seen and
// sprite 1 a crack of palette 2.
inline std::string FixtureMapBytes() {
  auto map = std::make_unique<MapDocument>();
  MakeTwoRoomMap(*map);
  map->sprites[0].picnum = SeeninePicture;
  map->sprites[0].xrepeat = 4;
  map->sprites[1].picnum = FirstCrackPicture;
  map->sprites[1].pal = 2;
  Result<std::vector<std::uint8_t>> bytes = EncodeMap(*map);
  return std::string(bytes->begin(), bytes->end());
}

struct DocumentFixture : ::testing::Test {
  TempDir state, data;
  ScopedEnvironment environment{"XDG_STATE_HOME", state.path()};
  TempDir dir{true};
  DocumentFixture() { environment.Set("XDG_DATA_HOME", data.path()); }
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  // The files written; StartUp loads the map, the colour files open
  // through Palette, Open, Default. Then the map window shows.
  void SetUp() override {
    WriteFiles();
    Start();
  }
  void WriteFiles() {
    dir.Write("e1l1.map", FixtureMapBytes());
    dir.Write("palette.dat", MakePaletteFile(ShadeBlockBytes, 32));
    dir.Write("lookup.dat", MakeLookupFile(InOrder()));
  }
  void Start() {
    StartUp(*program, host, 1);
    ASSERT_TRUE(program->loaded.Has(MapLoaded));
    Send(MakeMessage(WindowMessageKind::Size, 0, 0, 448, 448));
    Command(CmdOpenDefault);
    ASSERT_TRUE(program->loaded.Has(PaletteLoaded));
    ASSERT_TRUE(program->loaded.Has(LookupLoaded));
    program->WindowMode = MapWindow;
    WindowCreated(*program, host);
    host.Clear();
  }

  void Send(const WindowMessage& m) { MainWindowProc(*program, host, gl, m); }
  void Send(WindowMessageKind kind) { Send(MakeMessage(kind)); }
  void Command(int id) { Send(CommandMessage(id)); }
  // The pointer at a plane position of the palette window.
  void Mouse(WindowMessageKind kind, float x, float y) { Send(MakeMessage(kind, PalettePixelX(x), PalettePixelY(y))); }

  // The bytes of every record of a document's history.
  static std::string RegionBytes(const std::vector<HistoryRegion>& regions) {
    std::string out;
    for (const HistoryRegion& r : regions) out.append(static_cast<const char*>(r.data), r.unitBytes * r.units);
    return out;
  }
  std::string MapBytes() { return RegionBytes(MapRegions(program->map.document)); }
  std::string ColourBytes() { return RegionBytes(PaletteRegions(program->palette)); }

  // A change of each document: a floor height through the wall and sector
  // editor, then the colour sample dropped on cell 0 of base palette
  // `basePalette` (0: the palette file's, 1..5 the lookup file's).
  void EditMap(int floorz = 4321) {
    program->map.CurrentSector = 0;
    host.dialogScripts.push_back([floorz](Dialog& d) {
      d.UserType(WsFloorZ, std::to_string(floorz));
      d.UserClick(IdOk);
    });
    Command(CmdWallSectorEditor);
  }
  void EditColours(int basePalette, std::uint8_t red = 1) {
    const std::uint8_t mode = program->WindowMode;
    program->WindowMode = PaletteWindow;
    program->palette.CurrentBasePalette = basePalette;
    program->palette.RgbValues = {red, 2, 3};
    Mouse(WindowMessageKind::MouseMove, 39, 0);
    Mouse(WindowMessageKind::LButtonDown, 39, 0);
    Mouse(WindowMessageKind::MouseMove, -42 + 1.3f, 40.7f);
    Mouse(WindowMessageKind::LButtonUp, -42 + 1.3f, 40.7f);
    program->WindowMode = mode;
  }

  std::string UndoText() { return host.menuItems[CmdUndo].text; }
  std::string RedoText() { return host.menuItems[CmdRedo].text; }
};

}  // namespace tamsorix::test
