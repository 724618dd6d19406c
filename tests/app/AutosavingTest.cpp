// Autosave on the timer: what is written and when, what a failure says, the
// offer at start and at Open (both answers), and a run killed with SIGKILL
// whose changes the next start offers back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/Autosaving.h"
#include "app/Documents.h"
#include "app/ProgramSettings.h"
#include "platform/Autosave.h"
#include "platform/Backups.h"
#include "tests/app/DocumentFixture.h"
#include "testsupport/ChildProcess.h"

namespace tamsorix {
namespace {

using test::DocumentFixture;
using Kind = HostCall::Kind;

std::string AutosaveOf(const std::string& file) { return AutosavePathFor(file).value(); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The file is older than anything written now (as a file saved before the
// run's changes).
void MakeOld(const std::string& path) {
  utimbuf times{1000000000, 1000000000};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(AutosaveSetting, SetsThePeriodAndABadValueIsSaidAndLeftAtTheDefault) {
  struct Case {
    const char* value;
    int seconds;
    bool problem;
  };
  for (Case c : {Case{"5", 5, false}, Case{"0", 0, false}, Case{"86400", 86400, false}, Case{"-5", 60, true},
                 Case{"ten", 60, true}, Case{"", 60, true}, Case{"86401", 60, true}, Case{"12s", 60, true}}) {
    auto program = MakeProgram();
    program->autosave.seconds = 17;
    const std::vector<std::string> problems = ApplySettings(*program, {{"autosave-seconds", c.value, 3}});
    EXPECT_EQ(program->autosave.seconds, c.seconds) << c.value;
    ASSERT_EQ(problems.size(), c.problem ? 1u : 0u) << c.value;
    if (c.problem) {
      EXPECT_EQ(problems[0], std::string("line 3: autosave-seconds must be a whole number of seconds from 0 (never) to "
                                         "86400, not \"") +
                                 c.value + "\"; autosaving every 60 seconds");
    }
    ScriptedHost host;
    StartAutosaveTimer(*program, host);
    EXPECT_EQ(host.timerMilliseconds, c.seconds * 1000) << c.value;
  }
}

TEST_F(DocumentFixture, TheTimerRunsAtTheDefaultPeriod) { EXPECT_EQ(host.timerMilliseconds, 60000); }

// Each changed document's bytes, as Save writes them, go to its autosave;
// an unchanged one has none; a Save removes it; undoing back to the file
// removes it at the next tick.
TEST_F(DocumentFixture, ATickWritesWhatSaveWouldWriteForEachChangedDocument) {
  Send(WindowMessageKind::Timer);
  for (const char* file : {"e1l1.map", "palette.dat", "lookup.dat"}) EXPECT_FALSE(Exists(AutosaveOf(file))) << file;
  EditMap();
  EditColours(4);  // the lookup file's
  Send(WindowMessageKind::Timer);
  EXPECT_EQ(test::ReadFileBytes(AutosaveOf("e1l1.map")), Bytes(*DocumentBytes(*program, Document::Map)));
  EXPECT_EQ(test::ReadFileBytes(AutosaveOf("lookup.dat")), Bytes(*DocumentBytes(*program, Document::Lookup)));
  EXPECT_FALSE(Exists(AutosaveOf("palette.dat")));
  EXPECT_NE(dir.Read("e1l1.map"), test::ReadFileBytes(AutosaveOf("e1l1.map"))) << "the file itself is untouched";
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);

  Command(CmdSave);
  EXPECT_FALSE(Exists(AutosaveOf("e1l1.map")));
  program->WindowMode = PaletteWindow;
  Command(CmdUndo);
  Send(WindowMessageKind::Timer);
  EXPECT_FALSE(Exists(AutosaveOf("lookup.dat"))) << "back to what the file holds";
}

// An answered Exit removes the autosaves.
TEST_F(DocumentFixture, AnAnsweredExitRemovesTheAutosaves) {
  EditMap();
  EditColours(0);
  Send(WindowMessageKind::Timer);
  ASSERT_TRUE(Exists(AutosaveOf("e1l1.map")));
  ASSERT_TRUE(Exists(AutosaveOf("palette.dat")));
  host.messageAnswers = {MbAnswer::Cancel};
  Command(CmdExit);
  EXPECT_TRUE(Exists(AutosaveOf("e1l1.map"))) << "Cancel keeps everything";
  host.messageAnswers = {MbAnswer::No, MbAnswer::No};
  Command(CmdExit);
  EXPECT_EQ(host.Count(Kind::PostQuit), 1);
  EXPECT_FALSE(Exists(AutosaveOf("e1l1.map")));
  EXPECT_FALSE(Exists(AutosaveOf("palette.dat")));
}

// A write that fails is said once; the work goes on, and once writes work
// again a later failure is said again.
TEST_F(DocumentFixture, AnAutosaveThatCannotBeWrittenIsSaidOnce) {
  EditMap();
  test::TempDir blocked;
  blocked.Write("file", "not a folder");
  {
    test::ScopedEnvironment unwritable("XDG_STATE_HOME", blocked / "file");
    Send(WindowMessageKind::Timer);
    Send(WindowMessageKind::Timer);
    const std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Autosave");
    EXPECT_EQ(boxes[0].text.rfind("The unsaved changes of e1l1.map could not be autosaved.\n\n", 0), 0u)
        << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, MbIcon::Exclamation);
  }
  EditMap(55);  // the work goes on
  EXPECT_EQ(program->map.document.sectors[0].floorz, 55);
  Send(WindowMessageKind::Timer);
  EXPECT_TRUE(Exists(AutosaveOf("e1l1.map")));
  EXPECT_EQ(host.Count(Kind::MessageBox), 1);
  test::ScopedEnvironment unwritable("XDG_STATE_HOME", blocked / "file");
  Send(WindowMessageKind::Timer);
  EXPECT_EQ(host.Count(Kind::MessageBox), 2);
}

// The offer when a map or colour file opens and its autosave is newer.
struct OfferCase {
  const char* name;
  MbAnswer answer;
};

class AutosaveOffer : public DocumentFixture, public ::testing::WithParamInterface<OfferCase> {
 public:
  void SetUp() override { WriteFiles(); }
};

TEST_P(AutosaveOffer, AtStartAndAtOpenOfBothKinds) {
  const bool restore = GetParam().answer == MbAnswer::Yes;
  // What the autosaves hold: the map with another floor, the palette file
  // with another first colour.
  auto edited = std::make_unique<MapDocument>();
  ASSERT_TRUE(DecodeMap(reinterpret_cast<const std::uint8_t*>(dir.Read("e1l1.map").data()), dir.Read("e1l1.map").size(),
                        *edited));
  edited->sectors[1].floorz = 2468;
  const std::string mapAutosave = Bytes(*EncodeMap(*edited));
  std::string paletteAutosave = dir.Read("palette.dat");
  paletteAutosave[0] = 63;
  const std::string mapFile = dir.Read("e1l1.map"), paletteFile = dir.Read("palette.dat");
  MakeOld(dir / "e1l1.map");
  MakeOld(dir / "palette.dat");
  ASSERT_TRUE(WriteAutosave("e1l1.map", mapAutosave.data(), mapAutosave.size()));
  ASSERT_TRUE(WriteAutosave("palette.dat", paletteAutosave.data(), paletteAutosave.size()));

  host.messageAnswers = {GetParam().answer};
  StartUp(*program, host, 1);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0].rfind("e1l1.map has changes from ", 0), 0u) << host.MessageTexts()[0];
  EXPECT_EQ(host.CallsOf(Kind::MessageBox)[0].buttons, MbButtons::YesNo);
  EXPECT_TRUE(program->loaded.Has(MapLoaded));
  host.Clear();
  host.messageAnswers = {GetParam().answer};
  Command(CmdOpenDefault);
  ASSERT_EQ(host.MessageTexts().size(), 1u) << "the lookup file has no autosave";
  EXPECT_EQ(host.MessageTexts()[0].rfind("palette.dat has changes from ", 0), 0u) << host.MessageTexts()[0];

  EXPECT_EQ(program->map.document.sectors[1].floorz == 2468, restore);
  EXPECT_EQ(program->palette.BasePalettes[0][0].red == 63, restore);
  EXPECT_EQ(DocumentChanged(*program, Document::Map), restore);
  EXPECT_EQ(DocumentChanged(*program, Document::Palette), restore);
  EXPECT_FALSE(DocumentChanged(*program, Document::Lookup));
  EXPECT_EQ(UndoText(), "&Undo") << "a restored document begins a new history";
  // The files on disk are untouched either way.
  EXPECT_EQ(dir.Read("e1l1.map"), mapFile);
  EXPECT_EQ(dir.Read("palette.dat"), paletteFile);
  // Restored, the autosave stays until a Save or Exit; not restored, it is
  // the newest backup of its file.
  EXPECT_EQ(Exists(AutosaveOf("e1l1.map")), restore);
  std::vector<std::string> kept;
  for (const BackedUpFile& f : ListBackups())
    if (!f.versions.empty()) kept.push_back(test::ReadFileBytes(f.versions.back().file));
  if (restore) {
    EXPECT_TRUE(kept.empty());
  } else {
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_NE(std::find(kept.begin(), kept.end(), mapAutosave), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), paletteAutosave), kept.end());
  }
  // Offered once: opening again asks nothing more (restored: it is no
  // longer newer once saved; not restored: it is gone).
  if (restore) Command(CmdSave);
  host.Clear();
  host.fileAnswers = {dir / "e1l1.map"};
  Command(CmdOpen);
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AutosaveOffer,
                         ::testing::Values(OfferCase{"Yes", MbAnswer::Yes}, OfferCase{"No", MbAnswer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question itself: the file, the time of the autosave, Yes and No.
TEST_F(DocumentFixture, TheOfferNamesTheFileAndTheTime) {
  EditMap();
  Send(WindowMessageKind::Timer);
  MakeOld(dir / "e1l1.map");
  const std::optional<FoundAutosave> found = FindNewerAutosave("e1l1.map");
  ASSERT_TRUE(found);
  host.Clear();
  host.messageAnswers = {MbAnswer::No, MbAnswer::Yes};  // do not save; restore
  host.fileAnswers = {dir / "e1l1.map"};
  Command(CmdOpen);
  const std::vector<HostCall> boxes = host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u) << "the No to saving dropped the autosave with the changes";
  EXPECT_EQ(boxes[0].text, "Save changes to e1l1.map?");

  EditMap(31);
  EXPECT_TRUE(DocumentChanged(*program, Document::Map));
  Send(WindowMessageKind::Timer);
  EXPECT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_TRUE(Exists(AutosaveOf("e1l1.map")));
  MakeOld(dir / "e1l1.map");
  const std::string time = AutosaveTimeText(FindNewerAutosave("e1l1.map")->written);
  // The map is taken as saved elsewhere: the question at Open is the offer's.
  program->map.history.MarkSaved(MapRegions(program->map.document));
  host.Clear();
  host.messageAnswers = {MbAnswer::Yes};
  host.fileAnswers = {dir / "e1l1.map"};
  Command(CmdOpen);
  const std::vector<HostCall> offer = host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(offer.size(), 1u);
  EXPECT_EQ(offer[0].text, dir / "e1l1.map" + " has changes from " + time + " that were not saved. Restore them?");
  EXPECT_EQ(offer[0].buttons, MbButtons::YesNo);
  EXPECT_EQ(program->map.document.sectors[0].floorz, 31);
  EXPECT_TRUE(DocumentChanged(*program, Document::Map));
}

// A tick while a question waits does nothing: at Open the map's name is
// already the new file's while the old map is still loaded, and its
// autosave must stay the one offered.
TEST_F(DocumentFixture, ATickDuringTheOfferLeavesTheOfferedAutosave) {
  EditMap();
  dir.Write("other.map", test::FixtureMapBytes());
  MakeOld(dir / "other.map");
  const std::string offered = "the other map's unsaved changes";
  ASSERT_TRUE(WriteAutosave("other.map", offered.data(), offered.size()));
  host.Clear();
  host.messageAnswers = {MbAnswer::No, MbAnswer::No};  // do not save e1l1.map; do not restore
  host.fileAnswers = {dir / "other.map"};
  int ticks = 0;
  host.whileMessageBox = [&](std::string_view) {
    Send(WindowMessageKind::Timer);
    ++ticks;
  };
  Command(CmdOpen);
  host.whileMessageBox = nullptr;
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(host.MessageTexts().size(), 2u);
  EXPECT_NE(host.MessageTexts()[1].find("other.map has changes from"), std::string::npos);
  std::vector<std::string> kept;
  for (const BackedUpFile& f : ListBackups())
    for (const BackupVersion& v : f.versions) kept.push_back(test::ReadFileBytes(v.file));
  EXPECT_EQ(kept, std::vector<std::string>{offered});
  EXPECT_FALSE(Exists(AutosaveOf("e1l1.map")));
}

// A run whose changes were autosaved is killed with SIGKILL; the next start
// offers them: Yes brings them back, No keeps them among the map's backups.
class KilledRun : public DocumentFixture, public ::testing::WithParamInterface<OfferCase> {
 public:
  void SetUp() override { WriteFiles(); }
};

TEST_P(KilledRun, TheNextStartOffersItsChanges) {
  const std::string original = dir.Read("e1l1.map");
  MakeOld(dir / "e1l1.map");
  std::string autosaved;
  const test::ChildResult child = test::RunInChild([&] {
    Start();
    EditMap(1357);
    Send(WindowMessageKind::Timer);
    ::raise(SIGKILL);
    return 0;
  });
  EXPECT_FALSE(child.exited);
  EXPECT_EQ(child.code, SIGKILL);
  ASSERT_TRUE(Exists(AutosaveOf("e1l1.map")));
  EXPECT_EQ(dir.Read("e1l1.map"), original);

  const bool restore = GetParam().answer == MbAnswer::Yes;
  host.messageAnswers = {GetParam().answer};
  StartUp(*program, host, 1);
  const std::vector<std::string> texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("e1l1.map has changes from "), std::string::npos) << texts[0];
  EXPECT_EQ(program->map.document.sectors[0].floorz == 1357, restore);
  EXPECT_EQ(DocumentChanged(*program, Document::Map), restore);
  EXPECT_EQ(dir.Read("e1l1.map"), original);
  EXPECT_EQ(Exists(AutosaveOf("e1l1.map")), restore);
  if (!restore) {
    const std::vector<BackedUpFile> backups = ListBackups();
    ASSERT_EQ(backups.size(), 1u);
    auto kept = std::make_unique<MapDocument>();
    const std::string bytes = test::ReadFileBytes(backups[0].versions.back().file);
    ASSERT_TRUE(DecodeMap(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *kept));
    EXPECT_EQ(kept->sectors[0].floorz, 1357);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, KilledRun,
                         ::testing::Values(OfferCase{"Yes", MbAnswer::Yes}, OfferCase{"No", MbAnswer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tamsorix
