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
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

void WhenModal(std::function<void(QtDialog&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start();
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
