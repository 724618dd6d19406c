// The map, palette and lookup files stay where they were loaded: after the
// current folder has changed (a file dialog, the group manager's Open or
// its extraction destination), File Save, the wall and sector editor's Save
// and the palette saves write the files that were loaded, not files of the
// same names in the folder current now; Palette, Open, Default still reads
// the folder current at that moment; messages name the files as given.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindowProc.h"
#include "app/StartUp.h"
#include "gl/RecordingGl.h"
#include "map/MapFile.h"
#include "map/MapHistory.h"
#include "map/SampleMap.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "platform/Autosave.h"
#include "resources/ConOptimiserTemplate.h"
#include "resources/GroupManagerTemplate.h"
#include "resources/MenuIds.h"
#include "resources/WallSectorEditorTemplate.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Bytes(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A program started in `loaded` (its e1l1.map, palette.dat and lookup.dat
// loaded there) whose current folder then becomes `elsewhere`.
struct LoadedRun {
  TempDir loaded{true};
  TempDir elsewhere;
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  LoadedRun() {
    MapDocument map;
    MakeSampleMap(map);
    EXPECT_TRUE(WriteMapFile(map, "e1l1.map"));
    PaletteData colours;
    MakeSamplePalette(colours);
    EXPECT_TRUE(WritePaletteFile(colours, "palette.dat"));
    EXPECT_TRUE(WriteLookupFile(colours, "lookup.dat"));
    elsewhere.Write("G.GRP", test::MakeGroupBytes({{"TILES000.ART", "art"}}));
    loaded.Write("G.GRP", test::MakeGroupBytes({{"TILES000.ART", "art"}}));
    elsewhere.Write("CHOSEN.CON", "x");
    StartUp(*program, host, 1u);
    EXPECT_TRUE(program->loaded.Has(MapLoaded));
    Command(CmdOpenDefault);
    EXPECT_TRUE(program->loaded.Has(PaletteLoaded));
    EXPECT_TRUE(program->loaded.Has(LookupLoaded));
    host.Clear();
  }
  void Command(int id) {
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = id;
    MainWindowProc(*program, host, gl, m);
  }
  std::string Current() const { return fs::current_path().string(); }
};

struct FolderChange {
  const char* name;
  std::function<void(LoadedRun&)> change;
};

const FolderChange Changes[] = {
    {"a file dialog",
     [](LoadedRun& r) {
       r.host.fileAnswers = {r.elsewhere / "CHOSEN.CON"};
       r.host.dialogScripts.push_back([](Dialog& d) { d.UserClick(ConBrowseInput); });
       r.Command(CmdOptimiseCon);
     }},
    {"the group manager's Open",
     [](LoadedRun& r) {
       r.host.fileAnswers = {r.elsewhere / "G.GRP"};
       r.host.dialogScripts.push_back([](Dialog& d) { d.UserClick(GrpOpen); });
       r.Command(CmdGroupFileManager);
     }},
    {"the extraction destination",
     [](LoadedRun& r) {
       r.host.fileAnswers = {r.loaded / "G.GRP"};
       r.host.dialogScripts.push_back([&r](Dialog& d) {
         d.UserClick(GrpOpen);
         d.UserType(GrpDestination, r.elsewhere.path());
         d.UserSetSelection(GrpNames, {0});
         d.UserClick(GrpExtract);
       });
       r.Command(CmdGroupFileManager);
       EXPECT_TRUE(r.elsewhere.Exists("TILES000.ART"));
     }},
};

struct SaveWay {
  const char* name;
  std::function<void(LoadedRun&)> save;
};

const SaveWay Saves[] = {
    {"File, Save", [](LoadedRun& r) { r.Command(CmdSave); }},
    {"the wall and sector editor's Save",
     [](LoadedRun& r) {
       r.host.dialogScripts.push_back([](Dialog& d) { d.UserClick(WsSave); });
       r.Command(CmdWallSectorEditor);
     }},
};

TEST(SaveWhereLoaded, SavesWriteTheFilesThatWereLoadedAfterTheFolderChanged) {
  for (const FolderChange& change : Changes) {
    for (const SaveWay& way : Saves) {
      SCOPED_TRACE(std::string(change.name) + ", then " + way.name);
      LoadedRun r;
      change.change(r);
      ASSERT_EQ(fs::canonical(r.Current()), fs::canonical(r.elsewhere.path())) << "the folder did not change";
      const std::vector<std::string> afterChange = Listing(r.elsewhere);
      r.program->map.document.header.posx = 777;
      r.program->palette.ShadeTables[0][0] ^= 0x0F;
      r.program->palette.LookupTables[0][0] ^= 0x0F;
      way.save(r);
      r.Command(CmdSavePalette);
      r.Command(CmdSaveLookup);
      EXPECT_EQ(r.host.Count(HostCall::Kind::MessageBox), 0)
          << (r.host.MessageTexts().empty() ? "" : r.host.MessageTexts()[0]);

      MapDocument back;
      ASSERT_TRUE(ReadMapFile(r.loaded / "e1l1.map", back));
      EXPECT_EQ(back.header.posx, 777);
      EXPECT_EQ(r.loaded.Read("palette.dat"), Bytes(EncodePaletteFile(r.program->palette)));
      EXPECT_EQ(r.loaded.Read("lookup.dat"), Bytes(EncodeLookupFile(r.program->palette)));
      EXPECT_EQ(Listing(r.elsewhere), afterChange) << "nothing was written in the folder current now";
      EXPECT_EQ(r.program->map.document.MapFileName.str(), "e1l1.map") << "the name stays as given";
    }
  }
}

// Palette, Open, Default reads the folder current when it is chosen, and the
// palette saves then write there.
TEST(SaveWhereLoaded, OpenDefaultTakesTheColourFilesOfTheFolderCurrentThen) {
  LoadedRun r;
  Changes[1].change(r);
  PaletteData other;
  MakeSamplePalette(other);
  other.ShadeTables[0][0] ^= 0x55;
  other.LookupTables[0][0] ^= 0x55;
  ASSERT_TRUE(WritePaletteFile(other, r.elsewhere / "palette.dat"));
  ASSERT_TRUE(WriteLookupFile(other, r.elsewhere / "lookup.dat"));
  const std::string loadedPalette = r.loaded.Read("palette.dat");
  r.Command(CmdOpenDefault);
  EXPECT_EQ(r.program->palette.ShadeTables[0][0], other.ShadeTables[0][0]);
  EXPECT_EQ(r.program->palette.LookupTables[0][0], other.LookupTables[0][0]);
  r.program->palette.ShadeTables[0][1] ^= 0x0F;
  r.Command(CmdSavePalette);
  EXPECT_EQ(r.elsewhere.Read("palette.dat"), Bytes(EncodePaletteFile(r.program->palette)));
  EXPECT_EQ(r.loaded.Read("palette.dat"), loadedPalette);
}

// A save that could not keep its backup says so naming the file as it was
// given ("e1l1.map"), though it lies in a folder that is no longer current.
TEST(SaveWhereLoaded, TheNoticeOfASaveNamesTheFileAsGiven) {
  LoadedRun r;
  Changes[0].change(r);
  r.loaded.Write("not-a-folder", "x");
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_DATA_HOME", (r.loaded / "not-a-folder").c_str(), 1);
  r.Command(CmdSave);
  r.Command(CmdSavePalette);
  if (previous)
    ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  const std::vector<std::string> texts = r.host.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("e1l1.map was saved, but the previous version could not be kept: ", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("palette.dat was saved, but the previous version could not be kept: ", 0), 0u) << texts[1];
  EXPECT_FALSE(r.elsewhere.Exists("e1l1.map"));
}

// The autosave of a changed map belongs to the file that was loaded: the
// Save made after the folder changed removes it.
TEST(SaveWhereLoaded, TheSaveRemovesTheAutosaveOfTheFileThatWasLoaded) {
  TempDir state;
  const char* old = std::getenv("XDG_STATE_HOME");
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  {
    LoadedRun r;
    {
      MapStep step(r.program->map, "a change");
      r.program->map.document.header.posx = 777;
    }
    WindowMessage tick;
    tick.kind = WindowMessageKind::Timer;
    MainWindowProc(*r.program, r.host, r.gl, tick);
    const std::optional<std::string> autosave = AutosavePathFor(r.loaded / "e1l1.map");
    ASSERT_TRUE(autosave);
    ASSERT_TRUE(fs::exists(*autosave));
    Changes[1].change(r);
    r.Command(CmdSave);
    EXPECT_FALSE(fs::exists(*autosave));
    MapDocument back;
    ASSERT_TRUE(ReadMapFile(r.loaded / "e1l1.map", back));
    EXPECT_EQ(back.header.posx, 777);
  }
  if (previous)
    ::setenv("XDG_STATE_HOME", previous->c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace tamsorix
