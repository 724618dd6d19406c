/*
 * Sends hand-built messages to the main window procedure and checks the outcome in the program
 * state, in the calls noted by the scripted host and in the calls noted by the recording GL. A
 * test queues its answers (messageAnswers, fileAnswers, dialogScripts) before it sends the
 * command, because the host uses them while the procedure is still running. Window switching and
 * the palette browsers are checked from tables of cases; New, Open, Save, Help, About, Exit, Paint
 * and Size have tests of their own. The recorded calls add up within a test, so a loop that counts
 * them has to clear the host on each turn.
 */
#include "app/MainWindowProc.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AboutDialog.h"
#include "gl/RecordingGl.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "resources/AboutTemplate.h"
#include "resources/ConOptimiserTemplate.h"
#include "resources/MenuIds.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;

// Googletest builds a new fixture for each test, so loaded bits, selections and queued answers do
// not carry over from one test to the next.
struct MainWindowTest : ::testing::Test {
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  RecordingGl gl;

  // Fills in only the kind and the command id and leaves the other fields at their defaults. The
  // result alone does not tell whether the command was known: ids outside the menu return 0 as
  // well, so tests also look at the host's calls.
  std::intptr_t Command(int id) {
    WindowMessage m;
    m.kind = WindowMessageKind::Command;
    m.command = id;
    return MainWindowProc(*program, host, gl, m);
  }
  // For messages that need no more than their kind, such as Paint. Size carries a width and a
  // height, so its test builds the message by hand.
  std::intptr_t Send(WindowMessageKind kind) {
    WindowMessage m;
    m.kind = kind;
    return MainWindowProc(*program, host, gl, m);
  }
  // Counts every message box since the last Clear, so an earlier box in the same test makes it
  // fail. The boxes must be plain ones with an OK button and no icon; the yes/no question of New
  // is therefore checked field by field in its own test.
  void ExpectOneMessage(const std::string& text, const std::string& title, WindowId owner = MainWindowId) {
    std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
    // A failed ASSERT leaves only this helper, not the calling test. It is here so that boxes[0]
    // is not read from an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].title, title);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].icon, MbIcon::None);
    EXPECT_EQ(boxes[0].buttons, MbButtons::Ok);
  }
};

// --- Window commands and their guards ---

struct WindowCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and hold only
  // characters googletest accepts in names.
  const char* name;
  int command;
  // Replaces the whole set of loaded bits, so a row states everything that counts as loaded.
  std::uint8_t loaded;
  std::uint8_t modeBefore;
  // Equal to modeBefore in the rows where the switch is refused.
  std::uint8_t modeAfter;
  const char* message;  // nullptr: none
  // Read only when message is set.
  const char* title;
};

// The test window needs nothing, the map and 3D windows need the map, and the palette window needs
// both colour files, with a different text for each way they can be missing. ThreeDWithoutMap has
// both colour files loaded, which shows that they do not stand in for the map; ThreeDWithMap has
// none, which shows that the 3D window opens without them.
const WindowCase WindowCases[] = {
    {"TestAlways", CmdSwitchTest, 0, MapWindow, TestWindow, nullptr, nullptr},
    {"MapWithoutMap", CmdSwitchMap, 0, TestWindow, TestWindow, "You must load a map first.",
     "Unable to change windows"},
    {"MapWithMap", CmdSwitchMap, MapLoaded, TestWindow, MapWindow, nullptr, nullptr},
    {"ThreeDWithoutMap", CmdSwitch3D, PaletteLoaded | LookupLoaded, MapWindow, MapWindow, "You must load a map first.",
     "Unable to change windows"},
    {"ThreeDWithMap", CmdSwitch3D, MapLoaded, MapWindow, Map3DWindow, nullptr, nullptr},
    {"PaletteNeither", CmdSwitchPalette, MapLoaded, MapWindow, MapWindow,
     "You must load both a palette file and lookup table file first.", "Unable to change windows"},
    {"PaletteOnlyLookup", CmdSwitchPalette, LookupLoaded, TestWindow, TestWindow, "You must load a palette file first.",
     "Unable to change windows"},
    {"PaletteOnlyPalette", CmdSwitchPalette, PaletteLoaded, TestWindow, TestWindow,
     "You must load a lookup table file first.", "Unable to change windows"},
    {"PaletteBoth", CmdSwitchPalette, PaletteLoaded | LookupLoaded, Map3DWindow, PaletteWindow, nullptr, nullptr},
};

// Takes WithParamInterface rather than TestWithParam, because MainWindowTest already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class WindowCommand : public MainWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowCommand, GuardsMessageAndRedraw) {
  const WindowCase& c = GetParam();
  program->loaded.bits = c.loaded;
  program->WindowMode = c.modeBefore;
  EXPECT_EQ(Command(c.command), 0);
  EXPECT_EQ(program->WindowMode, c.modeAfter);
  if (c.message)
    ExpectOneMessage(c.message, c.title);
  else
    EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  // A redraw is requested whether or not the switch was allowed.
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 1);
  // The request is the last call, so after a refusal the redraw is asked for once the message box
  // has been answered.
  EXPECT_EQ(host.calls.back().kind, Kind::RequestRedraw);
}

INSTANTIATE_TEST_SUITE_P(All, WindowCommand, ::testing::ValuesIn(WindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Palette browsers need the palette window ---

class BrowserCommand : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(BrowserCommand, RefusedOutsideThePaletteWindow) {
  // With everything loaded, the window mode is the only reason left for a refusal.
  program->loaded.bits = MapLoaded | PaletteLoaded | LookupLoaded;
  for (std::uint8_t mode : {TestWindow, MapWindow, Map3DWindow}) {
    // ExpectOneMessage wants exactly one box, so the box of the previous mode has to go first.
    host.Clear();
    program->WindowMode = mode;
    Command(GetParam());
    ExpectOneMessage("You must be in the palette window to use this function.", "Unable to use browser");
    EXPECT_EQ(host.Count(Kind::RunModal), 0);
    EXPECT_EQ(program->WindowMode, mode);
  }
}

TEST_P(BrowserCommand, InThePaletteWindowNoRefusal) {
  program->loaded.bits = PaletteLoaded | LookupLoaded;
  program->WindowMode = PaletteWindow;
  // No dialog script is queued: the dialog is opened and closed without any input.
  Command(GetParam());
  // The command's dialog opens; Replace Lookup then reports its source ("Lookup 0").
  EXPECT_EQ(host.Count(Kind::RunModal), 1);
  // Checks the texts rather than the number of boxes, since Replace Lookup shows a box of its own
  // that is not a refusal.
  for (const std::string& text : host.MessageTexts()) EXPECT_NE(text, NotInPaletteWindowText);
  EXPECT_EQ(host.Count(Kind::MessageBox), GetParam() == CmdReplaceLookup ? 1 : 0);
  EXPECT_EQ(program->WindowMode, PaletteWindow);
}

INSTANTIATE_TEST_SUITE_P(All, BrowserCommand,
                         ::testing::Values(CmdBrowseBasePalettes, CmdBrowseLookupTables, CmdEditRgbValues,
                                           CmdReplacePalette, CmdReplaceLookup));

// Each dialog command opens its template, owned by the main window, and
// shows no message of its own while the dialog is only opened and closed.
TEST_F(MainWindowTest, DialogCommandsOpenTheirTemplatesOwnedByTheMainWindow) {
  struct Case {
    int command;
    int templateId;
    const char* title;
  };
  // Ids and titles are written out here instead of being read from the templates, so changing
  // either in a template fails this test. Titles are compared letter for letter.
  const Case cases[] = {
      {CmdWallSectorEditor, 1, "Wall and sector editor"},
      {CmdSpriteEditor, 2, "Sprte editor"},
      {CmdOptimisationProcessor, 3, "Optimisation processor"},
      {CmdExternalFileManager, 4, "External file manager"},
      {CmdGroupFileManager, 5, "Group file manager"},
      {CmdCreatePatch, 6, "Create patch file"},
      {CmdOptimiseCon, 7, "Optimise con file"},
  };
  // The map bit and the map window are set for all of these commands; whether one of them would be
  // refused without a map is not tested here.
  program->loaded.bits = MapLoaded;
  program->WindowMode = MapWindow;
  for (const Case& c : cases) {
    host.Clear();
    EXPECT_EQ(Command(c.command), 0);
    const std::vector<HostCall> modal = host.CallsOf(Kind::RunModal);
    // Stops before modal[0] is read when no dialog opened; the command id in the output tells
    // which row failed.
    ASSERT_EQ(modal.size(), 1u) << c.command;
    EXPECT_EQ(modal[0].templateId, c.templateId);
    EXPECT_EQ(modal[0].title, c.title);
    EXPECT_EQ(modal[0].owner, MainWindowId);
    EXPECT_EQ(host.Count(Kind::MessageBox), 0) << c.command;
    EXPECT_EQ(program->WindowMode, MapWindow);
  }
}

TEST_F(MainWindowTest, EachGroupFileManagerOpeningStartsWithNoGroup) {
  // Only the flag is set, with no group file behind it, which is enough to see that the command
  // clears it when the manager opens.
  program->group.archive.open = true;
  Command(CmdGroupFileManager);
  EXPECT_FALSE(program->group.archive.open);
}

// The optimiser's names are kept in Program.
TEST_F(MainWindowTest, TheOptimisersChosenNameIsKeptInProgram) {
  // This folder does not become the current one, so the file is named by its full path below.
  test::TempDir dir;
  dir.Write("CHOSEN.CON", "x");
  host.fileAnswers = {dir / "CHOSEN.CON"};
  // The script runs while the optimiser dialog is open. Its click on Browse opens the file dialog,
  // which takes the answer queued above. The name is checked after the dialog has closed, so it
  // has to have reached the program and not just the dialog.
  host.dialogScripts.push_back([](Dialog& d) { d.UserClick(ConBrowseInput); });
  Command(CmdOptimiseCon);
  EXPECT_EQ(program->conFiles.ConInputFileName.str(), dir / "CHOSEN.CON");
}

TEST_F(MainWindowTest, CommandsOutsideTheMenuDoNothing) {
  // The result is 0 here just as for known commands, so the proof that nothing happened is the
  // empty call list below.
  for (int id : {0, 11841, 11877, 40000}) EXPECT_EQ(Command(id), 0);
  EXPECT_TRUE(host.calls.empty());
}

// --- New ---

TEST_F(MainWindowTest, NewAsksWithoutOwnerAndResetsOnYes) {
  // Name, selections, mode and loaded bit are all given values that New would not produce, so the
  // checks below can tell what it resets from what it leaves alone.
  MakeSampleMap(program->map.document);
  program->map.document.MapFileName.Assign("old.map");
  program->map.CurrentSector = 2;
  program->map.CurrentWall = 7;
  program->map.CurrentSprite = 3;
  program->loaded.Set(MapLoaded);
  program->WindowMode = Map3DWindow;
  // Remembered because New empties the counts but keeps the start position in the header.
  const std::int32_t posx = program->map.document.header.posx;
  host.messageAnswers = {MbAnswer::Yes};
  Command(CmdNew);

  std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure that you wish to create a new map?");
  EXPECT_EQ(boxes[0].title, "New Map");
  EXPECT_EQ(boxes[0].buttons, MbButtons::YesNo);
  // New is the one question here without an owner; the other boxes checked in these tests belong
  // to the main window.
  EXPECT_EQ(boxes[0].owner, NoOwner);

  const MapDocument& map = program->map.document;
  EXPECT_EQ(map.numsectors, 0);
  EXPECT_EQ(map.numwalls, 0);
  EXPECT_EQ(map.numsprites, 0);
  EXPECT_EQ(program->map.CurrentSector, 0);
  EXPECT_EQ(program->map.CurrentWall, 0);
  // New resets the sector and wall selections but not the sprite one. It stays at 3 while the map
  // has no sprites, so after New CurrentSprite cannot be used as an index without checking it
  // against numsprites.
  EXPECT_EQ(program->map.CurrentSprite, 3);
  EXPECT_EQ(map.MapFileName.str(), "untitled.map");
  EXPECT_EQ(map.header.posx, posx);
  // New does not switch windows: an empty map stays on show in the 3D window.
  EXPECT_EQ(program->WindowMode, Map3DWindow);
  EXPECT_TRUE(program->loaded.Has(MapLoaded));
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 1);
}

TEST_F(MainWindowTest, NewAnsweredNoChangesNothing) {
  MakeSampleMap(program->map.document);
  const std::int32_t sectors = program->map.document.numsectors;
  program->map.document.MapFileName.Assign("old.map");
  program->map.CurrentSector = 2;
  host.messageAnswers = {MbAnswer::No};
  Command(CmdNew);
  EXPECT_EQ(program->map.document.numsectors, sectors);
  EXPECT_EQ(program->map.CurrentSector, 2);
  EXPECT_EQ(program->map.document.MapFileName.str(), "old.map");
  // A refused New asks for no redraw, unlike a refused window switch, which does.
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 0);
}

TEST_F(MainWindowTest, NewThenSaveWritesUntitledInTheCurrentFolder) {
  // The argument true makes this the current folder. New gives the map a name without a folder, so
  // Save would otherwise write into whatever folder the tests were started from.
  test::TempDir dir(true);
  host.messageAnswers = {MbAnswer::Yes};
  Command(CmdNew);
  Command(CmdSave);
  ASSERT_TRUE(dir.Exists("untitled.map"));
  MapDocument back;
  // A count other than 0, so that the 0 below must have come from the file and not from a fresh
  // document.
  back.numsectors = 5;
  ASSERT_TRUE(ReadMapFile(dir / "untitled.map", back));
  EXPECT_EQ(back.numsectors, 0);
  EXPECT_EQ(host.Count(Kind::MessageBox), 1);  // only the question
}

// --- Open ---

TEST_F(MainWindowTest, OpenUsesTheMapDialogSettings) {
  program->map.document.MapFileName.Assign("e1l1.map");
  Command(CmdOpen);  // cancelled
  std::vector<HostCall> opens = host.CallsOf(Kind::OpenFile);
  ASSERT_EQ(opens.size(), 1u);
  // Refers into the local copy of the calls, so it stays valid only as long as opens does.
  const FileDialogOptions& o = opens[0].fileOptions;
  EXPECT_EQ(o.owner, MainWindowId);
  ASSERT_EQ(o.filters.size(), 2u);
  EXPECT_EQ(o.filters[0].description, "Maps");
  EXPECT_EQ(o.filters[0].pattern, "*.MAP");
  EXPECT_EQ(o.filters[1].description, "All");
  EXPECT_EQ(o.filters[1].pattern, "*.*");
  EXPECT_EQ(o.filterIndex, 1);
  EXPECT_EQ(o.defaultExtension, "MAP");
  EXPECT_TRUE(o.hideReadOnly);
  EXPECT_TRUE(o.pathMustExist);
  EXPECT_TRUE(o.fileMustExist);
  EXPECT_TRUE(o.noReadOnlyReturn);
  EXPECT_FALSE(o.noChangeDir);
  EXPECT_EQ(opens[0].text, "e1l1.map");  // opens on the current name
  // Cancelled: nothing else happens.
  EXPECT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(program->map.document.MapFileName.str(), "e1l1.map");
}

TEST_F(MainWindowTest, OpenLoadsAndSelectsSectorZeroAndItsFirstWall) {
  test::TempDir dir(true);
  // The file is made by the real writer, so this test also depends on WriteMapFile and ReadMapFile
  // agreeing on the format.
  MapDocument sample;
  MakeSampleMap(sample);
  sample.sectors[0].wallptr = 2;  // a valid wall, not the first
  ASSERT_TRUE(WriteMapFile(sample, dir / "level.map"));
  // Selections left from an earlier map. Both have to change: sector to 0, and wall to the wallptr
  // of sector 0, which is 2 here, not to wall 0.
  program->map.CurrentSector = 3;
  program->map.CurrentWall = 9;
  program->WindowMode = Map3DWindow;
  program->loaded.Set(MapLoaded);
  host.fileAnswers = {dir / "level.map"};
  Command(CmdOpen);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  EXPECT_EQ(program->map.document.numsectors, sample.numsectors);
  EXPECT_EQ(program->map.document.numwalls, sample.numwalls);
  EXPECT_EQ(program->map.CurrentSector, 0);
  EXPECT_EQ(program->map.CurrentWall, 2);
  EXPECT_EQ(program->WindowMode, Map3DWindow);
}

TEST_F(MainWindowTest, OpenKeepsTheCurrentWallWithinTheWalls) {
  test::TempDir dir(true);
  MapDocument sample;
  MakeSampleMap(sample);
  // Five past the number of walls. The reader still accepts such a file, so Open has to check the
  // wall index before selecting it and falls back to 0.
  sample.sectors[0].wallptr = static_cast<std::int16_t>(sample.numwalls + 5);
  ASSERT_TRUE(WriteMapFile(sample, dir / "broken.map"));
  program->map.CurrentWall = 4;
  host.fileAnswers = {dir / "broken.map"};
  Command(CmdOpen);
  ASSERT_TRUE(program->loaded.Has(MapLoaded));
  EXPECT_EQ(program->map.CurrentWall, 0);

  // A map without sectors: sector 0 is no record of the map.
  sample.numsectors = 0;
  sample.numwalls = 0;
  sample.numsprites = 0;
  ASSERT_TRUE(WriteMapFile(sample, dir / "empty.map"));
  program->map.document.sectors[0].wallptr = 1;  // left over in the table
  // The first Open left 0 here. Without a new value the last check would pass even if Open did not
  // touch the selection.
  program->map.CurrentWall = 4;
  host.fileAnswers = {dir / "empty.map"};
  Command(CmdOpen);
  EXPECT_EQ(program->map.document.numsectors, 0);
  EXPECT_EQ(program->map.CurrentWall, 0);
}

TEST_F(MainWindowTest, OpenFailureShowsTheReadersMessageThenCannotOpen) {
  test::TempDir dir(true);
  // The length is given because the data contains zero bytes; built from the literal alone, the
  // string would end after its first byte.
  dir.Write("short.map", std::string("\x07\x00\x00\x00\x01\x02", 6));
  MapDocument scratch;
  // The expected text comes from the reader itself, so the test follows a change of its wording.
  // It reads into a separate document and leaves the program's own untouched.
  Result<void> expected = ReadMapFile(dir / "short.map", scratch);
  ASSERT_FALSE(expected);

  MakeSampleMap(program->map.document);
  const std::int32_t sectors = program->map.document.numsectors;
  program->map.CurrentSector = 2;
  program->map.CurrentWall = 5;
  host.fileAnswers = {dir / "short.map"};
  Command(CmdOpen);
  std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
  // The order matters: first the reader's reason, then the general message from the command.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, expected.error().message);
  EXPECT_EQ(boxes[0].title, "File Error While Loading");
  EXPECT_EQ(boxes[1].text, "Cannot open map!");
  EXPECT_EQ(boxes[1].title, "Error While Loading");
  EXPECT_EQ(boxes[1].owner, MainWindowId);
  EXPECT_EQ(boxes[1].icon, MbIcon::None);
  // A failed Open leaves the old map and both selections as they were, so the user can go on
  // working with it.
  EXPECT_EQ(program->map.document.numsectors, sectors);
  EXPECT_EQ(program->map.CurrentSector, 2);
  EXPECT_EQ(program->map.CurrentWall, 5);
  // The bit was not set before the command, so this shows that a failed Open does not set it, not
  // that it would clear one already set.
  EXPECT_FALSE(program->loaded.Has(MapLoaded));
}

// --- Save and Save As ---

TEST_F(MainWindowTest, SaveAsCancelledSaysCannotSaveAndWritesNothing) {
  test::TempDir dir(true);
  MakeSampleMap(program->map.document);
  // The document already has a name to save under. Cancelling must not fall back to it, which the
  // last check of this test proves.
  program->map.document.MapFileName.Assign(dir / "kept.map");
  Command(CmdSaveAs);
  std::vector<HostCall> saves = host.CallsOf(Kind::SaveFile);
  ASSERT_EQ(saves.size(), 1u);
  const FileDialogOptions& o = saves[0].fileOptions;
  EXPECT_EQ(o.owner, MainWindowId);
  ASSERT_EQ(o.filters.size(), 2u);
  EXPECT_EQ(o.filters[0].pattern, "*.MAP");
  EXPECT_EQ(o.filters[1].pattern, "*.*");
  EXPECT_EQ(o.defaultExtension, "MAP");
  EXPECT_TRUE(o.hideReadOnly);
  EXPECT_TRUE(o.pathMustExist);
  // The one option checked here that differs from Open: a new name has to be allowed.
  EXPECT_FALSE(o.fileMustExist);
  EXPECT_TRUE(o.noReadOnlyReturn);
  // Cancelling Save As is reported as a failure, whereas cancelling Open stays silent.
  ExpectOneMessage("Cannot save map!", "Error While Saving");
  EXPECT_FALSE(dir.Exists("kept.map"));
}

TEST_F(MainWindowTest, SaveAsWritesTheChosenNameWithTheDefaultExtension) {
  test::TempDir dir(true);
  MakeSampleMap(program->map.document);
  // Has no extension, so the default one is added: "chosen" becomes "chosen.MAP", in capitals,
  // which matters on file systems that tell case apart.
  host.fileAnswers = {dir / "chosen"};
  Command(CmdSaveAs);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  ASSERT_TRUE(dir.Exists("chosen.MAP"));
  MapDocument back;
  ASSERT_TRUE(ReadMapFile(dir / "chosen.MAP", back));
  EXPECT_EQ(back.numsectors, program->map.document.numsectors);
  // The document takes the completed name, extension included, so a later Save goes to the file
  // just written.
  EXPECT_EQ(program->map.document.MapFileName.str(), dir / "chosen.MAP");
}

TEST_F(MainWindowTest, SaveReportsTheWritersMessage) {
  test::TempDir dir(true);
  // A missing folder makes the write fail without depending on file permissions, which may not
  // hold for every user running the tests.
  program->map.document.MapFileName.Assign(dir / "no-such-folder/x.map");
  Command(CmdSave);
  std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
  // Just the writer's message: Save adds no general second one, as a failed Open does. The text
  // belongs to the writer, so only the title is checked.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "File Error While Saving");
  EXPECT_EQ(host.Count(Kind::SaveFile), 0);  // no dialog
}

// --- Help, About, Exit, Close ---

TEST_F(MainWindowTest, HelpTopicsOpensTheContents) {
  Command(CmdHelpTopics);
  std::vector<HostCall> help = host.CallsOf(Kind::WinHelp);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].text, "tamsorix.hlp");
  EXPECT_EQ(help[0].helpCommand, HelpCommand::Contents);
  EXPECT_EQ(help[0].owner, MainWindowId);
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(MainWindowTest, AboutRunsTemplateEightOwnedByTheMainWindow) {
  // The expectation inside the script runs only if the dialog opens; the count of RunModal calls
  // below catches the case where it does not.
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(AboutSiteText), "This is the site address at the time of release of this version.");
    d.UserClick(IdOk);
  });
  Command(CmdAbout);
  std::vector<HostCall> modal = host.CallsOf(Kind::RunModal);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].templateId, 8);
  EXPECT_EQ(modal[0].title, "About");
  EXPECT_EQ(modal[0].owner, MainWindowId);
  // The value of IdOk: the dialog ends with the id of the button that closed it.
  EXPECT_EQ(modal[0].dialogResult, 1);

  // Escape ends it with Cancel.
  Command(CmdAbout);
  // The host was not cleared, so the list holds both runs and the second one is the last.
  EXPECT_EQ(host.CallsOf(Kind::RunModal).back().dialogResult, 2);
}

TEST(AboutDialog, EndsOnlyOnOkOrCancelAndReportsEveryMessageUnhandled) {
  struct ProcCase {
    DialogMessage message;
    bool ends;
    // Compared only for the rows that end the dialog; the 0 in the others is a filler.
    std::intptr_t result;
  };
  // Only commands with the ids of OK and Cancel end the dialog. The Close message itself does not,
  // and neither do the Help and context menu messages, even though they carry the id IdOk.
  const ProcCase cases[] = {
      {{DialogMessageKind::InitDialog, 0, 0}, false, 0},
      {{DialogMessageKind::Command, IdOk, BnClicked}, true, IdOk},
      {{DialogMessageKind::Command, IdCancel, BnClicked}, true, IdCancel},
      {{DialogMessageKind::Command, AboutFirstAddress, 0}, false, 0},
      {{DialogMessageKind::Command, AboutProductText, 0}, false, 0},
      {{DialogMessageKind::Close, 0, 0}, false, 0},
      {{DialogMessageKind::Help, IdOk, 0}, false, 0},
      {{DialogMessageKind::ContextMenu, IdOk, 0}, false, 0},
  };
  for (const ProcCase& c : cases) {
    // A new host and dialog for each row, since a dialog that has ended would make the following
    // rows look ended too.
    ScriptedHost host;
    Dialog dialog(AboutDialogTemplate(), AboutDialogProc, host, 2, MainWindowId);
    // The procedure is called directly, without running the dialog. It returns false even for the
    // two commands that end it, so the caller cannot take the result as a sign that the dialog is
    // closing.
    EXPECT_FALSE(AboutDialogProc(dialog, c.message)) << static_cast<int>(c.message.kind) << " " << c.message.id;
    EXPECT_EQ(dialog.HasEnded(), c.ends) << static_cast<int>(c.message.kind) << " " << c.message.id;
    if (c.ends) {
      EXPECT_EQ(dialog.EndResult(), c.result);
    }
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(MainWindowTest, ExitAndCloseQuitWithCodeZero) {
  for (WindowMessageKind kind : {WindowMessageKind::Command, WindowMessageKind::Close}) {
    host.Clear();
    WindowMessage m;
    m.kind = kind;
    // Set for both kinds so that one body serves the loop; a Close message quits without needing
    // it.
    m.command = CmdExit;
    EXPECT_EQ(MainWindowProc(*program, host, gl, m), 0);
    std::vector<HostCall> quits = host.CallsOf(Kind::PostQuit);
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].code, 0);
  }
}

// --- Paint and size ---

TEST_F(MainWindowTest, PaintDrawsOneFrameOfTheCurrentView) {
  program->WindowMode = TestWindow;
  Send(WindowMessageKind::Paint);
  // One swap stands for one complete frame.
  EXPECT_EQ(gl.Count(GlCall::Op::SwapBuffers), 1);
  EXPECT_EQ(gl.Count(GlCall::Op::CallList), 2);
  gl.Reset();
  program->WindowMode = 9;  // no view
  Send(WindowMessageKind::Paint);
  // An unknown mode makes no GL call at all, not even a buffer swap, so the previous picture is
  // not replaced.
  EXPECT_TRUE(gl.calls.empty());
}

TEST_F(MainWindowTest, SizeSetsTheViewAndRequestsARedraw) {
  WindowMessage m;
  m.kind = WindowMessageKind::Size;
  m.width = 800;
  m.height = 400;
  EXPECT_EQ(MainWindowProc(*program, host, gl, m), 0);
  EXPECT_EQ(program->views.ViewWidth, 800);
  EXPECT_EQ(program->views.ViewHeight, 400);
  EXPECT_EQ(host.Count(Kind::RequestRedraw), 1);
  // Without this flag the loop would pass when no projection was set at all.
  bool perspective = false;
  for (const GlCall& c : gl.calls)
    if (c.op == GlCall::Op::Perspective) {
      perspective = true;
      // The second argument of the perspective call is width over height: 800 / 400 = 2.
      EXPECT_DOUBLE_EQ(c.b, 2.0);
    }
  EXPECT_TRUE(perspective);
}

}  // namespace
}  // namespace tamsorix
