// The questions before unsaved changes would be lost: at Exit and the close
// box for each changed file in turn, at New and Open for the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Documents.h"
#include "tests/app/DocumentFixture.h"

namespace tamsorix {
namespace {

using test::DocumentFixture;
using Kind = HostCall::Kind;

// One row: which files are edited beforehand, the answers given to the message boxes in order, and
// what must follow. In each row there are as many answers as questions, since a Cancel ends the
// asking and the files after it get neither.
struct ExitCase {
  const char* name;
  bool map, palette, lookup;  // which files changed
  std::vector<MbAnswer> answers;
  std::vector<std::string> questions;
  bool quits;
  std::vector<const char*> saved;  // the files written with the document's bytes
};

// The questions come in the fixed order map, palette, lookup, and skip unchanged files. In the
// last row all three files are changed, but Yes then Cancel gives only two questions: e1l1.map is
// already written by then and stays written, although the tool doesn't quit.
const ExitCase ExitCases[] = {
    {"NothingChanged", false, false, false, {}, {}, true, {}},
    {"MapYesSavesIt", true, false, false, {MbAnswer::Yes}, {"Save changes to e1l1.map?"}, true, {"e1l1.map"}},
    {"MapNoDropsIt", true, false, false, {MbAnswer::No}, {"Save changes to e1l1.map?"}, true, {}},
    {"MapCancelGoesBack", true, false, false, {MbAnswer::Cancel}, {"Save changes to e1l1.map?"}, false, {}},
    {"EachChangedFileInTurn",
     true,
     true,
     true,
     {MbAnswer::No, MbAnswer::Yes, MbAnswer::No},
     {"Save changes to e1l1.map?", "Save changes to palette.dat?", "Save changes to lookup.dat?"},
     true,
     {"palette.dat"}},
    {"OnlyTheChangedColourFile",
     false,
     false,
     true,
     {MbAnswer::Yes},
     {"Save changes to lookup.dat?"},
     true,
     {"lookup.dat"}},
    {"CancelAtTheSecondAsksNoMore",
     true,
     true,
     true,
     {MbAnswer::Yes, MbAnswer::Cancel},
     {"Save changes to e1l1.map?", "Save changes to palette.dat?"},
     false,
     {"e1l1.map"}},
};

// The bool picks the way out, so that each row is run both by the Exit command and by the close
// box, with the same results expected.
class ExitQuestion : public DocumentFixture, public ::testing::WithParamInterface<std::tuple<ExitCase, bool>> {};

TEST_P(ExitQuestion, AsksForEachChangedFile) {
  const auto& [c, closeBox] = GetParam();
  if (c.map) EditMap();
  // EditColours(0) changes what palette.dat holds, EditColours(3) what lookup.dat holds.
  if (c.palette) EditColours(0);
  if (c.lookup) EditColours(3);
  // Read after the edits and before the command, so that a file which must not be saved can be
  // compared with exactly what was on disk when the questions began.
  const std::string mapBefore = dir.Read("e1l1.map"), paletteBefore = dir.Read("palette.dat"),
                    lookupBefore = dir.Read("lookup.dat");
  // Drops the calls recorded during setup and editing; the counts below are then those of the exit
  // alone.
  host.Clear();
  host.messageAnswers.assign(c.answers.begin(), c.answers.end());
  if (closeBox)
    Send(WindowMessageKind::Close);
  else
    Command(CmdExit);
  const std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
  // The count has to stop the test when it is wrong, because the loop indexes c.questions by the
  // number of boxes.
  ASSERT_EQ(boxes.size(), c.questions.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].text, c.questions[i]);
    EXPECT_EQ(boxes[i].buttons, MbButtons::YesNoCancel);
    EXPECT_EQ(boxes[i].owner, MainWindowId);
  }
  EXPECT_EQ(host.Count(Kind::PostQuit), c.quits ? 1 : 0);
  // Quitting leaves the autosave timer at 0. Going back must leave it running at the default
  // interval, given in seconds and so multiplied by 1000.
  EXPECT_EQ(host.timerMilliseconds, c.quits ? 0 : DefaultAutosaveSeconds * 1000);
  // Checks one file both ways: if the row lists it as saved, the disk must match the document and
  // the document must count as unchanged; otherwise the disk must still hold the bytes read
  // before.
  auto savedAs = [&](const char* file, Document document, const std::string& before) {
    // The names are C strings, so a plain std::find would compare addresses; turning one side into
    // a std::string compares the text.
    const bool expected = std::find_if(c.saved.begin(), c.saved.end(),
                                       [&](const char* s) { return std::string(s) == file; }) != c.saved.end();
    const std::string now = dir.Read(file);
    if (expected) {
      const std::vector<std::uint8_t> bytes = *DocumentBytes(*program, document);
      EXPECT_EQ(now, std::string(bytes.begin(), bytes.end())) << file;
      EXPECT_FALSE(DocumentChanged(*program, document)) << file;
    } else {
      EXPECT_EQ(now, before) << file << " was written";
    }
  };
  savedAs("e1l1.map", Document::Map, mapBefore);
  savedAs("palette.dat", Document::Palette, paletteBefore);
  savedAs("lookup.dat", Document::Lookup, lookupBefore);
}

INSTANTIATE_TEST_SUITE_P(All, ExitQuestion, ::testing::Combine(::testing::ValuesIn(ExitCases), ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the names unique, as each row occurs twice, for
                           // example MapNoDropsIt_Exit and MapNoDropsIt_CloseBox.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_CloseBox" : "_Exit");
                         });

// A save that fails at Exit counts as Cancel: the tool stays, nothing lost.
TEST_F(DocumentFixture, ASaveThatFailsAtExitKeepsTheToolOpen) {
  EditMap();
  // The folder doesn't exist, so the write fails after the answer Yes.
  program->map.document.MapFileName.Assign("no-such-folder/e1l1.map");
  host.Clear();
  host.messageAnswers = {MbAnswer::Yes};
  Command(CmdExit);
  EXPECT_EQ(host.Count(Kind::PostQuit), 0);
  // The question comes first, then a second box after the failed save; the text of the second is
  // left open here.
  ASSERT_EQ(host.MessageTexts().size(), 2u);
  EXPECT_EQ(host.MessageTexts()[0], "Save changes to no-such-folder/e1l1.map?");
  EXPECT_TRUE(DocumentChanged(*program, Document::Map));
}

// New and Open ask about the map's changes before their own questions.
TEST_F(DocumentFixture, NewAndOpenAskAboutTheMapFirst) {
  EditMap();
  host.Clear();
  host.messageAnswers = {MbAnswer::Cancel};
  Command(CmdNew);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Save changes to e1l1.map?"});
  // The fixture's map has two sectors, so 2 shows that New didn't clear it.
  EXPECT_EQ(program->map.document.numsectors, 2);

  host.Clear();
  host.messageAnswers = {MbAnswer::Cancel};
  Command(CmdOpen);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Save changes to e1l1.map?"});
  EXPECT_EQ(host.Count(Kind::OpenFile), 0) << "Cancel goes back before the file dialog";

  host.Clear();
  host.messageAnswers = {MbAnswer::Yes};  // save; the file dialog is cancelled
  Command(CmdOpen);
  EXPECT_EQ(host.Count(Kind::OpenFile), 1);
  // The save is done before the file dialog opens, so cancelling that dialog doesn't take it back.
  EXPECT_FALSE(DocumentChanged(*program, Document::Map));
  const std::vector<std::uint8_t> bytes = *DocumentBytes(*program, Document::Map);
  EXPECT_EQ(dir.Read("e1l1.map"), std::string(bytes.begin(), bytes.end()));

  // The save above left the map unchanged; without another edit New would skip the first question.
  EditMap(99);
  host.Clear();
  host.messageAnswers = {MbAnswer::No, MbAnswer::Yes};
  Command(CmdNew);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Save changes to e1l1.map?", "Are you sure that you wish to create a new map?"}));
  EXPECT_EQ(program->map.document.numsectors, 0);
  EXPECT_FALSE(DocumentChanged(*program, Document::Map)) << "a new map is a new document";
  // With no step to name, the menu text is the bare word: the new map has dropped the undo steps.
  EXPECT_EQ(UndoText(), "&Undo");

  // An unchanged map is not asked about.
  host.Clear();
  Command(CmdNew);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Are you sure that you wish to create a new map?"});
}

// Opening a colour file over unsaved changes of it asks first as well.
TEST_F(DocumentFixture, OpeningAColourFileAsksAboutItsChanges) {
  EditColours(0);
  host.Clear();
  host.messageAnswers = {MbAnswer::Cancel};
  Command(CmdOpenDefault);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Save changes to palette.dat?"});
  EXPECT_TRUE(DocumentChanged(*program, Document::Palette));
  host.Clear();
  host.messageAnswers = {MbAnswer::No};
  Command(CmdOpenDefault);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Save changes to palette.dat?"});
  // No lets the command go on, and reading the file again replaces the edited colours.
  EXPECT_FALSE(DocumentChanged(*program, Document::Palette)) << "loaded again from its file";
}

// A Save inside the editor makes the map unchanged even though the editor's
// step ends only when it closes.
TEST_F(DocumentFixture, ASaveInsideTheEditorCountsWhenItCloses) {
  // The script is queued before the command, as it plays the user while the dialog is open: type a
  // height, save, then close.
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserType(WsFloorZ, "777");
    d.UserClick(WsSave);
    d.UserClick(IdCancel);
  });
  Command(CmdWallSectorEditor);
  // Closing with IdCancel doesn't take back the typed height.
  EXPECT_EQ(program->map.document.sectors[0].floorz, 777);
  EXPECT_FALSE(DocumentChanged(*program, Document::Map));
  // The undo step is there although the save came before it was ended, and recording it must not
  // mark the map as changed again.
  EXPECT_EQ(UndoText(), "&Undo Wall and sector editor");
  host.Clear();
  Command(CmdExit);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
  EXPECT_EQ(host.Count(Kind::PostQuit), 1);
}

}  // namespace
}  // namespace tamsorix
