// Context help of a real dialog on the Qt host: the optimisation processor
// asks for the topics of the built help file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>
#include <filesystem>
#include <functional>
#include <memory>

#include "editors/OptimisationProcessor.h"
#include "map/MapDocument.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtHost.h"
#include "resources/OptimisationProcessorTemplate.h"
#include "tests/qt/WhenModal.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

void WhenModal(std::function<void(QtDialog&)> act) {
  test::WhenModal([act](QWidget* w) { act(*dynamic_cast<QtDialog*>(w)); },
                  [](QWidget* w) { return dynamic_cast<QtDialog*>(w) != nullptr; });
}

class QtDialogHelpTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(TAMSORIX_BUILT_HELP_FILE, dir / "tamsorix.hlp"); }
  test::TempDir dir{true};
  QtHost host;
  std::unique_ptr<MapDocument> map = std::make_unique<MapDocument>();
};

TEST_F(QtDialogHelpTest, ShiftF1ThenAClickOnReplaceShowsItsTopic) {
  WhenModal([](QtDialog& dialog) {
    QWidget* replace = dialog.Control(OptReplace);
    ASSERT_NE(replace, nullptr);
    QTest::keyClick(&dialog, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    // The click asks for help instead of pressing the button.
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(3, 3), replace->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(replace, &whatsThis);
    QWhatsThis::leaveWhatsThisMode();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  RunOptimisationProcessor(*map, host, NoOwner);
  ASSERT_NE(host.HelpWindow(), nullptr);
  EXPECT_EQ(host.HelpWindow()->ShownTitle(), "Replace");
}

// Shift+F1 starts the help mode for one click: a click on Replace shows its
// topic without pressing it, or Escape leaves the mode without ending the
// dialog; either way the next click acts (Close ends the dialog).
TEST_F(QtDialogHelpTest, TheHelpModeEndsAfterOneClickOrEscape) {
  for (bool byClick : {true, false}) {
    SCOPED_TRACE(byClick ? "a click" : "Escape");
    bool modeAfter = true, openAfter = false, endedByClose = false;
    QString helpShown;
    WhenModal([&](QtDialog& dialog) {
      QTest::keyClick(&dialog, Qt::Key_F1, Qt::ShiftModifier);
      ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
      if (byClick)
        QTest::mouseClick(dialog.Control(OptReplace), Qt::LeftButton);
      else
        QTest::keyClick(&dialog, Qt::Key_Escape);
      modeAfter = QWhatsThis::inWhatsThisMode();
      openAfter = !dialog.runtime().HasEnded();
      helpShown = host.HelpWindow() && host.HelpWindow()->isVisible() ? host.HelpWindow()->ShownTitle() : QString();
      QTest::mouseClick(dialog.Control(OptClose), Qt::LeftButton);
      endedByClose = dialog.runtime().HasEnded();
      if (!endedByClose) {  // still in the mode: leave it and end the dialog
        QWhatsThis::leaveWhatsThisMode();
        QTest::keyClick(&dialog, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(RunOptimisationProcessor(*map, host, NoOwner), OptClose);
    EXPECT_FALSE(modeAfter);
    EXPECT_TRUE(openAfter);
    EXPECT_TRUE(endedByClose);
    EXPECT_EQ(helpShown.toStdString(), byClick ? "Replace" : "");
    if (host.HelpWindow()) host.HelpWindow()->hide();
  }
}

TEST_F(QtDialogHelpTest, F1AsksForTheFocusedBoxAndARightClickForTheButton) {
  QString afterF1, afterRightClick;
  WhenModal([&](QtDialog& dialog) {
    QWidget* newImage = dialog.Control(OptNewImage);
    ASSERT_NE(newImage, nullptr);
    QTest::keyClick(newImage, Qt::Key_F1);
    afterF1 = host.HelpWindow() ? host.HelpWindow()->ShownTitle() : QString();
    QWidget* close = dialog.Control(OptClose);
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3), close->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(close, &right);
    afterRightClick = host.HelpWindow() ? host.HelpWindow()->ShownTitle() : QString();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  RunOptimisationProcessor(*map, host, NoOwner);
  EXPECT_EQ(afterF1, "New image");
  EXPECT_EQ(afterRightClick, "Close");
}

}  // namespace
}  // namespace tamsorix
