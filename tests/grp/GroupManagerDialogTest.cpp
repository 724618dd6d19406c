// The group file manager dialog on the scripted host: its guards in their
// order, the file dialogs' filters, the information and method texts, and
// Open, New, Extract, Add and Delete on groups made by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grp/GroupManagerDialog.h"
#include "resources/GroupManagerTemplate.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeGroupBytes;
using test::PatternBytes;
using test::TempDir;

// The expected texts are written out here, so a changed wording in the dialog makes the tests
// fail.
constexpr const char* NoGroup = "You must either open or create a new group file first.";
constexpr const char* NoMethod = "You must select a method to process the file with.";

std::string CurrentFolder() { return std::filesystem::current_path().string(); }

// Every text the status line showed, in order.
struct StatusRecorder : DialogObserver {
  // Not owned. It must be set before the first change is reported, since the callback reads the
  // text through it.
  Dialog* dialog = nullptr;
  std::vector<std::string> texts;
  void ControlChanged(int id) override {
    // The text is read at the moment of each change, so passing states such as "Replacing" are
    // kept although the line ends on "Idle".
    if (id == GrpStatus) texts.push_back(dialog->GetDlgItemText(GrpStatus));
  }
};

// One opening of the dialog, driven by the test.
struct Manager {
  // The 7 is the number by which the file dialogs must name this dialog as their owner. The
  // observer is attached before SendInit, so that texts set during initialization are recorded
  // too.
  explicit Manager(GroupState& g) : group(g), dialog(GroupManagerTemplate(), Proc(), host, 7, MainWindowId) {
    status.dialog = &dialog;
    dialog.SetObserver(&status);
    dialog.SendInit();
  }
  DialogProc Proc() {
    // The procedure keeps a pointer to this object, so a Manager has to stay where it was built
    // for as long as its dialog is used.
    return [this](Dialog& d, const DialogMessage& m) { return GroupManagerProc(d, m, group); };
  }
  std::vector<std::string> Items(int list) const {
    std::vector<std::string> out;
    for (int i = 0; i < dialog.ListGetCount(list); ++i) out.push_back(dialog.ListGetText(list, i));
    return out;
  }
  std::vector<std::string> Messages() const { return host.MessageTexts(); }
  void Open(const std::string& path) {
    // The answer has to be queued before the click, because the click runs the file dialog to its
    // end and takes the answer from the host.
    host.fileAnswers.push_back(path);
    dialog.UserClick(GrpOpen);
  }

  // Members are initialized in this order, not in that of the constructor's list: the dialog is
  // built from the host, so the host must come first. The state belongs to the test and can
  // outlive several openings.
  GroupState& group;
  ScriptedHost host;
  Dialog dialog;
  StatusRecorder status;
};

// Each caller gets a state of its own; a test that opens the dialog twice passes the same one to
// both.
std::unique_ptr<GroupState> Fresh() { return std::make_unique<GroupState>(); }

TEST(GroupManagerDialog, EachOpeningStartsClosedWithNoMethodAndKeepsTheFileNames) {
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}}));
  auto group = Fresh();
  {
    // The scope ends the first opening while the state still holds an open group and a chosen
    // method, which the second opening must then clear.
    Manager m(*group);
    EXPECT_EQ(m.dialog.GetDlgItemText(GrpMethodText), NoMethodText);
    EXPECT_EQ(m.dialog.GetDlgItemText(GrpStatus), "Idle");
    EXPECT_EQ(m.dialog.GetDlgItemText(GrpInformation), EmptyGroupInfoText);
    m.dialog.UserClick(GrpMethod2);
    m.Open(dir / "G.GRP");
    ASSERT_TRUE(group->archive.open);
  }
  Manager again(*group);
  // Initialization alone has closed the group and dropped the method; nothing was clicked yet.
  EXPECT_FALSE(group->archive.open);
  EXPECT_EQ(group->addMethod, AddMethodNone);
  EXPECT_EQ(again.Items(GrpNames), std::vector<std::string>{});
  EXPECT_EQ(again.dialog.GetDlgItemText(GrpMethodText), NoMethodText);
  // With the group closed, both buttons must stop at their guard, giving one message each.
  for (int button : {GrpExtract, GrpDelete}) again.dialog.UserClick(button);
  EXPECT_EQ(again.Messages(), (std::vector<std::string>{NoGroup, NoGroup}));
  // The Open dialog offers the last name again.
  again.host.fileAnswers.push_back(std::nullopt);
  // The queued empty answer cancels the dialog. What matters is the name it was opened with, which
  // the state kept from the first opening.
  again.dialog.UserClick(GrpOpen);
  ASSERT_EQ(again.host.CallsOf(HostCall::Kind::OpenFile).size(), 1u);
  EXPECT_EQ(again.host.CallsOf(HostCall::Kind::OpenFile)[0].text, dir / "G.GRP");
}

TEST(GroupManagerDialog, GuardsComeInTheirOrderAndChangeNothing) {
  struct Case {
    const char* what;
    // Holds the id of the method's button, which is clicked as a user would do it, and not a
    // method value.
    int method;  // 0: none chosen
    bool open;
    int button;
    const char* message;
  };
  const Case cases[] = {
      {"add with neither", 0, false, GrpAdd, NoMethod},  // the method guard comes first
      {"add with no method", 0, true, GrpAdd, NoMethod},
      {"add with no group", GrpMethod1, false, GrpAdd, NoGroup},
      {"extract with no group", GrpMethod1, false, GrpExtract, NoGroup},
      {"delete with no group", GrpMethod2, false, GrpDelete, NoGroup},
  };
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}}));
  for (const Case& c : cases) {
    auto group = Fresh();
    Manager m(*group);
    if (c.method) m.dialog.UserClick(c.method);
    if (c.open) m.Open(dir / "G.GRP");
    // Counted after the setup, since opening the group has already called the host. Exactly one
    // further call proves that the guard showed its message and returned, with no file dialog or
    // question after it.
    const std::size_t before = m.host.calls.size();
    m.dialog.UserClick(c.button);
    ASSERT_EQ(m.host.calls.size(), before + 1) << c.what;
    const HostCall& call = m.host.calls.back();
    EXPECT_EQ(call.kind, HostCall::Kind::MessageBox) << c.what;
    EXPECT_EQ(call.text, c.message) << c.what;
    EXPECT_EQ(call.title, "Error") << c.what;
    // The guard's message box has no owner, unlike the file dialogs, which belong to the dialog.
    EXPECT_EQ(call.owner, NoOwner) << c.what;
    EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({{"A.DAT", "aaa"}})) << c.what;
  }
}

TEST(GroupManagerDialog, MethodButtonsSetTheMethodAndItsText) {
  auto group = Fresh();
  Manager m(*group);
  m.dialog.UserClick(GrpMethod1);
  // The state and the text are checked together, because the text is only for show while Add works
  // from the state.
  EXPECT_EQ(group->addMethod, Method1);
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpMethodText),
            "Method 1 - faster, less permenant space needed.  Volotile if your platform crashes.");
  m.dialog.UserClick(GrpMethod2);
  EXPECT_EQ(group->addMethod, Method2);
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpMethodText),
            "Method 2 - slower, more permenant space needed.  Safer in the event of your platform crashing.");
}

TEST(GroupManagerDialog, FileDialogsOfferTheirFiltersOwnedByTheDialog) {
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({}));
  dir.Write("X.DAT", "x");
  auto group = Fresh();
  Manager m(*group);
  m.dialog.UserClick(GrpMethod1);
  // One answer per click, in order: Open cancelled, New cancelled, Open given G.GRP, Add
  // cancelled. The second Open is needed because a cancelled one leaves no group, and Add would
  // then stop at its guard.
  m.host.fileAnswers = {std::nullopt, std::nullopt, dir / "G.GRP", std::nullopt};
  for (int button : {GrpOpen, GrpNew, GrpOpen, GrpAdd}) m.dialog.UserClick(button);
  const std::vector<HostCall> opens = m.host.CallsOf(HostCall::Kind::OpenFile);
  const std::vector<HostCall> saves = m.host.CallsOf(HostCall::Kind::SaveFile);
  // Open twice and Add once use the open dialog; New alone uses the save dialog.
  ASSERT_EQ(opens.size(), 3u);
  ASSERT_EQ(saves.size(), 1u);
  for (const HostCall* c : {&opens[0], &saves[0]}) {
    const FileDialogOptions& o = c->fileOptions;
    EXPECT_EQ(o.owner, 7);
    ASSERT_EQ(o.filters.size(), 3u);
    EXPECT_EQ(o.filters[0].description, "Group files");
    EXPECT_EQ(o.filters[0].pattern, "*.GRP");
    EXPECT_EQ(o.filters[1].pattern, "*.$$$");
    EXPECT_EQ(o.filters[2].description, "All");
    // The index counts from 1, so 1 is the first row, "Group files"; in the same way, 19 below is
    // the last of Add's 19 rows.
    EXPECT_EQ(o.filterIndex, 1);
    EXPECT_EQ(o.defaultExtension, "GRP");
    EXPECT_TRUE(o.hideReadOnly && o.pathMustExist && o.noReadOnlyReturn);
    // The file dialog may change the current folder. Opening relies on this in a later test, where
    // the folder of the chosen group becomes the current one.
    EXPECT_FALSE(o.noChangeDir);
  }
  // Open needs a file that is there, while New has to accept a name that does not exist yet.
  EXPECT_TRUE(opens[0].fileOptions.fileMustExist);
  EXPECT_FALSE(saves[0].fileOptions.fileMustExist);

  // The third open call is Add's, after the two from Open.
  const FileDialogOptions& add = opens[2].fileOptions;
  EXPECT_EQ(add.owner, 7);
  ASSERT_EQ(add.filters.size(), 19u);
  EXPECT_EQ(add.filterIndex, 19);  // starts on "All"
  EXPECT_EQ(add.filters[0].description, "Animation files");
  EXPECT_EQ(add.filters[4].pattern, "*.BIN;*.DAT;*.TMB");
  EXPECT_EQ(add.filters[7].description, "Executionable files");
  EXPECT_EQ(add.filters[17].description, "et al.");
  EXPECT_EQ(add.filters[18].pattern, "*.*");
  EXPECT_EQ(add.defaultExtension, "");
  EXPECT_TRUE(add.pathMustExist && add.fileMustExist);
  // "et al." is every pattern of the rows before it, in order of extension.
  std::set<std::string> patterns;
  // Rows 0 to 16 stand before "et al." at index 17. Each is split at its semicolons, so
  // "*.BIN;*.DAT;*.TMB" gives three patterns; the set sorts them and drops repeats.
  for (int i = 0; i < 17; ++i) {
    std::stringstream row(add.filters[static_cast<std::size_t>(i)].pattern);
    for (std::string p; std::getline(row, p, ';');) patterns.insert(p);
  }
  std::string joined;
  // Puts the semicolon before each pattern except the first, so the result has none at either end.
  for (const std::string& p : patterns) joined += (joined.empty() ? "" : ";") + p;
  EXPECT_EQ(add.filters[17].pattern, joined);
}

TEST(GroupManagerDialog, OpenAndNewFillTheListsDestinationAndInformation) {
  TempDir dir(true);
  std::filesystem::create_directory(dir / "games");
  dir.Write("games/DUKE.GRP", MakeGroupBytes({{"E1L1.MAP", "map"}, {"GAME.CON", "actor"}}));
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "games/DUKE.GRP");
  EXPECT_EQ(m.Items(GrpNames), (std::vector<std::string>{"E1L1.MAP", "GAME.CON"}));
  EXPECT_EQ(m.Items(GrpSizes), (std::vector<std::string>{"3", "5"}));
  // The size is 16 + 2 * 16 + 8 = 56, where 8 is the data of both entries, 3 + 5.
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpInformation),
            "File name: DUKE.GRP\nFile size: 56\nNumber of entries: 2\nTotal data size: 8");
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpDestination), dir / "games");
  // The destination starts as the group's own folder, and the process has moved there as well.
  EXPECT_EQ(CurrentFolder(), dir / "games");

  // A cancelled Open leaves the lists empty and the group closed.
  m.host.fileAnswers.push_back(std::nullopt);
  // The open group is closed even though no new one is chosen, so cancelling does not bring the
  // old one back.
  m.dialog.UserClick(GrpOpen);
  EXPECT_FALSE(group->archive.open);
  EXPECT_EQ(m.dialog.ListGetCount(GrpNames), 0);
  EXPECT_EQ(m.dialog.ListGetCount(GrpSizes), 0);
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpInformation), EmptyGroupInfoText);

  // New over an existing file replaces it with an empty group, asking nothing.
  m.host.fileAnswers.push_back(dir / "games/duke");
  m.dialog.UserClick(GrpNew);
  EXPECT_EQ(dir.Read("games/DUKE.GRP"), MakeGroupBytes({}));
  EXPECT_TRUE(group->archive.open);
  // An empty group is just the signature and the count, 12 + 4 = 16 bytes.
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpInformation),
            "File name: DUKE.GRP\nFile size: 16\nNumber of entries: 0\nTotal data size: 0");
  EXPECT_EQ(m.host.Count(HostCall::Kind::MessageBox), 0);
}

TEST(GroupManagerDialog, ExtractAsksForAllAndResolvesARelativeDestinationOnce) {
  TempDir dir(true);
  // The 99 bytes beyond a block make this entry take more than one step, so its progress can be
  // seen in the status line.
  const std::string big = PatternBytes(CopyBlockSize + 99, 4);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}, {"BIG.ART", big}, {"C.TXT", "c"}}));
  // The inner folder is a trap: if "out" were resolved a second time from inside "out", the files
  // would land there without any error.
  std::filesystem::create_directories(dir / "out/out");
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "G.GRP");

  // Nothing selected, answer No: nothing extracted, but the destination is
  // already the current folder.
  m.dialog.UserType(GrpDestination, "out");
  // With no selection the dialog asks first; this is the answer it will get.
  m.host.messageAnswers.push_back(MbAnswer::No);
  m.dialog.UserClick(GrpExtract);
  ASSERT_EQ(m.host.CallsOf(HostCall::Kind::MessageBox).size(), 1u);
  const HostCall question = m.host.CallsOf(HostCall::Kind::MessageBox)[0];
  EXPECT_EQ(question.text, "Do you want to extract all of the files?");
  EXPECT_EQ(question.title, "No files have been selected");
  EXPECT_EQ(question.buttons, MbButtons::YesNo);
  EXPECT_EQ(CurrentFolder(), dir / "out");
  EXPECT_FALSE(dir.Exists("out/A.DAT"));

  // Selected entries into a relative destination: taken from the current
  // folder once, not again after it has become the current folder.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // The selection is given out of order and leaves out BIG.ART, which must not be extracted.
  m.dialog.UserSetSelection(GrpNames, {2, 0});
  // Clears the record so that the checks after the click see only the texts of this extraction.
  m.status.texts.clear();
  m.dialog.UserClick(GrpExtract);
  EXPECT_EQ(dir.Read("out/A.DAT"), "aaa");
  EXPECT_EQ(dir.Read("out/C.TXT"), "c");
  EXPECT_FALSE(dir.Exists("out/BIG.ART"));
  // Shows that the destination was resolved once; a second time would have put A.DAT here.
  EXPECT_FALSE(dir.Exists("out/out/A.DAT"));
  EXPECT_EQ(m.status.texts.back(), "Idle");

  // Yes: every name becomes selected and is extracted.
  m.dialog.ListSetSel(GrpNames, false, -1);
  // The trailing backslash has to be taken as a separator and not as part of the folder's name.
  m.dialog.UserType(GrpDestination, dir / "out/out\\");
  m.host.messageAnswers.push_back(MbAnswer::Yes);
  m.status.texts.clear();
  m.dialog.UserClick(GrpExtract);
  // The answer Yes works through the list itself: all three rows are selected, and the selection
  // is then extracted.
  EXPECT_EQ(m.dialog.ListGetSelItems(GrpNames), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(dir.Read("out/out/BIG.ART") == big);
  EXPECT_EQ(dir.Read("out/out/A.DAT"), "aaa");
  // Progress of the large entry, block by block, then "Idle".
  EXPECT_NE(std::find(m.status.texts.begin(), m.status.texts.end(),
                      "BIG.ART  -  " + std::to_string(big.size()) + "/" + std::to_string(big.size())),
            m.status.texts.end());
  EXPECT_EQ(m.status.texts.back(), "Idle");
}

TEST(GroupManagerDialog, ADestinationWithNoRoomForTheSeparatorIsRefused) {
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}}));
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "G.GRP");
  const std::string before = CurrentFolder();
  // The first has no separator and would need a 256th character to get one. The second ends in a
  // separator already but is too long by itself, with 301.
  for (const std::string& destination : {std::string(255, 'd'), std::string(300, 'd') + "/"}) {
    m.dialog.UserType(GrpDestination, destination);
    m.dialog.UserClick(GrpExtract);
    // Stops the test here if there is no message, since back() on an empty vector is undefined.
    ASSERT_FALSE(m.Messages().empty());
    EXPECT_NE(m.Messages().back().find("too long"), std::string::npos) << m.Messages().back();
    // The refusal comes before the change of folder, so a failed attempt leaves the process where
    // it was.
    EXPECT_EQ(CurrentFolder(), before);
  }
  // One refusal per destination. Nothing was selected either, so a question would have added to
  // this count; the length is checked before it.
  EXPECT_EQ(m.host.Count(HostCall::Kind::MessageBox), 2);  // no question was asked
}

TEST(GroupManagerDialog, AddRefusesDuplicatesAndLongNamesThenAddsByEitherMethod) {
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({{"E1L1.MAP", "map"}}));
  // Differs from the stored E1L1.MAP only in case, which already makes it a duplicate.
  dir.Write("e1l1.map", "other");
  // Fifteen characters, while the name field of an entry holds 12.
  dir.Write("longer-name.txt", "long");
  const std::string big = PatternBytes(CopyBlockSize + 7, 5);
  dir.Write("BIG.DAT", big);
  dir.Write("S.TXT", "s");
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "G.GRP");
  m.dialog.UserClick(GrpMethod2);

  // One answer for each of the two clicks below: the duplicate first, then the long name.
  m.host.fileAnswers = {dir / "e1l1.map", dir / "longer-name.txt"};
  m.dialog.UserClick(GrpAdd);
  m.dialog.UserClick(GrpAdd);
  ASSERT_EQ(m.Messages().size(), 2u);
  EXPECT_EQ(m.Messages()[0], "File already exists.");
  EXPECT_NE(m.Messages()[1].find("\"longer-name.txt\" cannot be an entry name"), std::string::npos) << m.Messages()[1];
  // Neither refusal may have touched the file, and the list still shows its single entry.
  EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({{"E1L1.MAP", "map"}}));
  EXPECT_EQ(m.Items(GrpNames), std::vector<std::string>{"E1L1.MAP"});

  m.host.fileAnswers = {dir / "BIG.DAT"};
  m.status.texts.clear();
  m.dialog.UserClick(GrpAdd);
  // This text passes by during an addition with method 2, so it is looked for among all that were
  // recorded, not only in the last one.
  EXPECT_NE(std::find(m.status.texts.begin(), m.status.texts.end(), "Replacing"), m.status.texts.end());
  EXPECT_EQ(m.status.texts.back(), "Idle");
  // Switches method without opening the group again, which shows that an addition leaves the group
  // open and ready for the next.
  m.dialog.UserClick(GrpMethod1);
  m.host.fileAnswers = {dir / "S.TXT"};
  m.dialog.UserClick(GrpAdd);
  // Still the two refusals from before, so both additions went through without a message.
  EXPECT_EQ(m.Messages().size(), 2u);
  // New entries go to the end in the order they were added, whichever method wrote them, and the
  // bytes equal those of a group built in one go.
  EXPECT_TRUE(dir.Read("G.GRP") == MakeGroupBytes({{"E1L1.MAP", "map"}, {"BIG.DAT", big}, {"S.TXT", "s"}}));
  EXPECT_EQ(m.Items(GrpNames), (std::vector<std::string>{"E1L1.MAP", "BIG.DAT", "S.TXT"}));
  EXPECT_EQ(m.Items(GrpSizes), (std::vector<std::string>{"3", std::to_string(big.size()), "1"}));
  // The Add dialog offers the last added file again.
  EXPECT_EQ(m.host.CallsOf(HostCall::Kind::OpenFile).back().text, dir / "BIG.DAT");
}

TEST(GroupManagerDialog, DeleteRemovesTheSelectionAndReopens) {
  TempDir dir(true);
  std::filesystem::create_directory(dir / "g");
  dir.Write("g/G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}, {"B.DAT", "bb"}, {"C.DAT", "c"}}));
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "g/G.GRP");
  // Moves away from the group's folder and then types an unrelated destination, so the deletion
  // must find its file without help from either.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  m.dialog.UserType(GrpDestination, "elsewhere");
  // The two rows lie on both sides of the one that is kept, so B.DAT has to move forward in the
  // directory and in the data.
  m.dialog.UserSetSelection(GrpNames, {0, 2});
  m.dialog.UserClick(GrpDelete);
  EXPECT_EQ(dir.Read("g/G.GRP"), MakeGroupBytes({{"B.DAT", "bb"}}));
  EXPECT_EQ(m.Items(GrpNames), std::vector<std::string>{"B.DAT"});
  EXPECT_EQ(m.Items(GrpSizes), std::vector<std::string>{"2"});
  // 16 + 16 + 2 = 34 bytes: the header, one directory entry and B.DAT.
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpInformation),
            "File name: G.GRP\nFile size: 34\nNumber of entries: 1\nTotal data size: 2");
  // Opening the group again replaces the typed "elsewhere" with the current folder.
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpDestination), CurrentFolder());
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpStatus), "Idle");
  EXPECT_TRUE(m.Messages().empty());
}

// Enter typed in the destination box leaves the dialog open with its group
// and the text as typed; elsewhere Enter still presses Close, button 1.
TEST(GroupManagerDialog, EnterInTheDestinationBoxKeepsTheDialogAndItsGroup) {
  TempDir dir(true);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}}));
  auto group = Fresh();
  Manager m(*group);
  m.Open(dir / "G.GRP");
  ASSERT_TRUE(group->archive.open);
  // Typing leaves the focus in the destination box, so the Enter that follows belongs to that box
  // and not to the default button.
  m.dialog.UserType(GrpDestination, dir / "out");
  m.dialog.PressEnter();
  EXPECT_FALSE(m.dialog.HasEnded());
  EXPECT_TRUE(group->archive.open);
  EXPECT_EQ(m.Items(GrpNames), std::vector<std::string>{"A.DAT"});
  EXPECT_EQ(m.dialog.GetDlgItemText(GrpDestination), dir / "out");
  EXPECT_EQ(m.host.Count(HostCall::Kind::MessageBox), 0);

  // Selecting in the list takes the focus out of the box, and Enter now presses Close.
  m.dialog.UserSetSelection(GrpNames, {0});
  m.dialog.PressEnter();
  EXPECT_TRUE(m.dialog.HasEnded());
  EXPECT_EQ(m.dialog.EndResult(), GrpClose);
}

TEST(GroupManagerDialog, CloseAndTheCloseRequestEndTheDialog) {
  // The button and the window's close request must end the dialog with the same result, so a
  // caller cannot tell them apart.
  for (bool button : {true, false}) {
    auto group = Fresh();
    Manager m(*group);
    if (button)
      m.dialog.UserClick(GrpClose);
    else
      m.dialog.RequestClose();
    EXPECT_TRUE(m.dialog.HasEnded());
    EXPECT_EQ(m.dialog.EndResult(), GrpClose);
  }
}

}  // namespace
}  // namespace tamsorix
