// The Qt host on the offscreen platform: dialogs built from templates and
// kept in step with the runtime, message boxes, file dialogs, help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWhatsThis>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Dialog.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtHost.h"
#include "tests/qt/WhenModal.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

// The application object is made by main() below.
void App() { ASSERT_NE(QApplication::instance(), nullptr); }

using test::WhenModal;

// The tests reach these controls by literal ids, so an id changed here has to change in each test
// that uses it. Positions and sizes are in dialog units, not pixels: the built dialog is expected
// to be units().X(200) wide and units().Y(120) high.
DialogTemplate EveryKind() {
  DialogTemplate t;
  t.id = 77;
  t.title = "Every kind";
  t.width = 200;
  t.height = 120;
  t.contextHelp = true;
  // Buttons 30 and IdCancel are the two whose commands make Recorder end the dialog. The label of
  // control 15 carries both a single and a doubled ampersand, so its shown text tells whether the
  // two are treated differently.
  t.controls = {
      {20, ControlKind::GroupBox, "Group", 2, 2, 196, 100, StyleNone},
      {10, ControlKind::Edit, "start", 8, 12, 40, 12, StyleNumber},
      {11, ControlKind::AutoCheckBox, "Auto", 8, 28, 60, 10, StyleNone},
      {12, ControlKind::CheckBox, "Plain", 8, 40, 60, 10, StyleNone},
      {13, ControlKind::RadioButton, "A", 8, 52, 30, 10, StyleGroup},
      {14, ControlKind::RadioButton, "B", 40, 52, 30, 10, StyleNone},
      {15, ControlKind::Static, "&Label && more", 8, 64, 60, 8, StyleCentre},
      {16, ControlKind::ListBox, "", 100, 12, 60, 40, StyleNotify},
      {17, ControlKind::ComboBox, "", 100, 56, 60, 40, StyleNone},
      {18, ControlKind::Edit, "", 8, 76, 80, 20, StyleMultiline | StyleReadOnly},
      {21, ControlKind::Frame, "", 166, 12, 20, 20, StyleNone},
      {30, ControlKind::PushButton, "Go", 100, 100, 40, 14, StyleDefault},
      {IdCancel, ControlKind::PushButton, "Cancel", 150, 100, 40, 14, StyleNone},
  };
  return t;
}

// The procedure from Proc() holds a pointer to this object, so a Recorder has to stay alive, and
// at the same address, until RunModal has returned. The messages are kept as copies and can be
// searched after the dialog is gone.
struct Recorder {
  std::vector<DialogMessage> messages;
  std::function<void(Dialog&)> onInit;
  DialogProc Proc() {
    return [this](Dialog& d, const DialogMessage& m) {
      // Each message is stored before anything reacts to it, so InitDialog stays at the front even
      // when onInit causes further messages.
      messages.push_back(m);
      if (m.kind == DialogMessageKind::InitDialog && onInit) onInit(d);
      if (m.kind == DialogMessageKind::Command && (m.id == IdCancel || m.id == 30)) d.EndDialog(m.id);
      // InitDialog and Close are reported as not handled, everything else as handled. Close
      // therefore never ends the dialog here by itself; only a Command from 30 or IdCancel does,
      // with that id as the result.
      return m.kind != DialogMessageKind::InitDialog && m.kind != DialogMessageKind::Close;
    };
  }
  // A negative notification, the default, matches any notification code; otherwise kind, id and
  // code must all agree. Saw(Command, 16, LbnSelChange) is thus stricter than Saw(Command, 16).
  bool Saw(DialogMessageKind kind, int id, int notification = -1) const {
    for (const DialogMessage& m : messages)
      if (m.kind == kind && m.id == id && (notification < 0 || m.notification == notification)) return true;
    return false;
  }
};

class QtHostTest : public ::testing::Test {
 protected:
  // The fatal assertion in App() returns only from App(), but GoogleTest then skips the test body,
  // so no widget is made without an application object.
  void SetUp() override { App(); }
  // GoogleTest makes a new fixture for each test, so a main window, timer or help window set in
  // one test isn't carried into the next. Within a test the host outlives the body's local
  // widgets, which is why tests take their windows back from it before they return.
  QtHost host;
};

TEST_F(QtHostTest, DialogUnitsFollowTheFontMetrics) {
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  const DialogUnits u = DialogUnitsFor(font);
  const QFontMetrics fm(font);
  EXPECT_EQ(u.baseY, fm.height());
  // The horizontal base is the mean width of the 52 letters. The tolerance of 1.0 leaves room for
  // rounding the mean to a whole pixel, in either direction.
  EXPECT_NEAR(u.baseX, fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0, 1.0);
  // Four horizontal units make one baseX and eight vertical units one baseY, so both values used
  // here come to exactly twice the base and no rounding rule affects the result.
  EXPECT_EQ(u.X(8), 8 * u.baseX / 4);
  EXPECT_EQ(u.Y(16), 16 * u.baseY / 8);
}

// RunModal returns only when the dialog has ended, so the checks on the widgets are queued with
// WhenModal first and run inside it. By then onInit has made its changes, and the widgets must
// already show them.
TEST_F(QtHostTest, ABuiltDialogHasEveryControlInPlaceAndShowsTheProceduresChanges) {
  DialogTemplate t = EveryKind();
  Recorder rec;
  rec.onInit = [](Dialog& d) {
    d.SetDlgItemText(10, "123");
    d.CheckDlgButton(12, ButtonIndeterminate);
    d.ListAddString(16, "one");
    d.ListAddString(16, "two");
    d.ListSetCurSel(16, 1);
    d.ListAddString(17, "red");
    d.ListAddString(17, "green");
    d.ListSetCurSel(17, 0);
    d.SetDlgItemText(18, "line 1\r\nline 2");
    d.EnableDlgItem(14, false);
    d.SetTitle("Renamed");
  };
  bool checked = false;
  WhenModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<QtDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Renamed");
    EXPECT_EQ(dialog->size(), QSize(dialog->units().X(200), dialog->units().Y(120)));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    QWidget* edit = dialog->Control(10);
    EXPECT_EQ(edit->geometry(),
              QRect(dialog->units().X(8), dialog->units().Y(12), dialog->units().X(40), dialog->units().Y(12)));
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), "123");
    EXPECT_EQ(qobject_cast<QCheckBox*>(dialog->Control(12))->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(dialog->Control(14)->isEnabled());
    // A single ampersand marks a shortcut letter and is not shown, a doubled one stands for the
    // character itself: "&Label && more" becomes "Label & more".
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->Control(15))->text(), "Label & more");
    EXPECT_TRUE(qobject_cast<QLabel*>(dialog->Control(15))->alignment() & Qt::AlignHCenter);
    auto* list = qobject_cast<QListWidget*>(dialog->Control(16));
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog->Control(17))->currentText(), "red");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dialog->Control(18))->toPlainText(), "line 1\nline 2");
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(dialog->Control(18))->isReadOnly());
    EXPECT_NE(qobject_cast<QGroupBox*>(dialog->Control(20)), nullptr);
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog->Control(30))->isDefault());
    // An ASSERT inside the lambda leaves only the lambda. This flag, set after the last check,
    // lets the test tell that all of them were reached.
    checked = true;
    // No control in the template has the id 5, so a result of 5 can only come from this call and
    // not from a button.
    dialog->runtime().EndDialog(5);
  });
  EXPECT_EQ(host.RunModal(t, rec.Proc(), NoOwner), 5);
  EXPECT_TRUE(checked);
  ASSERT_FALSE(rec.messages.empty());
  EXPECT_EQ(rec.messages.front().kind, DialogMessageKind::InitDialog);
}

// A list filled one string at a time gets one new row per string: the
// shown list is never rebuilt, so filling it costs linear time.
TEST_F(QtHostTest, AListIsFilledOneRowAtATime) {
  DialogTemplate t = EveryKind();
  // No modal loop runs here: the runtime is changed directly, and the QtDialog built on it has to
  // bring each change to its widgets at once.
  Dialog runtime(
      t, [](Dialog&, const DialogMessage&) { return false; }, host, 9, NoOwner);
  QtDialog dialog(t, runtime, nullptr);
  auto* list = qobject_cast<QListWidget*>(dialog.Control(16));
  auto* combo = qobject_cast<QComboBox*>(dialog.Control(17));
  // The counters are shared by the list and the combo box, so 1024 strings in each give 2048
  // inserted rows. A rebuild would show up as removed rows or as a model reset.
  int rowsInserted = 0, rowsRemoved = 0, resets = 0;
  for (QAbstractItemModel* model : {list->model(), combo->model()}) {
    QObject::connect(model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { rowsInserted += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { rowsRemoved += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  }
  for (int i = 0; i < 1024; ++i) {
    runtime.ListAddString(16, "ENTRY" + std::to_string(i) + ".DAT");
    runtime.ListAddString(17, std::to_string(i));
  }
  EXPECT_EQ(rowsInserted, 2048);
  EXPECT_EQ(rowsRemoved, 0);
  EXPECT_EQ(resets, 0);
  ASSERT_EQ(list->count(), 1024);
  EXPECT_EQ(list->item(1023)->text(), "ENTRY1023.DAT");
  // Qt makes the first entry current when it is added to an empty combo box. The runtime has
  // selected nothing, so the dialog has to keep the box at -1.
  EXPECT_EQ(combo->currentIndex(), -1);

  // Entries put in or taken out in the middle keep the rest and its selection.
  runtime.ListSetSel(16, true, 500);
  // Row 500 is selected. The insert at 10 pushes it to 501 and the delete at 0 brings it back to
  // 500, while NEW.DAT moves from 10 to 9. The count goes from 1024 to 1025 and back, with one
  // more row inserted and one removed.
  runtime.ListInsertString(16, 10, "NEW.DAT");
  runtime.ListDeleteString(16, 0);
  EXPECT_EQ(rowsInserted, 2049);
  EXPECT_EQ(rowsRemoved, 1);
  ASSERT_EQ(list->count(), 1024);
  for (int i : {0, 9, 10, 500, 1023}) EXPECT_EQ(list->item(i)->text().toStdString(), runtime.ListGetText(16, i)) << i;
  EXPECT_TRUE(list->item(500)->isSelected());
  EXPECT_EQ(runtime.ListGetSel(16, 500), true);
  runtime.ListResetContent(16);
  EXPECT_EQ(list->count(), 0);
}

// A dialog on the screen whose procedure handles nothing, for what the
// runtime's changes look like.
struct ShownDialog {
  ShownDialog(const DialogTemplate& t, Host& host)
      : runtime(
            t, [](Dialog&, const DialogMessage&) { return false; }, host, 9, NoOwner),
        dialog(t, runtime, nullptr) {
    dialog.show();
  }
  QListWidget* List(int id) const { return qobject_cast<QListWidget*>(dialog.Control(id)); }
  // The declaration order matters: the dialog is built on the runtime, so the runtime has to be
  // constructed first, and in the reverse order of destruction it is still there while the dialog
  // goes.
  Dialog runtime;
  QtDialog dialog;
};

// Lists of every selection style and a combo box, for following changes.
DialogTemplate EveryList() {
  DialogTemplate t;
  t.width = 260;
  t.height = 80;
  // The tests that use this template loop over its controls, so a list added here goes through all
  // the steps. Ids 1 and 2 are also used directly, as the list with one selection and the list
  // with several.
  t.controls = {{1, ControlKind::ListBox, "", 0, 0, 50, 60, StyleNotify},
                {2, ControlKind::ListBox, "", 50, 0, 50, 60, StyleExtendedSel},
                {3, ControlKind::ListBox, "", 100, 0, 50, 60, StyleNoSel},
                {4, ControlKind::ListBox, "", 150, 0, 50, 60, StyleSort},
                {5, ControlKind::ComboBox, "", 200, 0, 50, 60, StyleNone}};
  return t;
}

// What a list or combo box shows: its rows, "*" before each selected one,
// and the current row when the runtime has one.
std::string ShownRows(QWidget* w, int current) {
  std::string out;
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    for (int i = 0; i < list->count(); ++i)
      out += (list->item(i)->isSelected() ? "*" : "") + list->item(i)->text().toStdString() + " ";
    // The argument only decides whether the current row is printed; the number comes from the
    // widget. A widget on row 3 while the runtime holds 2 therefore gives different texts. When
    // the runtime has no current row, the one Qt keeps for itself is left out.
    if (current >= 0) out += "current " + std::to_string(list->currentRow());
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < combo->count(); ++i) out += combo->itemText(i).toStdString() + " ";
    // A combo box always prints its index, so an empty choice reads "current -1" and is compared
    // too.
    out += "current " + std::to_string(combo->currentIndex());
  }
  return out;
}

// The same from the runtime's state.
std::string HeldRows(const Dialog& d, int id, bool selects, bool combo) {
  // The format has to match ShownRows character for character, because the two texts are compared
  // directly. A list with its second row selected and current gives "one *two current 1".
  std::string out;
  for (int i = 0; i < d.ListGetCount(id); ++i)
    out += (selects && d.ListGetSel(id, i) ? "*" : "") + d.ListGetText(id, i) + " ";
  const int current = d.ListGetCurSel(id);
  // A combo box prints its index even at -1, a list only from 0 up and only if it allows
  // selecting. The caller passes ShownRows a current row under the same conditions.
  if (combo || (selects && current >= 0)) out += "current " + std::to_string(current);
  return out;
}

// Whatever the procedure or the user does to a list, one change at a time
// or many, the rows, the selection and the current row shown are the runtime's.
TEST_F(QtHostTest, AShownListFollowsEveryChangeOfTheRuntime) {
  // The expected text is read from the runtime after each step, so no step lists the rows it
  // should give. What is tested is that widget and runtime agree, also after calls with a row out
  // of range.
  const DialogTemplate t = EveryList();
  ShownDialog shown(t, host);
  Dialog& runtime = shown.runtime;
  QListWidget* single = shown.List(1);
  QListWidget* several = shown.List(2);
  struct Step {
    const char* name;
    std::function<void(Dialog&, int id)> act;
  };
  // The steps build on one another: each acts on the rows and the selection the previous ones
  // left, so moving or removing one changes what the later ones exercise.
  const Step steps[] = {
      {"fill",
       [](Dialog& d, int id) {
         for (const char* s : {"delta", "alpha", "charlie", "bravo", "echo", "golf"}) d.ListAddString(id, s);
       }},
      {"insert in the middle", [](Dialog& d, int id) { d.ListInsertString(id, 2, "NEW"); }},
      {"insert past the end", [](Dialog& d, int id) { d.ListInsertString(id, 99, "LAST"); }},
      {"select one", [](Dialog& d, int id) { d.ListSetCurSel(id, 2); }},
      {"delete the selected one", [](Dialog& d, int id) { d.ListDeleteString(id, 2); }},
      {"select another", [](Dialog& d, int id) { d.ListSetCurSel(id, 4); }},
      {"insert before it", [](Dialog& d, int id) { d.ListInsertString(id, 0, "FIRST"); }},
      {"delete before it", [](Dialog& d, int id) { d.ListDeleteString(id, 1); }},
      {"select rows beside it",
       [](Dialog& d, int id) {
         d.ListSetSel(id, true, 0);
         d.ListSetSel(id, true, 1);
         d.ListSetSel(id, true, 5);
       }},
      {"unselect one", [](Dialog& d, int id) { d.ListSetSel(id, false, 1); }},
      {"delete the current one", [](Dialog& d, int id) { d.ListDeleteString(id, d.ListGetCurSel(id)); }},
      {"select every row", [](Dialog& d, int id) { d.ListSetSel(id, true, -1); }},
      {"delete the last", [](Dialog& d, int id) { d.ListDeleteString(id, d.ListGetCount(id) - 1); }},
      {"unselect every row", [](Dialog& d, int id) { d.ListSetSel(id, false, -1); }},
      {"select a row out of range", [](Dialog& d, int id) { d.ListSetCurSel(id, 99); }},
      {"select the first, then none",
       [](Dialog& d, int id) {
         d.ListSetCurSel(id, 0);
         d.ListSetCurSel(id, -1);
       }},
      {"refused deletes",
       [](Dialog& d, int id) {
         d.ListDeleteString(id, -1);
         d.ListDeleteString(id, 99);
       }},
      {"many changes",
       [](Dialog& d, int id) {
         // There are more inserts than deletes, so the list never runs empty and the remainders by
         // its count never divide by zero. Taking the count anew for each delete keeps the row in
         // range as the list shrinks.
         for (int i = 0; i < 150; ++i) d.ListInsertString(id, i % 7, "N" + std::to_string(i));
         for (int i = 0; i < 100; ++i) d.ListSetSel(id, i % 3 == 0, (i * 37) % d.ListGetCount(id));
         for (int i = 0; i < 60; ++i) d.ListDeleteString(id, (i * 11) % d.ListGetCount(id));
         d.ListSetCurSel(id, 3);
       }},
      {"reset", [](Dialog& d, int id) { d.ListResetContent(id); }},
      {"refill",
       [](Dialog& d, int id) {
         d.ListAddString(id, "one");
         d.ListAddString(id, "two");
         d.ListSetCurSel(id, 1);
       }},
  };
  auto expectShownAsHeld = [&](const std::string& when) {
    for (const ControlTemplate& c : t.controls) {
      const bool combo = c.kind == ControlKind::ComboBox;
      const bool selects = !combo && !c.Has(StyleNoSel);
      // For a list without selection the current row is passed as -1, so ShownRows leaves it out
      // just as HeldRows does, whatever row Qt holds as current there.
      EXPECT_EQ(ShownRows(shown.dialog.Control(c.id), selects || combo ? runtime.ListGetCurSel(c.id) : -1),
                HeldRows(runtime, c.id, selects, combo))
          << "list " << c.id << " after " << when;
    }
  };
  for (const Step& step : steps) {
    for (const ControlTemplate& c : t.controls) step.act(runtime, c.id);
    // All lists are compared after each step, not only at the end, so the step named in a failure
    // is the one after which widget and runtime parted.
    expectShownAsHeld(step.name);
  }

  // The user's own selections, and the procedure's changes after them.
  single->setCurrentRow(0);
  // From here the change starts in the widget and the runtime has to follow, the reverse of the
  // steps above. The same comparison serves both directions.
  expectShownAsHeld("a click in the single-selection list");
  // Selecting through the selection model replaces the old selection and takes both rows in a
  // single change, as dragging over them would.
  several->selectionModel()->select(QItemSelection(several->model()->index(0, 0), several->model()->index(1, 0)),
                                    QItemSelectionModel::ClearAndSelect);
  expectShownAsHeld("a selection of two rows");
  EXPECT_EQ(runtime.ListGetSelItems(2), (std::vector<int>{0, 1}));
  // In lists 1 and 2 this deletes a selected row. In list 2 the second selected row moves from 1
  // to 0 and has to stay selected there.
  for (const ControlTemplate& c : t.controls) runtime.ListDeleteString(c.id, 0);
  expectShownAsHeld("deleting the first row after the user's selection");
}

// A row deleted or selected on its own is shown as that one change; the
// rows are compared whole only when the runtime cannot tell what changed,
// as after changes made while no dialog was showing them.
TEST_F(QtHostTest, AListIsComparedWholeOnlyWhenItsChangesCannotBeToldOneByOne) {
  const DialogTemplate t = EveryList();
  ShownDialog shown(t, host);
  Dialog& runtime = shown.runtime;
  QListWidget* list = shown.List(2);
  for (int i = 0; i < 1024; ++i) runtime.ListAddString(2, "ROW" + std::to_string(i));
  int removed = 0, resets = 0;
  QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved,
                   [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
  QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  // A row the runtime knows nothing of: a compare of every row would put it right.
  list->item(1000)->setText("NOT THE RUNTIME'S");
  // Deleting row 3 moves the altered row from 1000 to 999. That its wrong text is still there
  // afterwards shows that no compare of all rows took place for the delete or for the selection
  // changes after it.
  runtime.ListDeleteString(2, 3);
  runtime.ListSetSel(2, true, 7);
  runtime.ListSetSel(2, true, 8);
  runtime.ListSetCurSel(2, 8);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(list->item(999)->text(), "NOT THE RUNTIME'S");
  // Rows 7 and 8 were both selected, and ListSetCurSel then left row 8 as the only one.
  EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(list->item(8)->isSelected());
  EXPECT_EQ(list->currentRow(), 8);

  // Changes nobody took, more than the log keeps: the rows are compared whole.
  runtime.SetObserver(nullptr);
  // With the observer taken away, these deletes pass the dialog by. 1023 rows less 100 leaves the
  // 923 expected below.
  for (int i = 0; i < 100; ++i) runtime.ListDeleteString(2, 0);
  runtime.ListSetSel(2, true, 5);
  runtime.SetObserver(&shown.dialog);
  // The dialog missed the notifications, so the test calls it by hand, once for all the changes
  // together.
  shown.dialog.ControlChanged(2);
  ASSERT_EQ(list->count(), 923);
  // Row 899 is where the altered row has ended up: 999 less the 100 rows deleted above it. Its
  // text agreeing with the runtime shows that the whole compare put it right.
  for (int i : {0, 5, 899, 922}) EXPECT_EQ(list->item(i)->text().toStdString(), runtime.ListGetText(2, i)) << i;
  EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(list->item(5)->isSelected());
}

// Two linked lists show the same top row whichever of them is scrolled,
// by its scroll bar, the wheel or the procedure; the second one shows no
// scroll bar of its own.
TEST_F(QtHostTest, LinkedListsAlwaysShowTheSameTopRow) {
  DialogTemplate t;
  t.width = 120;
  t.height = 80;
  t.controls = {{1, ControlKind::ListBox, "", 0, 0, 60, 60, StyleExtendedSel | StyleVScroll},
                {2, ControlKind::ListBox, "", 60, 0, 40, 60, StyleNoSel | StyleNoScrollBar}};
  // The pair names the two lists by id and is what ties them together; their positions side by
  // side play no part in it.
  t.linkedLists = {{1, 2}};
  ShownDialog shown(t, host);
  Dialog& runtime = shown.runtime;
  QListWidget* names = shown.List(1);
  QListWidget* sizes = shown.List(2);
  EXPECT_EQ(sizes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < 300; ++i) {
    runtime.ListAddString(1, "N" + std::to_string(i));
    runtime.ListAddString(2, std::to_string(i));
  }
  // The rows the lists show once they have been laid out.
  auto top = [](QListWidget* l) {
    // Views put off their layout until events are processed, so asking for the top row without
    // this could give the row from before the last change.
    QApplication::processEvents();
    return l->indexAt(QPoint(2, 2)).row();
  };
  // This call is made for its event processing: a scroll bar clamps a value to its range, and the
  // range covers the 300 rows only after the layout.
  top(names);
  names->verticalScrollBar()->setValue(120);
  EXPECT_GT(top(names), 0);
  EXPECT_EQ(top(sizes), top(names));
  // The wheel turns over the second list, which shows no scroll bar of its own. An angle of -240
  // is two notches of 120 downwards, so the top row has to move on from 120 and take the first
  // list along.
  QWheelEvent wheel(QPointF(5, 5), sizes->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(sizes->viewport(), &wheel);
  EXPECT_NE(top(sizes), 120);
  EXPECT_EQ(top(names), top(sizes));
  runtime.ListSetTopIndex(1, 40);
  // The runtime links the indexes itself: list 2 reports 40 at once, before any event has been
  // processed and before the widgets are asked.
  EXPECT_EQ(runtime.ListGetTopIndex(2), 40);
  EXPECT_EQ(top(names), 40);
  EXPECT_EQ(top(sizes), 40);
}

TEST_F(QtHostTest, WhatTheUserDoesReachesTheRuntimeWithItsNotifications) {
  DialogTemplate t = EveryKind();
  Recorder rec;
  rec.onInit = [](Dialog& d) {
    d.ListAddString(16, "one");
    d.ListAddString(16, "two");
    d.ListAddString(17, "red");
    d.ListAddString(17, "green");
  };
  // The runtime belongs to the modal dialog, so this pointer is good only inside the callback,
  // while RunModal is still running.
  Dialog* runtime = nullptr;
  WhenModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<QtDialog*>(w);
    runtime = &dialog->runtime();
    auto* edit = qobject_cast<QLineEdit*>(dialog->Control(10));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "4a-2");  // the letter and the minus are refused by a digits-only box
    EXPECT_EQ(runtime->GetDlgItemText(10), "42");
    runtime->SetDlgItemText(10, "-5");
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, "6");  // a procedure's minus sign stays editable
    EXPECT_EQ(runtime->GetDlgItemText(10), "-56");
    qobject_cast<QAbstractButton*>(dialog->Control(11))->click();
    EXPECT_EQ(runtime->IsDlgButtonChecked(11), ButtonChecked);
    qobject_cast<QAbstractButton*>(dialog->Control(12))->click();
    EXPECT_EQ(runtime->IsDlgButtonChecked(12), ButtonUnchecked) << "a plain check box waits for its procedure";
    // A QCheckBox switches itself on a click, so the dialog has to put the widget back to the
    // state the runtime still holds.
    EXPECT_EQ(qobject_cast<QCheckBox*>(dialog->Control(12))->checkState(), Qt::Unchecked);
    qobject_cast<QAbstractButton*>(dialog->Control(13))->click();
    EXPECT_EQ(runtime->IsDlgButtonChecked(13), ButtonChecked);
    auto* list = qobject_cast<QListWidget*>(dialog->Control(16));
    list->setCurrentRow(1);
    EXPECT_EQ(runtime->ListGetCurSel(16), 1);
    auto* combo = qobject_cast<QComboBox*>(dialog->Control(17));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to stand for a pick from the list.
    emit combo->activated(1);
    EXPECT_EQ(runtime->ListGetCurSel(17), 1);
    EXPECT_EQ(runtime->GetDlgItemText(17), "green");
    // Enter on an edit box sends the default button.
    edit->setFocus();
    // This has to come last: Enter sends the command of default button 30, Recorder ends the
    // dialog on it, and 30 becomes the result of RunModal.
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(host.RunModal(t, rec.Proc(), NoOwner), 30);
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 10, EnChange));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 11, BnClicked));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 12, BnClicked));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 16, LbnSelChange));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 17, CbnSelChange));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 30, BnClicked));
}

// A picture, an edit box and a scroll bar on real widgets: the image drawn
// where the control lies, the point of a click in the image's pixels, the
// keys and wheel of a picture with the focus, a double click and Ctrl+T in
// an edit box, and a scroll bar's range and moves.
TEST_F(QtHostTest, APictureShowsItsImageAndReportsWhereItIsClicked) {
  const DialogTemplate t{.id = 79,
                         .title = "Picture",
                         .width = 160,
                         .height = 100,
                         .controls = {{10, ControlKind::Edit, "785", 4, 4, 40, 12, StyleBorder},
                                      {20, ControlKind::Picture, "", 50, 4, 80, 64, StyleNotify},
                                      {22, ControlKind::ScrollBar, "", 134, 4, 10, 64, StyleNone},
                                      {IdCancel, ControlKind::PushButton, "Cancel", 100, 80, 40, 14, StyleNone}},
                         .linkedLists = {}};
  Recorder rec;
  PixelSize told;
  rec.onInit = [&](Dialog& d) {
    // The size is asked for during InitDialog, before the test looks at any widget, and has to
    // equal the size in pixels the picture has later on the screen. A procedure can therefore
    // scale its image at that point.
    told = d.GetDlgItemPixelSize(20);
    // 4 x 3 pixels: blue everywhere but a red one at (2, 1).
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 12; ++i) rgba.insert(rgba.end(), {0, 0, 255, 255});
    // The pixel at column 2 of row 1 is number 1 * 4 + 2 = 6, so its four bytes start at 24. Byte
    // 24 is red and 26 blue; green stays 0 and alpha 255.
    const std::size_t red = 4 * (1 * 4 + 2);
    rgba[red] = 255;
    rgba[red + 2] = 0;
    d.SetDlgItemPicture(20, 4, 3, rgba);
    d.SetScrollRange(22, 0, 10, 3);
    d.SetScrollPos(22, 2);
  };
  QColor at21, at00;
  QPoint origin;
  int scrollMax = 0, scrollPage = 0;
  std::string boxText;
  WhenModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<QtDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    QWidget* picture = dialog->Control(20);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(told.width, picture->width());
    EXPECT_EQ(told.height, picture->height());
    // The image is drawn unscaled in the middle of the control, so half of the free space on each
    // side gives its top left pixel. Clicks are aimed from there, and the messages are expected to
    // count from that same pixel.
    origin = QPoint((picture->width() - 4) / 2, (picture->height() - 3) / 2);
    const QImage shown = picture->grab().toImage();
    at21 = shown.pixelColor(origin + QPoint(2, 1));
    at00 = shown.pixelColor(origin);
    QTest::mouseClick(picture, Qt::LeftButton, {}, origin + QPoint(2, 1));
    EXPECT_EQ(dialog->runtime().Focus(), 20);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, origin + QPoint(3, 0));
    QTest::keyClick(picture, Qt::Key_PageDown);
    QTest::keyClick(picture, Qt::Key_Home);
    QWheelEvent wheel(QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &wheel);

    auto* edit = qobject_cast<QLineEdit*>(dialog->Control(10));
    ASSERT_NE(edit, nullptr);
    QTest::mouseDClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier);
    boxText = edit->text().toStdString();

    auto* bar = qobject_cast<QScrollBar*>(dialog->Control(22));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    scrollMax = bar->maximum();
    scrollPage = bar->pageStep();
    EXPECT_EQ(bar->value(), 2);
    // The bar stands at 2 with a page of 3, so one page step leads to 5, and the runtime has to
    // know the new position at once.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog->runtime().GetScrollPos(22), 5);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  host.RunModal(t, rec.Proc(), NoOwner);
  EXPECT_EQ(at21, QColor(255, 0, 0));
  EXPECT_EQ(at00, QColor(0, 0, 255));
  const DialogMessage* click = nullptr;
  const DialogMessage* twice = nullptr;
  std::vector<DialogKey> keys;
  int wheel = 0;
  for (const DialogMessage& m : rec.messages) {
    if (m.kind != DialogMessageKind::Command || m.id != 20) continue;
    // A simulated double click starts with an ordinary press, which may be reported as a click
    // too. Keeping the first click found makes sure it is the one at (2, 1).
    if (m.notification == StnClicked && !click) click = &m;
    if (m.notification == StnDblClk) twice = &m;
    if (m.notification == StnKey) keys.push_back(m.key);
    if (m.notification == StnWheel) wheel += m.wheel;
  }
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->x, 2);
  EXPECT_EQ(click->y, 1);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->x, 3);
  EXPECT_EQ(twice->y, 0);
  EXPECT_EQ(keys, (std::vector<DialogKey>{DialogKey::PageDown, DialogKey::Home}));
  EXPECT_EQ(wheel, -1);
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 10, EnDblClk));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 10, EnChooserKey));
  EXPECT_EQ(boxText, "785") << "Ctrl+T types nothing";
  EXPECT_EQ(scrollMax, 10);
  EXPECT_EQ(scrollPage, 3);
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Command, 22, SbnScroll));
}

TEST_F(QtHostTest, ABoxThatKeepsToTheDosCodePageTakesAQuestionMarkForWhatItLacks) {
  const DialogTemplate t{.id = 78,
                         .title = "Names",
                         .width = 120,
                         .height = 40,
                         .controls = {{10, ControlKind::Edit, "", 4, 4, 110, 12, StyleBorder | StyleOemConvert},
                                      {11, ControlKind::Edit, "", 4, 20, 110, 12, StyleBorder}},
                         .linkedLists = {}};
  Recorder rec;
  // Index 0 is the box with StyleOemConvert, index 1 the one without. Both get the same keys, so
  // the difference comes from the style alone.
  std::string shown[2], stored[2];
  WhenModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<QtDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 2; ++i) {
      auto* edit = qobject_cast<QLineEdit*>(dialog->Control(10 + i));
      ASSERT_NE(edit, nullptr);
      edit->setFocus();
      for (const char* typed : {"d", "\xC3\xBC", "\xE2\x82\xAC", "\xC5\x92", "k"}) {  // d, u umlaut, euro, OE, k
        // The event carries its text itself and has the key code 0, so it can also bring
        // characters that have no key of their own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(edit, &press);
      }
      shown[i] = edit->text().toUtf8().toStdString();
      stored[i] = dialog->runtime().GetDlgItemText(10 + i);
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  host.RunModal(t, rec.Proc(), NoOwner);
  // The u umlaut exists in the DOS code page and stays; the euro sign and the OE ligature do not,
  // and each becomes one question mark. Five characters typed stay five characters, however many
  // bytes they took.
  EXPECT_EQ(shown[0], "d\xC3\xBC??k");
  EXPECT_EQ(stored[0], shown[0]);
  EXPECT_EQ(shown[1], "d\xC3\xBC\xE2\x82\xAC\xC5\x92k");
  EXPECT_EQ(stored[1], shown[1]);
}

TEST_F(QtHostTest, EscapeAndTheCloseBoxEndAsTheRuntimeSays) {
  DialogTemplate t = EveryKind();
  {
    Recorder rec;
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(host.RunModal(t, rec.Proc(), NoOwner), IdCancel);
  }
  {
    Recorder rec;
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(host.RunModal(t, rec.Proc(), NoOwner), IdCancel);
    // Recorder does not handle Close, yet the dialog ends with IdCancel: closing the window is
    // first offered to the procedure as Close with id 0 and then leads to the same end as Escape.
    EXPECT_TRUE(rec.Saw(DialogMessageKind::Close, 0));
  }
}

// A view that counts how often it is painted.
class CountingView : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(QtHostTest, TheViewIsDrawnAfreshOnceADialogOrMessageBoxCloses) {
  QWidget window;
  auto* view = new CountingView;
  // The window takes ownership and deletes the view with its other children, which is why the view
  // is made with new and not as a local.
  view->setParent(&window);
  window.resize(100, 100);
  view->resize(100, 100);
  window.show();
  host.SetMainWindow(&window, view);
  // The first paints are let through before the count is taken, so that they can't be mistaken for
  // the redraw after the dialog.
  QApplication::processEvents();
  const int before = view->paints;

  DialogTemplate t = EveryKind();
  Recorder rec;
  WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  host.RunModal(t, rec.Proc(), MainWindowId);
  // A requested repaint waits for the event loop, so without this the count would be read before
  // the view is drawn.
  QApplication::processEvents();
  const int afterDialog = view->paints;
  EXPECT_GT(afterDialog, before);

  WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
            [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
  host.MessageBox(MainWindowId, "Done.", "Finished");
  QApplication::processEvents();
  EXPECT_GT(view->paints, afterDialog);
  // The window is a local and goes at the end of this body, while the host lives on until the
  // fixture is torn down. It must not keep the pointers.
  host.SetMainWindow(nullptr, nullptr);
}

// The main window's menu items are found by their command ids: a change of
// text or state reaches the item, and only that item. The timer calls its
// handler until it is stopped.
TEST_F(QtHostTest, MenuItemsAndTheTimerOfTheMainWindow) {
  QMainWindow window;
  QMenu* edit = window.menuBar()->addMenu("&Edit");
  QAction* undo = edit->addAction("&Undo");
  // The command id is kept in the action's data, which is where SetMenuItem has to find it. The
  // text can't serve as the key, since it is one of the things that change.
  undo->setData(11875);
  undo->setEnabled(false);
  QAction* other = edit->addAction("&Other");
  other->setData(11848);
  host.SetMainWindow(&window, nullptr);
  host.SetMenuItem(11875, "&Undo Replacement", true);
  EXPECT_EQ(undo->text(), "&Undo Replacement");
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(other->text(), "&Other");
  EXPECT_TRUE(other->isEnabled());
  host.SetMenuItem(11875, "&Undo", false);
  EXPECT_EQ(undo->text(), "&Undo");
  EXPECT_FALSE(undo->isEnabled());

  int ticks = 0;
  host.SetTimerHandler([&] { ++ticks; });
  host.SetTimer(5);
  // Two ticks show that the timer repeats instead of firing once. The wait ends as soon as they
  // have come, so the 5000 ms are only the limit for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
  host.SetTimer(0);
  const int stopped = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stopped);
  // The handler refers to the local `ticks`, so it is taken away before that variable goes.
  host.SetTimerHandler({});
  host.SetMainWindow(nullptr, nullptr);
}

TEST_F(QtHostTest, HelpKeysAndRightClicksSendTheHelpRequests) {
  DialogTemplate t = EveryKind();
  Recorder rec;
  WhenModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<QtDialog*>(w);
    dialog->Control(11)->setFocus();
    QTest::keyClick(dialog->Control(11), Qt::Key_F1);
    // Shift+F1, then a click on the control asked about.
    QTest::keyClick(dialog->Control(11), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(2, 2), dialog->Control(30)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(dialog->Control(30), &whatsThis);
    // The help mode belongs to the whole application, and the event above was sent straight to the
    // control. The mode is left by hand so that the right click below is not taken as part of it.
    QWhatsThis::leaveWhatsThisMode();
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(2, 2), dialog->Control(15)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(dialog->Control(15), &right);
    dialog->runtime().EndDialog(0);
  });
  host.RunModal(t, rec.Proc(), NoOwner);
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Help, 11));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::Help, 30));
  EXPECT_TRUE(rec.Saw(DialogMessageKind::ContextMenu, 15));
}

// One row ties the host's own values to Qt's. The button in `press` has to be one the box shows,
// because QMessageBox::button gives null for a button it lacks.
struct BoxCase {
  MbButtons buttons;
  MbIcon icon;
  QMessageBox::StandardButton press;
  MbAnswer answer;
  QMessageBox::Icon shownIcon;
};

TEST_F(QtHostTest, MessageBoxesShowTheExactTextTitleButtonsAndIcon) {
  const BoxCase cases[] = {
      {MbButtons::Ok, MbIcon::None, QMessageBox::Ok, MbAnswer::Ok, QMessageBox::NoIcon},
      {MbButtons::YesNo, MbIcon::Question, QMessageBox::Yes, MbAnswer::Yes, QMessageBox::Question},
      {MbButtons::YesNo, MbIcon::None, QMessageBox::No, MbAnswer::No, QMessageBox::NoIcon},
      {MbButtons::OkCancel, MbIcon::Exclamation, QMessageBox::Cancel, MbAnswer::Cancel, QMessageBox::Warning},
      {MbButtons::YesNoCancel, MbIcon::Stop, QMessageBox::Cancel, MbAnswer::Cancel, QMessageBox::Critical},
      {MbButtons::Ok, MbIcon::Information, QMessageBox::Ok, MbAnswer::Ok, QMessageBox::Information},
  };
  QWidget main;
  host.SetMainWindow(&main, nullptr);
  for (const BoxCase& c : cases) {
    QMessageBox::StandardButtons shownButtons;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This start value is neither null nor the main window, the two results expected below, so the
    // check fails if the callback never ran. It is only compared, never followed.
    QWidget* parent = reinterpret_cast<QWidget*>(1);
    WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      shownButtons = box->standardButtons();
      parent = box->parentWidget();
      // The click ends the box, so everything that is to be checked is copied out before it.
      box->button(c.press)->click();
    });
    // The Ok cases are shown without an owner and must have no parent widget; the others belong to
    // the main window and must have it as parent.
    const MbAnswer answer = host.MessageBox(c.buttons == MbButtons::Ok ? NoOwner : MainWindowId, "Cannot open map!",
                                            "Error While Loading", c.buttons, c.icon);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(text, "Cannot open map!");
    EXPECT_EQ(title, "Error While Loading");
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(parent, c.buttons == MbButtons::Ok ? nullptr : &main);
    const QMessageBox::StandardButtons expected =
        c.buttons == MbButtons::Ok         ? QMessageBox::StandardButtons(QMessageBox::Ok)
        : c.buttons == MbButtons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel)
        : c.buttons == MbButtons::YesNo    ? (QMessageBox::Yes | QMessageBox::No)
                                           : (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shownButtons, expected);
  }
}

TEST(CaseInsensitivePatternTest, MatchesNamesInAnyCase) {
  const QString pattern = CaseInsensitivePattern("*.MAP");
  // Each letter becomes a bracket with both its cases, while the star and the dot pass unchanged.
  // Qt's name filters can then match in any case on a file system that tells cases apart.
  EXPECT_EQ(pattern, "*.[mM][aA][pP]");
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
  for (const char* name : {"E1L1.MAP", "e1l1.map", "Mixed.MaP"}) EXPECT_TRUE(re.match(name).hasMatch()) << name;
  EXPECT_FALSE(re.match("e1l1.mat").hasMatch());
  // A semicolon separates the patterns on the way in and a space on the way out, the form in which
  // Qt's name filters list several patterns.
  EXPECT_EQ(CaseInsensitivePattern("*.GRP;*.con"), "*.[gG][rR][pP] *.[cC][oO][nN]");
  EXPECT_EQ(CaseInsensitivePattern("*.*"), "*.*");
}

TEST_F(QtHostTest, TheOpenDialogOffersTheFiltersAndItsChoiceBecomesTheName) {
  test::TempDir dir;
  dir.Write("E1L1.MAP", "x");
  dir.Write("e2l1.map", "x");
  dir.Write("notes.txt", "x");
  // A successful choice changes the current folder of the whole process, so the old one is kept
  // and restored at the end, before the temporary folder goes and later tests run.
  const std::string before = std::filesystem::current_path().string();
  FileDialogOptions options;
  options.filters = {{"Maps", "*.MAP"}, {"All", "*.*"}};
  options.defaultExtension = "MAP";
  options.fileMustExist = true;
  options.pathMustExist = true;
  QStringList filters, shown;
  QString selected;
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    selected = dialog->selectedNameFilter();
    // The folder is read in the background: wait for the names it shows.
    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // This polls for up to 500 times 10 ms until the two maps are listed. The further 50 ms give a
    // name that should have been filtered out time to appear.
    for (int i = 0; i < 500 && list->model()->rowCount(list->rootIndex()) < 2; ++i) QTest::qWait(10);
    QTest::qWait(50);
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
      shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
    // The dialog opens on the current name, spelled otherwise than the file.
    if (dialog->selectedFiles() != QStringList{QString::fromStdString(dir / "e1l1.map")})
      ADD_FAILURE() << "selected: " << dialog->selectedFiles().join("|").toStdString();
    QMetaObject::invokeMethod(dialog, "accept");
  });
  FileName name;
  name.Assign(dir / "e1l1.map");
  EXPECT_TRUE(host.GetOpenFileName(options, name));
  // The name went in as e1l1.map and comes back as E1L1.MAP: the result takes the spelling of the
  // file on the disk.
  EXPECT_EQ(name.str(), dir / "E1L1.MAP");
  EXPECT_EQ(filters.join("|").toStdString(), "Maps (*.[mM][aA][pP])|All (*.*)");
  EXPECT_EQ(selected.toStdString(), "Maps") << "the filter shows by its description";
  shown.sort();
  EXPECT_EQ(shown.join("|").toStdString(), "E1L1.MAP|e2l1.map") << "map names in either case, nothing else";
  // The path is made canonical because a temporary folder can be reached through a symbolic link,
  // while the current folder is reported with links resolved.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()))
      << "the chosen file's folder is the current folder";
  std::filesystem::current_path(before);
}

TEST_F(QtHostTest, AMissingFileIsRefusedAndTheDialogStaysOpen) {
  test::TempDir dir;
  FileDialogOptions options;
  options.filters = {{"Maps", "*.MAP"}};
  options.fileMustExist = true;
  QString refusal;
  QFileDialog* fileDialog = nullptr;
  WhenModal([&](QWidget* w) {
    fileDialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(fileDialog, nullptr);
    // The refusal box opens while accept is still running, so its callback has to be queued before
    // accept is called. That callback queues a third one, which finds the file dialog modal again
    // and rejects it; this is how the test knows it stayed open.
    WhenModal(
        [&](QWidget* box) {
          refusal = qobject_cast<QMessageBox*>(box)->text();
          qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
          WhenModal([](QWidget* again) { qobject_cast<QDialog*>(again)->reject(); },
                    [](QWidget* again) { return qobject_cast<QFileDialog*>(again) != nullptr; });
        },
        [](QWidget* box) { return qobject_cast<QMessageBox*>(box) != nullptr; });
    QMetaObject::invokeMethod(fileDialog, "accept");
  });
  FileName name;
  name.Assign(dir / "nothere.map");
  EXPECT_FALSE(host.GetOpenFileName(options, name));
  EXPECT_EQ(refusal, "nothere.map\nFile not found.\nCheck the file name and try again.");
  // A dialog that ends without a choice leaves the name as it was passed in, so a caller can go on
  // using it.
  EXPECT_EQ(name.str(), dir / "nothere.map");
}

TEST_F(QtHostTest, ACancelledSaveDialogGivesNoName) {
  FileDialogOptions options;
  options.filters = {{"Maps", "*.MAP"}};
  WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  FileName name;
  name.Assign("untitled.map");
  EXPECT_FALSE(host.GetSaveFileName(options, name));
  EXPECT_EQ(name.str(), "untitled.map");
}

TEST_F(QtHostTest, TheHelpWindowShowsTheContentsATopicOrWhatIsWrong) {
  test::TempDir dir(true);
  host.WinHelp(MainWindowId, "missing.hlp", HelpCommand::Contents);
  // Even a missing file brings up the window: the problem is told in the help text itself, not in
  // a message box that would have to be answered.
  ASSERT_NE(host.HelpWindow(), nullptr);
  EXPECT_TRUE(host.HelpWindow()->ShownText().contains("Cannot find the help file missing.hlp"));

  dir.Write("TAMSORIX.HLP",
            "Tamsorix help 1\n== Welcome\n@contents\nHello.\n== Replace\n@context 604\nReplaces pictures.\n");
  // The file was written as TAMSORIX.HLP and is asked for in small letters, so it has to be found
  // whatever the case of its name.
  host.WinHelp(MainWindowId, "tamsorix.hlp", HelpCommand::Contents);
  EXPECT_EQ(host.HelpWindow()->ShownTitle(), "Welcome");
  EXPECT_EQ(host.HelpWindow()->TopicCount(), 2);

  // Each pair leads from a control id to a help context, and {0, 0} ends the table. Control 306
  // leads to 604, the context of Replace; 304 leads to 607, which no topic in the file has, so the
  // window says that there is no topic.
  const HelpPair table[] = {{306, 604}, {304, 607}, {0, 0}};
  host.WinHelp(7, "tamsorix.hlp", HelpCommand::WmHelp, table, 306);
  EXPECT_EQ(host.HelpWindow()->ShownTitle(), "Replace");
  EXPECT_TRUE(host.HelpWindow()->ShownText().contains("Replaces pictures."));
  host.WinHelp(7, "tamsorix.hlp", HelpCommand::ContextMenu, table, 304);
  EXPECT_TRUE(host.HelpWindow()->ShownText().contains("No help topic is associated with this item."));
  dir.Write("TAMSORIX.HLP", "not a help file");
  // The same name is asked for again after its content was replaced. The error text shows that the
  // file is read anew and not answered from the earlier load.
  host.WinHelp(MainWindowId, "tamsorix.hlp", HelpCommand::Contents);
  EXPECT_TRUE(host.HelpWindow()->ShownText().contains("Cannot read the help file"));
}

TEST_F(QtHostTest, TheHelpWindowIsATopLevelWindowThatEscapeCloses) {
  test::TempDir dir(true);
  dir.Write("tamsorix.hlp", "Tamsorix help 1\n== Welcome\n@contents\nHello.\n");
  host.WinHelp(MainWindowId, "tamsorix.hlp", HelpCommand::Contents);
  QtHelpWindow* help = host.HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->parentWidget(), nullptr) << "owned by no dialog, so none blocks it";
  EXPECT_TRUE(help->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(help->windowModality(), Qt::NonModal);
  QApplication::setActiveWindow(help);
  // Escape goes to the widget with the focus, as a real key would, or to the window itself if
  // nothing has it.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : help, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
  // Asked for again, it shows again.
  host.WinHelp(MainWindowId, "tamsorix.hlp", HelpCommand::Contents);
  // The window is only hidden by Escape and shown again by the next request, so the pointer taken
  // above still refers to the same object.
  EXPECT_TRUE(help->isVisible());
  help->close();
  EXPECT_FALSE(help->isVisible());
}

// Dialogs, message boxes and file dialogs block only the windows that own
// them (so the help window beside them takes input), an ownerless one the
// window it is shown over.
TEST_F(QtHostTest, ModalWindowsBlockOnlyTheirOwners) {
  QWidget main;
  main.resize(200, 200);
  main.show();
  host.SetMainWindow(&main, nullptr);
  // Both start as NonModal, a value the checks below reject, so a callback that never ran can't
  // pass for a window of the right modality.
  Qt::WindowModality dialogModality = Qt::NonModal, boxModality = Qt::NonModal;
  QWindow* boxOver = nullptr;
  WhenModal([&](QWidget* w) {
    dialogModality = w->windowModality();
    WhenModal(
        [&](QWidget* box) {
          boxModality = box->windowModality();
          // The box has no parent widget to ask, so the window it blocks is read from the
          // transient parent of its native window, which exists only once the box has been shown.
          boxOver = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
          QTest::keyClick(box, Qt::Key_Escape);
          WhenModal([](QWidget* again) { QTest::keyClick(again, Qt::Key_Escape); },
                    [](QWidget* again) { return dynamic_cast<QtDialog*>(again) != nullptr; });
        },
        [](QWidget* box) { return qobject_cast<QMessageBox*>(box) != nullptr; });
    // This blocks inside the dialog's own callback until the box is closed. The callback queued
    // above closes it and then queues the one that ends the dialog.
    host.MessageBox(NoOwner, "Done.", "Finished");
  });
  const DialogTemplate t = EveryKind();
  Recorder rec;
  host.RunModal(t, rec.Proc(), MainWindowId);
  EXPECT_EQ(dialogModality, Qt::WindowModal);
  EXPECT_EQ(boxModality, Qt::WindowModal);
  ASSERT_NE(boxOver, nullptr);
  EXPECT_EQ(boxOver->title(), "Every kind") << "the ownerless box blocks the dialog it opened over";
  host.SetMainWindow(nullptr, nullptr);
}

TEST(BesidePlacementTest, RightOfTheWindowElseLeftElseNowhere) {
  struct Case {
    const char* name;
    QRect main;
    QSize dialog;
    QRect screen;
    std::optional<QPoint> at;
  };
  const QRect screen(0, 0, 1280, 1024);
  // The gap to the main window is 8 pixels. On the right: 448 + 8 = 456, and 456 + 824 = 1280 just
  // fits. On the left: 700 - 8 - 600 = 92. At 400, the right side would need 1456 and the left
  // would start at -208, so there is no place. A window at 800 is too low for a height of 420, so
  // the top moves up to 1024 - 420 = 604.
  const Case cases[] = {
      {"right", {0, 0, 448, 448}, {600, 420}, screen, QPoint(456, 0)},
      {"right, exactly filling", {0, 0, 448, 448}, {824, 420}, screen, QPoint(456, 0)},
      {"left when the right is short", {700, 100, 448, 448}, {600, 420}, screen, QPoint(92, 100)},
      {"nowhere: too wide for either side", {400, 0, 448, 448}, {600, 420}, screen, std::nullopt},
      {"nowhere: wider than the screen", {0, 0, 448, 448}, {1400, 420}, screen, std::nullopt},
      {"moved up to stay on the screen", {0, 800, 448, 448}, {600, 420}, screen, QPoint(456, 604)},
      {"a screen that starts elsewhere", {1280, 0, 448, 448}, {600, 420}, QRect(1280, 0, 1280, 1024), QPoint(1736, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QPoint> at = BesidePlacement(c.main, c.dialog, c.screen);
    // Both have to agree on whether there is a place at all before either is read; after this,
    // `at` having a value means that the expected one does too.
    ASSERT_EQ(at.has_value(), c.at.has_value());
    if (at) {
      EXPECT_EQ(at->x(), c.at->x());
      EXPECT_EQ(at->y(), c.at->y());
      // These two hold for any place that is returned, whatever the numbers in the table: the
      // dialog lies wholly on the screen and covers no part of the main window.
      EXPECT_TRUE(c.screen.contains(QRect(*at, c.dialog)));
      EXPECT_FALSE(QRect(*at, c.dialog).intersects(c.main));
    }
  }
}

TEST_F(QtHostTest, DialogsOverThePaletteWindowOpenBesideTheMainWindow) {
  QWidget main;
  main.move(0, 0);
  main.resize(240, 240);
  main.show();
  host.SetMainWindow(&main, nullptr);
  for (bool beside : {true, false}) {
    // The host is given a question to ask, not a fixed setting, so the answer can differ from one
    // dialog to the next. The first round answers yes and the second no, with the same window and
    // template.
    host.PlaceDialogsBeside([beside] { return beside; });
    QRect where;
    WhenModal([&](QWidget* w) {
      where = w->frameGeometry();
      QTest::keyClick(w, Qt::Key_Escape);
    });
    const DialogTemplate t = EveryKind();
    Recorder rec;
    host.RunModal(t, rec.Proc(), MainWindowId);
    if (beside)
      EXPECT_GE(where.left(), main.frameGeometry().right()) << "beside the window";
    else
      EXPECT_TRUE(where.intersects(main.frameGeometry())) << "centred over the window";
  }
  // An empty function turns the placement off again.
  host.PlaceDialogsBeside({});
  host.SetMainWindow(nullptr, nullptr);
}

TEST_F(QtHostTest, TheFileDialogShowsTheSizeAndDateColumnsInFull) {
  test::TempDir dir;
  // About the longest size text there is: "1,023.44 KiB".
  dir.Write("E1L1.MAP", std::string(1048000, 'x'));
  FileDialogOptions options;
  options.filters = {{"Maps", "*.MAP"}};
  bool checked = false;
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // The columns exist only in the detailed view, so the checks on the tree below rest on this
    // mode.
    EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
    auto* tree = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(tree, nullptr);
    // The folder is read in the background, so this waits up to 5 seconds for the first row. The
    // 100 ms after it leave time for the column widths to be set from the row's texts.
    for (int i = 0; i < 500 && tree->model()->rowCount(tree->rootIndex()) < 1; ++i) QTest::qWait(10);
    QTest::qWait(100);
    ASSERT_GE(tree->model()->rowCount(tree->rootIndex()), 1);
    const QHeaderView* header = tree->header();
    for (int column : {1, 3}) {  // Size, Date Modified
      SCOPED_TRACE(column);
      const QString text = tree->model()->index(0, column, tree->rootIndex()).data().toString();
      EXPECT_FALSE(text.isEmpty());
      // The text and the item's margins (3 pixels each side), so nothing is elided.
      EXPECT_GE(header->sectionSize(column), tree->fontMetrics().horizontalAdvance(text) + 6) << text.toStdString();
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
      // The right edge of each column has to lie within the visible part, so that size and date
      // can be read without scrolling sideways.
      EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), tree->viewport()->width());
    }
    checked = true;
    dialog->reject();
  });
  FileName name;
  name.Assign(dir / "e1l1.map");
  host.GetOpenFileName(options, name);
  EXPECT_TRUE(checked);
}

TEST_F(QtHostTest, PostQuitLeavesTheEventLoopWithItsCode) {
  // Qt ignores a request to leave an event loop that isn't running yet. The timer of 0 ms puts the
  // call off until exec() has started, and its code then becomes the result of exec().
  QTimer::singleShot(0, [this] { host.PostQuit(3); });
  EXPECT_EQ(QApplication::exec(), 3);
  EXPECT_TRUE(host.QuitPosted());
  EXPECT_EQ(host.QuitCode(), 3);
}

}  // namespace
}  // namespace tamsorix

// One application object for the whole run, made before the tests and gone
// before the program's own static objects are.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // These widgets need no screen (and none is there when the tests are listed).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform while this object is constructed, so the variable has to be set before.
  // InitGoogleTest has by then taken its own options out of argc and argv.
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
