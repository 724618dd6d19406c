// The group file manager on the Qt host with real widgets: Enter typed in
// the destination box leaves the dialog open with its group.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <string>

#include "grp/GroupManagerDialog.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"
#include "resources/GroupManagerTemplate.h"
#include "tests/grp/GroupFixtures.h"
#include "tests/qt/WhenModal.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

bool IsManager(QWidget* w) { return dynamic_cast<QtDialog*>(w) != nullptr; }
bool IsFileDialog(QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }

TEST(GroupManagerKeys, EnterInTheDestinationBoxKeepsTheDialogAndItsGroup) {
  test::TempDir dir(true);
  dir.Write("G.GRP", test::MakeGroupBytes({{"A.DAT", "aaa"}, {"B.DAT", "bb"}}));
  auto group = std::make_unique<GroupState>();
  group->groupFileName.Assign(dir / "G.GRP");
  QtHost host;
  bool openAfterEnter = false, closedAfterListEnter = false;
  int namesAfterEnter = -1;
  QString boxAfterEnter;
  test::WhenModal(
      [&](QWidget* w) {
        auto* manager = dynamic_cast<QtDialog*>(w);
        // Whatever fails below, the dialog ends (Escape is Cancel).
        struct EndAtLast {
          QtDialog* dialog;
          ~EndAtLast() {
            if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
          }
        } endAtLast{manager};
        // Open the group through its file dialog, which offers the name set above.
        test::WhenModal([](QWidget* files) { QMetaObject::invokeMethod(files, "accept"); }, IsFileDialog);
        QTest::mouseClick(manager->Control(GrpOpen), Qt::LeftButton);
        auto* names = qobject_cast<QListWidget*>(manager->Control(GrpNames));
        auto* box = qobject_cast<QPlainTextEdit*>(manager->Control(GrpDestination));
        ASSERT_NE(names, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(names->count(), 2);

        // Focus moves as it does for a user only in the active window.
        manager->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "out");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        openAfterEnter = manager->isVisible() && group->archive.open;
        namesAfterEnter = names->count();
        boxAfterEnter = box->toPlainText();

        // Elsewhere Enter still presses Close, the dialog's button 1.
        names->setFocus();
        QTest::keyClick(names, Qt::Key_Return);
        closedAfterListEnter = true;
      },
      IsManager);
  const std::intptr_t result = RunGroupManager(*group, host, NoOwner);
  ASSERT_TRUE(closedAfterListEnter);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(namesAfterEnter, 2);
  EXPECT_EQ(boxAfterEnter.toStdString(), "out") << "no line break is typed into the path";
  EXPECT_EQ(result, GrpClose);
}

}  // namespace
}  // namespace tamsorix
