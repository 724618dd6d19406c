// A status text set while a dialog's command handler is still working is
// on the screen before the handler returns: the handler runs the event loop
// not once, and a screenshot taken from outside the program shows the text,
// also the second of two texts set one right after the other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/Dialog.h"
#include "platform/DialogStatus.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

constexpr int StatusControl = 50;
constexpr int WorkButton = 60;

DialogTemplate WorkingDialog() {
  DialogTemplate t;
  t.id = 5;
  t.title = "Working";
  t.width = 200;
  t.height = 60;
  t.controls = {
      {StatusControl, ControlKind::Static, "Idle", 8, 8, 184, 10, StyleNone},
      {WorkButton, ControlKind::PushButton, "Work", 8, 30, 50, 14, StyleDefault},
  };
  return t;
}

// The status control's pixels in a screenshot of the dialog's window taken
// by another program, so only what reached the X server counts.
QImage ShotOfStatus(QtDialog& dialog, const test::TempDir& dir, const std::string& name) {
  const std::string file = dir / (name + ".png");
  const std::string command = "import -window " + std::to_string(dialog.winId()) + " '" + file + "'";
  if (std::system(command.c_str()) != 0) return {};
  QImage shot(QString::fromStdString(file));
  QWidget* status = dialog.Control(StatusControl);
  const QRect box(status->mapTo(&dialog, QPoint(0, 0)) * dialog.devicePixelRatio(),
                  status->size() * dialog.devicePixelRatio());
  return shot.copy(box).convertToFormat(QImage::Format_RGB32);
}

TEST(QtStatusRepaint, AStatusTextShowsBeforeTheHandlerReturns) {
  test::TempDir dir;
  QtHost host;
  QImage before, during, later, after;
  int handlerEventsSeen = -1;
  const DialogTemplate t = WorkingDialog();
  QtDialog* shown = nullptr;
  auto proc = [&](Dialog& dialog, const DialogMessage& m) {
    if (m.kind != DialogMessageKind::Command || m.id != WorkButton) return false;
    // The handler's work: what it shows must not wait for the event loop.
    int events = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++events; });
    probe.start(0);
    before = ShotOfStatus(*shown, dir, "before");
    DialogStatusFeedback feedback(dialog, StatusControl);
    feedback.SetStatus("Writing data  -  65536/131072");
    during = ShotOfStatus(*shown, dir, "during");
    // Two texts at once, as a quick step and the next one give them: the
    // second is what the screen shows while its step runs.
    feedback.SetStatus("Reading the directory");
    feedback.SetStatus("Extracting E1L1.MAP  -  65536/131072");
    later = ShotOfStatus(*shown, dir, "later");
    handlerEventsSeen = events;
    return true;
  };
  QTimer::singleShot(0, [&] {
    shown = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // Drawn once with its first text before the work starts.
    QTest::qWait(50);
    shown->runtime().SendCommand(WorkButton);
    QTest::qWait(50);
    after = ShotOfStatus(*shown, dir, "after");
    shown->runtime().EndDialog(IdOk);
  });
  host.RunModal(t, proc, NoOwner);
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(during.isNull());
  ASSERT_FALSE(after.isNull());
  EXPECT_EQ(handlerEventsSeen, 0);  // no event was delivered inside the handler
  ASSERT_FALSE(later.isNull());
  EXPECT_NE(during, before);  // each new text is on the screen ...
  EXPECT_NE(later, during);
  EXPECT_EQ(later, after);  // ... exactly as it is once the loop has run
}

}  // namespace
}  // namespace tamsorix

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
