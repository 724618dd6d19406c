/*
 * Drives dialogs in memory, without a screen. A template lists the controls, the test plays the
 * user through calls such as UserClick and PressEnter, and the dialog answers by changing its
 * state and sending messages to its procedure, which is often a Recorder that stores them for the
 * checks. Dialogs built directly get no InitDialog message; those started by
 * ScriptedHost::RunModal do, then the next script from the queue runs, and the value given to
 * EndDialog comes back as the result. The host also records its calls, so tests can check what was
 * shown after a dialog is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogHelp.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

// A small template made here: no control has id 1 or 2.
DialogTemplate SmallTemplate() {
  DialogTemplate t;
  t.id = 42;
  t.title = "Small";
  t.width = 100;
  t.height = 60;
  t.contextHelp = true;
  // Each entry gives id, kind, text, left, top, width, height and styles. Tests rely on three
  // choices: list 12 notifies and list 13 does not, StyleGroup on 14 makes 14 and 15 one radio
  // group, and the button comes last without being the default.
  t.controls = {
      {10, ControlKind::Edit, "start", 4, 4, 40, 12, StyleNone},
      {11, ControlKind::AutoCheckBox, "Tick", 4, 20, 40, 10, StyleNone},
      {12, ControlKind::ListBox, "", 50, 4, 40, 40, StyleNotify | StyleExtendedSel},
      {13, ControlKind::ListBox, "", 50, 4, 40, 40, StyleSort},
      {14, ControlKind::RadioButton, "A", 4, 30, 20, 10, StyleGroup},
      {15, ControlKind::RadioButton, "B", 4, 40, 20, 10, StyleNone},
      {16, ControlKind::PushButton, "Go", 4, 50, 20, 10, StyleNone},
  };
  return t;
}

// The procedure it hands out points back at this object, so a Recorder must stay where it is for
// as long as its dialog can send messages.
struct Recorder {
  std::vector<DialogMessage> messages;
  bool handleClose = false;
  bool endOnCancel = true;
  DialogProc Proc() {
    return [this](Dialog& d, const DialogMessage& m) {
      messages.push_back(m);
      // The answer says whether the close was dealt with. On false the dialog goes on to send the
      // cancel command.
      if (m.kind == DialogMessageKind::Close) return handleClose;
      if (m.kind == DialogMessageKind::Command && m.id == IdCancel && endOnCancel) d.EndDialog(IdCancel);
      if (m.kind == DialogMessageKind::Command && m.id == IdOk) d.EndDialog(IdOk);
      return m.kind == DialogMessageKind::Command;
    };
  }
};

// The default notification fits button clicks and also the commands that Enter and Escape send;
// other controls need their own code passed in.
bool IsCommand(const DialogMessage& m, int id, int notification = BnClicked) {
  return m.kind == DialogMessageKind::Command && m.id == id && m.notification == notification;
}

TEST(DialogTest, EnterAndEscapeSendCommandsOneAndTwoWithoutSuchControls) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  // Escape must not end the dialog here, so that Enter can be tried on the same one.
  rec.endOnCancel = false;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  d.PressEscape();
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_TRUE(IsCommand(rec.messages[0], IdCancel));
  d.PressEnter();
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_TRUE(IsCommand(rec.messages[1], IdOk));
  EXPECT_TRUE(d.HasEnded());
  EXPECT_EQ(d.EndResult(), IdOk);
}

TEST(DialogTest, EnterSendsTheDefaultButtonWhenThereIsOne) {
  DialogTemplate t = SmallTemplate();
  // The last control is button 16. Once it is the default, Enter sends its id in place of IdOk,
  // and exactly one message arrives.
  t.controls.back().styles |= StyleDefault;
  ScriptedHost host;
  Recorder rec;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  d.PressEnter();
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_TRUE(IsCommand(rec.messages[0], 16));
}

// A box that keeps Enter takes it while it has the focus: no command is
// sent, default button or not; with the focus elsewhere Enter acts again.
TEST(DialogTest, EnterInABoxThatKeepsItSendsNothing) {
  for (bool withDefault : {false, true}) {
    SCOPED_TRACE(withDefault ? "with a default button" : "without a default button");
    DialogTemplate t = SmallTemplate();
    t.controls.front().styles |= StyleKeepsEnter;
    if (withDefault) t.controls.back().styles |= StyleDefault;
    ScriptedHost host;
    Recorder rec;
    Dialog d(t, rec.Proc(), host, 100, MainWindowId);
    // Typing puts the focus in the box and sends a change notification. The list is cleared
    // afterwards so that anything in it comes from Enter.
    d.UserType(10, "typed");
    rec.messages.clear();
    d.PressEnter();
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_FALSE(d.HasEnded());
    EXPECT_EQ(d.GetDlgItemText(10), "typed");
    // Clicking the check box takes the focus away from the edit box, which ends its hold on Enter.
    d.UserClick(11);
    rec.messages.clear();
    d.PressEnter();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(IsCommand(rec.messages[0], withDefault ? 16 : IdOk));
  }
}

TEST(DialogTest, AnUnhandledCloseBecomesCommandTwo) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  d.RequestClose();
  // The order matters: the procedure is asked about the close first, and the cancel command
  // follows only because it answered false. That command then ends the dialog.
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].kind, DialogMessageKind::Close);
  EXPECT_TRUE(IsCommand(rec.messages[1], IdCancel));
  EXPECT_TRUE(d.HasEnded());

  Recorder handles;
  // A procedure that answers true has the last word: no cancel command follows and the dialog
  // stays open.
  handles.handleClose = true;
  Dialog d2(t, handles.Proc(), host, 101, MainWindowId);
  d2.RequestClose();
  EXPECT_EQ(handles.messages.size(), 1u);
  EXPECT_FALSE(d2.HasEnded());
}

TEST(DialogTest, UserActionsChangeStateAndNotify) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  EXPECT_EQ(d.GetDlgItemText(10), "start");

  d.UserType(10, "  -12");
  EXPECT_TRUE(IsCommand(rec.messages.back(), 10, EnChange));
  bool ok = false;
  // Leading spaces are skipped. Read as signed the text gives -12; read as unsigned the minus sign
  // makes it invalid, which yields 0 with ok set to false.
  EXPECT_EQ(d.GetDlgItemInt(10, &ok, true), -12);
  EXPECT_TRUE(ok);
  EXPECT_EQ(d.GetDlgItemInt(10, &ok, false), 0);
  EXPECT_FALSE(ok);
  // A limit of 3 returns two characters, here the two spaces, because the limit includes room for
  // a terminator.
  EXPECT_EQ(d.GetDlgItemText(10, 3), "  ");

  // The box flips its own state on each click, before the test looks; the procedure does nothing
  // for it.
  d.UserClick(11);
  EXPECT_EQ(d.IsDlgButtonChecked(11), ButtonChecked);
  EXPECT_TRUE(IsCommand(rec.messages.back(), 11));
  d.UserClick(11);
  EXPECT_EQ(d.IsDlgButtonChecked(11), ButtonUnchecked);

  // Checking one button of the group clears the other, in both directions.
  d.UserClick(15);
  EXPECT_EQ(d.IsDlgButtonChecked(15), ButtonChecked);
  EXPECT_EQ(d.IsDlgButtonChecked(14), ButtonUnchecked);
  d.UserClick(14);
  EXPECT_EQ(d.IsDlgButtonChecked(15), ButtonUnchecked);

  d.EnableDlgItem(16, false);
  const std::size_t before = rec.messages.size();
  d.UserClick(16);
  EXPECT_EQ(rec.messages.size(), before) << "a disabled button sends nothing";

  d.SetDlgItemInt(10, -5, true);
  EXPECT_EQ(d.GetDlgItemText(10), "-5");
  // Written as unsigned, -1 wraps to 2^32 - 1 = 4294967295.
  d.SetDlgItemInt(10, -1, false);
  EXPECT_EQ(d.GetDlgItemText(10), "4294967295");
}

// Edit boxes, a list, a picture that notifies and one that does not, and a scroll bar.
DialogTemplate PictureTemplate() {
  DialogTemplate t;
  t.id = 43;
  t.title = "Pictures";
  t.width = 200;
  t.height = 100;
  t.controls = {
      {10, ControlKind::Edit, "785", 4, 4, 40, 12, StyleNone},
      {11, ControlKind::Edit, "", 4, 20, 40, 12, StyleDisabled},
      {12, ControlKind::ListBox, "", 4, 36, 40, 40, StyleNotify},
      {20, ControlKind::Picture, "", 50, 4, 80, 64, StyleNotify},
      {21, ControlKind::Picture, "", 140, 4, 40, 40, StyleNone},
      {22, ControlKind::ScrollBar, "", 132, 4, 8, 64, StyleNone},
  };
  return t;
}

// A running dialog of PictureTemplate with its recorder.
struct PictureDialog {
  // Members are made in the order they are declared, and the dialog takes the three above it, so
  // it must stay last. It is also destroyed first, while they still exist.
  DialogTemplate t = PictureTemplate();
  ScriptedHost host;
  Recorder rec;
  Dialog d{t, rec.Proc(), host, 100, MainWindowId};
};

TEST(DialogTest, APictureKeepsItsImageAndReportsClicksKeysAndTheWheelWithTheirPoint) {
  PictureDialog f;
  Dialog& d = f.d;
  std::vector<DialogMessage>& messages = f.rec.messages;
  // Sizes in pixels from the dialog units until a host says otherwise.
  EXPECT_EQ(d.GetDlgItemPixelSize(20).width, 80 * DefaultBaseX / 4);
  // A dialog unit is a quarter of the base width across and an eighth of the base height down, so
  // 80 by 64 units are 20 base widths by 8 base heights.
  EXPECT_EQ(d.GetDlgItemPixelSize(20).height, 64 * DefaultBaseY / 8);
  d.SetDlgItemPixelSize(20, {123, 45});
  EXPECT_EQ(d.GetDlgItemPixelSize(20).width, 123);
  EXPECT_EQ(d.GetDlgItemPixelSize(20).height, 45);

  // Two pixels of four bytes each make the eight bytes needed. Index 5 is then the green value of
  // the second pixel.
  d.SetDlgItemPicture(20, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  const DialogPicture& p = d.GetDlgItemPicture(20);
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 1);
  EXPECT_EQ(p.rgba[5], 6);
  // The number is copied here because p is a reference and may show the new picture after the next
  // call.
  const std::uint64_t first = p.serial;
  // 2 x 2 pixels need 16 bytes and only 4 are given. The earlier picture is dropped rather than
  // kept, and the serial still rises, so a host comparing serials notices that there is now
  // nothing to draw.
  d.SetDlgItemPicture(20, 2, 2, {1, 2, 3, 4});  // too few bytes for 2 x 2
  EXPECT_EQ(d.GetDlgItemPicture(20).width, 0);
  EXPECT_TRUE(d.GetDlgItemPicture(20).rgba.empty());
  EXPECT_GT(d.GetDlgItemPicture(20).serial, first);

  d.UserClickPicture(20, 7, 9, false);
  d.UserClickPicture(20, 8, 10, true);
  d.UserPictureKey(20, DialogKey::PageDown);
  d.UserPictureWheel(20, -2);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_TRUE(IsCommand(messages[0], 20, StnClicked));
  EXPECT_EQ(messages[0].x, 7);
  EXPECT_EQ(messages[0].y, 9);
  EXPECT_TRUE(IsCommand(messages[1], 20, StnDblClk));
  EXPECT_EQ(messages[1].x, 8);
  EXPECT_EQ(messages[1].y, 10);
  EXPECT_TRUE(IsCommand(messages[2], 20, StnKey));
  EXPECT_EQ(messages[2].key, DialogKey::PageDown);
  EXPECT_TRUE(IsCommand(messages[3], 20, StnWheel));
  EXPECT_EQ(messages[3].wheel, -2);
  // Using the picture also gave it the focus.
  EXPECT_EQ(d.Focus(), 20);

  // A picture without the notify style only shows.
  d.UserClickPicture(21, 1, 1, true);
  d.UserPictureKey(21, DialogKey::Up);
  d.UserPictureWheel(21, 1);
  // Once disabled, even the picture with the notify style is silent, so the count stays at four.
  d.EnableDlgItem(20, false);
  d.UserClickPicture(20, 1, 1, false);
  EXPECT_EQ(messages.size(), 4u);
}

TEST(DialogTest, DoubleClicksAndTheChooserKeySendTheirNotifications) {
  PictureDialog f;
  Dialog& d = f.d;
  std::vector<DialogMessage>& messages = f.rec.messages;
  d.UserDoubleClick(10);
  d.UserChooserKey(10);
  d.UserDoubleClick(12);
  d.UserDoubleClick(11);  // disabled
  d.UserChooserKey(12);   // not an edit box
  d.UserDoubleClick(21);  // a picture reports its double clicks with their point only
  // Of the six calls only three count; the notes on the other lines give the reason each is
  // dropped.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(IsCommand(messages[0], 10, EnDblClk));
  EXPECT_TRUE(IsCommand(messages[1], 10, EnChooserKey));
  EXPECT_TRUE(IsCommand(messages[2], 12, LbnDblClk));
  // The codes must differ, or a procedure could not tell these events of one edit box apart.
  EXPECT_NE(EnDblClk, EnChange);
  EXPECT_NE(EnChooserKey, EnDblClk);
}

TEST(DialogTest, AScrollBarKeepsItsPositionInItsRangeAndReportsTheUsersMoves) {
  PictureDialog f;
  Dialog& d = f.d;
  std::vector<DialogMessage>& messages = f.rec.messages;
  d.SetScrollRange(22, 0, 10, 3);
  d.SetScrollPos(22, 20);
  // Position 20 is cut to the maximum of 10. The page of 3 does not lower how far the position can
  // go.
  EXPECT_EQ(d.GetScrollPos(22), 10);
  EXPECT_EQ(d.GetScrollState(22).page, 3);
  d.SetScrollRange(22, 0, 4, 0);
  EXPECT_EQ(d.GetScrollPos(22), 4) << "a smaller range moves the position into it";
  // A page of 0 is raised to 1.
  EXPECT_EQ(d.GetScrollState(22).page, 1);
  EXPECT_TRUE(messages.empty()) << "the procedure's own changes send nothing";
  // The value is the position to move to, not a distance, so the second call with 2 changes
  // nothing and sends nothing. The last one is cut from -5 to 0 and does count as a move.
  d.UserScroll(22, 2);
  d.UserScroll(22, 2);  // no move
  d.UserScroll(22, -5);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(IsCommand(messages[0], 22, SbnScroll));
  EXPECT_EQ(d.GetScrollPos(22), 0);
}

TEST(DialogTest, ListBoxes) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  EXPECT_EQ(d.ListAddString(12, "b"), 0);
  EXPECT_EQ(d.ListAddString(12, "a"), 1);  // unsorted: appended
  EXPECT_EQ(d.ListAddString(13, "b"), 0);
  EXPECT_EQ(d.ListAddString(13, "a"), 0);  // sorted: inserted in order
  EXPECT_EQ(d.ListGetText(13, 1), "b");
  d.ListAddString(12, "c");

  d.UserSetSelection(12, {0, 2});
  EXPECT_TRUE(IsCommand(rec.messages.back(), 12, LbnSelChange));
  EXPECT_EQ(d.ListGetSelCount(12), 2);
  EXPECT_EQ(d.ListGetSelItems(12), (std::vector<int>{0, 2}));
  // Deleting entry 0 moves the others up, and the selection goes with its entry: "c" was selected
  // at 2 and is now selected at 1.
  d.ListDeleteString(12, 0);
  EXPECT_EQ(d.ListGetSelItems(12), (std::vector<int>{1}));
  EXPECT_EQ(d.ListSetCurSel(12, 7), -1);
  EXPECT_EQ(d.ListGetCurSel(12), -1);
  // Two entries are left, so 99 is cut to the last index, 1.
  d.ListSetTopIndex(12, 99);
  EXPECT_EQ(d.ListGetTopIndex(12), 1);

  const std::size_t before = rec.messages.size();
  d.UserSelect(13, 1);  // no notify style: selection changes silently
  EXPECT_EQ(d.ListGetCurSel(13), 1);
  EXPECT_EQ(rec.messages.size(), before);
  d.ListResetContent(12);
  EXPECT_EQ(d.ListGetCount(12), 0);
}

// A list's changes as text, one a line: "+1 a" inserted, "-0" deleted,
// "s2" / "u2" selected / unselected (-1 every entry), "o1" the only one selected.
std::string Lines(const ListChanges& changes) {
  // The mark for a log that no longer tells the full story comes first, ahead of any changes still
  // listed.
  std::string out = changes.whole ? "whole\n" : "";
  for (const ListChange& c : changes.log) {
    switch (c.kind) {
      case ListChange::Kind::Inserted: out += "+" + std::to_string(c.index) + " " + c.text; break;
      case ListChange::Kind::Deleted: out += "-" + std::to_string(c.index); break;
      case ListChange::Kind::Selected: out += "s" + std::to_string(c.index); break;
      case ListChange::Kind::Deselected: out += "u" + std::to_string(c.index); break;
      case ListChange::Kind::SelectedOnly: out += "o" + std::to_string(c.index); break;
    }
    out += "\n";
  }
  return out;
}

TEST(DialogTest, AListLogsEachChangeUntilItsHostTakesThem) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  Dialog d(t, rec.Proc(), host, 100, MainWindowId);
  d.ListAddString(12, "b");
  d.ListAddString(12, "a");
  d.ListAddString(13, "b");
  d.ListAddString(13, "a");  // sorted: logged where it went
  d.ListSetSel(12, true, 1);
  d.ListSetSel(12, false, -1);
  d.ListSetSel(12, true, 5);  // refused: nothing logged
  d.ListSetCurSel(12, 0);
  d.ListSetCurSel(12, 9);  // out of range: the selection stays, nothing logged
  d.ListSetCurSel(12, -1);
  d.ListDeleteString(12, 0);
  d.ListDeleteString(12, 4);  // refused
  // A selection made by the user is logged in two steps: everything unselected, then each chosen
  // entry selected. That gives the closing "u-1" and "s0" in the text below.
  d.UserSetSelection(12, {0});
  EXPECT_EQ(Lines(d.TakeListChanges(12)), "+0 b\n+1 a\ns1\nu-1\no0\no-1\n-0\nu-1\ns0\n");
  // "a" was added second but sorted to the front, so it is logged at 0. A host can repeat the log
  // without sorting for itself.
  EXPECT_EQ(Lines(d.TakeListChanges(13)), "+0 b\n+0 a\n");
  EXPECT_EQ(Lines(d.TakeListChanges(12)), "") << "taken changes start the log afresh";

  // After a reset, or past what the log keeps, only "compare it all" is left.
  d.ListResetContent(12);
  // The reset already asks for a full comparison, so this entry is not logged on its own.
  d.ListAddString(12, "c");
  EXPECT_EQ(Lines(d.TakeListChanges(12)), "whole\n");
  // The loop runs once more than the log can keep, and that last change turns the whole log into a
  // request to compare everything.
  for (std::size_t i = 0; i <= ListChanges::Kept; ++i) d.ListAddString(13, "x");
  EXPECT_EQ(Lines(d.TakeListChanges(13)), "whole\n");
  // Taking the changes cleared that state, so a single deletion is listed by itself again.
  d.ListDeleteString(13, 0);
  EXPECT_EQ(Lines(d.TakeListChanges(13)), "-0\n");
  EXPECT_EQ(d.ListGetCount(12), 1) << "the entries themselves are kept whatever the log holds";
  // The list held 2 entries, the loop added Kept + 1 and one was deleted, which leaves Kept + 2.
  EXPECT_EQ(d.ListGetCount(13), static_cast<int>(ListChanges::Kept + 2));
}

TEST(DialogTest, HelpRequestsAreAnsweredFromTheHelpTable) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  // Each pair joins a control id to its help topic, and the pair of zeros ends the table. Nothing
  // passes its length, so that end mark must stay.
  static const HelpPair table[] = {{16, 604}, {10, 605}, {0, 0}};
  std::vector<bool> answered;
  Dialog d(
      t,
      [&](Dialog& dlg, const DialogMessage& m) {
        answered.push_back(AnswerHelpRequest(dlg, m, table));
        return answered.back();
      },
      host, 100, MainWindowId);
  d.RequestHelp(16);
  d.RequestContextMenu(10);
  d.SendCommand(16);
  // The first two messages are help requests for controls in the table. The plain command is not
  // one, so it is left unanswered and reaches no host call.
  EXPECT_EQ(answered, (std::vector<bool>{true, true, false}));
  auto help = host.CallsOf(HostCall::Kind::WinHelp);
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].text, "tamsorix.hlp");
  // The owner of the help call is the dialog's own window number, the 100 given when it was built.
  EXPECT_EQ(help[0].owner, 100);
  EXPECT_EQ(help[0].helpCommand, HelpCommand::WmHelp);
  EXPECT_EQ(help[0].helpContext, 604);
  EXPECT_EQ(help[1].helpCommand, HelpCommand::ContextMenu);
  EXPECT_EQ(help[1].helpContext, 605);
}

TEST(ScriptedHostTest, RunsADialogWithItsScriptAndRecordsIt) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  std::string seen;
  host.dialogScripts.push_back([&](Dialog& d) {
    // The script runs after InitDialog, so it sees "init" and not the template's "start".
    seen = d.GetDlgItemText(10);
    d.UserType(10, "typed");
    d.PressEnter();
  });
  std::string atOk;
  std::intptr_t result = host.RunModal(
      t,
      [&](Dialog& d, const DialogMessage& m) {
        if (m.kind == DialogMessageKind::InitDialog) d.SetDlgItemText(10, "init");
        if (m.kind == DialogMessageKind::Command && m.id == IdOk) {
          atOk = d.GetDlgItemText(10);
          // The value passed here travels out as RunModal's result and into the recorded call.
          d.EndDialog(7);
        }
        return true;
      },
      MainWindowId);
  EXPECT_EQ(seen, "init");
  EXPECT_EQ(atOk, "typed");
  EXPECT_EQ(result, 7);
  auto runs = host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateId, 42);
  EXPECT_EQ(runs[0].owner, MainWindowId);
  EXPECT_EQ(runs[0].dialogResult, 7);
}

TEST(ScriptedHostTest, KeepsWhatEachPictureShowedWhenItsDialogEnded) {
  DialogTemplate t = PictureTemplate();
  ScriptedHost host;
  // One picture is set by the procedure at the start and the other by the script. The record is
  // taken at the end, so it holds both, keyed by control id. Neither of the two ends the dialog,
  // yet RunModal returns.
  host.dialogScripts.push_back([](Dialog& d) { d.SetDlgItemPicture(21, 1, 1, {9, 8, 7, 255}); });
  host.RunModal(
      t,
      [](Dialog& d, const DialogMessage& m) {
        if (m.kind == DialogMessageKind::InitDialog) d.SetDlgItemPicture(20, 1, 1, {1, 2, 3, 255});
        return false;
      },
      NoOwner);
  const auto runs = host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].pictures.size(), 2u);
  EXPECT_EQ(runs[0].pictures.at(20).rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));
  EXPECT_EQ(runs[0].pictures.at(21).rgba, (std::vector<std::uint8_t>{9, 8, 7, 255}));
}

TEST(ScriptedHostTest, ADialogWithoutAScriptIsEscaped) {
  DialogTemplate t = SmallTemplate();
  ScriptedHost host;
  Recorder rec;
  // With no script queued the host presses Escape, and the Recorder ends the dialog on the cancel
  // command. A test that forgets its script therefore gets IdCancel instead of hanging.
  EXPECT_EQ(host.RunModal(t, rec.Proc(), NoOwner), IdCancel);
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].kind, DialogMessageKind::InitDialog);
  EXPECT_TRUE(IsCommand(rec.messages[1], IdCancel));
}

TEST(ScriptedHostTest, MessageBoxesAnswerFromTheQueueThenByDefault) {
  ScriptedHost host;
  host.messageAnswers.push_back(MbAnswer::Yes);
  EXPECT_EQ(host.MessageBox(NoOwner, "Q?", "Title", MbButtons::YesNo, MbIcon::Question), MbAnswer::Yes);
  // The queue is used up by the first box. After that a yes-or-no question gets No and a plain
  // message gets Ok.
  EXPECT_EQ(host.MessageBox(NoOwner, "Q?", "Title", MbButtons::YesNo, MbIcon::Question), MbAnswer::No);
  EXPECT_EQ(host.MessageBox(MainWindowId, "Hi", "T"), MbAnswer::Ok);
  auto boxes = host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].icon, MbIcon::Question);
  EXPECT_EQ(boxes[2].owner, MainWindowId);
  // The third call named no buttons, and Ok alone is the default.
  EXPECT_EQ(boxes[2].buttons, MbButtons::Ok);
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Q?", "Q?", "Hi"}));
}

}  // namespace
}  // namespace tamsorix
