/*
 * Turns Qt's events into window messages and hands them to MainWindowProc through QtGlView::Send,
 * which the menu, the host's timer and the close box use as well. Size and Paint messages are held
 * back until initializeGL has accepted the context and prepared it. A refused context goes to
 * ContextFailed instead, which shows the reason and ends the loop with 1. The window registers
 * itself and its callbacks with the host while it is built and takes them back when it is
 * destroyed.
 */
#include "app/qt/QtMainWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/MainWindowProc.h"
#include "app/StartUp.h"
#include "app/qt/GlFormat.h"
#include "resources/MainMenu.h"

namespace tamsorix {
namespace {

// Rounds down rather than towards zero, so -0.5, just outside the left edge, becomes -1 and not 0.
// The clamp keeps a far-off pointer from wrapping round to the other sign in 16 bits.
std::int16_t Coordinate(double v) {
  return static_cast<std::int16_t>(std::clamp(static_cast<long>(std::floor(v)), -32768L, 32767L));
}

}  // namespace

QtGlView::QtGlView(QtMainWindow& window, Program& program, QtHost& host)
    : QOpenGLWidget(&window), window_(window), program_(program), host_(host), gl_(SystemGlEntryPoints()) {
  setFocusPolicy(Qt::StrongFocus);
  // The pointer is followed with no button held, as the plan view's candidates need.
  setMouseTracking(true);
  // Animated tiles in the textured 3D view move on about 30 times a second.
  auto* animation = new QTimer(this);
  // The state is read at each tick, so the timer can run all the time; update() only schedules a
  // repaint.
  connect(animation, &QTimer::timeout, this, [this] {
    if (program_.WindowMode == Map3DWindow && program_.textured.Enabled && program_.textured.cache.animates) update();
  });
  animation->start(33);
}

void QtGlView::Send(const WindowMessage& message) { MainWindowProc(program_, host_, gl_, message); }

void QtGlView::initializeGL() {
  // Qt makes the context current before this call, as GlContextProblem needs. On a problem
  // prepared_ stays false, which keeps resizeGL and paintGL from touching the context.
  problem_ = GlContextProblem(*context());
  if (problem_) {
    window_.ContextFailed(*problem_);
    return;
  }
  PrepareGl(program_, gl_);
  prepared_ = true;
}

void QtGlView::resizeGL(int width, int height) {
  if (!prepared_) return;
  WindowMessage m;
  m.kind = WindowMessageKind::Size;
  m.width = width;
  m.height = height;
  Send(m);
  // The framebuffer counts device pixels; the pointer counts logical ones.
  const qreal ratio = devicePixelRatioF();
  // Has to follow Send, so that it replaces a viewport set in logical pixels while the Size
  // message was handled. At a ratio of 1.5 a view of 800 x 600 gets a viewport of 1200 x 900.
  if (ratio != 1.0) gl_.Viewport(0, 0, static_cast<int>(width * ratio), static_cast<int>(height * ratio));
}

void QtGlView::paintGL() {
  if (!prepared_) return;
  // A default WindowMessage is a Paint message.
  Send(WindowMessage{});
  ++frames_;
  // With the variable set, one line tells a waiting process that drawing works; the flush gets it
  // through a pipe at once.
  if (frames_ == 1 && std::getenv("TAMSORIX_REPORT_FIRST_FRAME")) {
    std::fprintf(stdout, "first frame\n");
    std::fflush(stdout);
  }
}

WindowMessage QtGlView::Pointer(WindowMessageKind kind, const QPointF& at) const {
  WindowMessage m;
  m.kind = kind;
  m.x = Coordinate(at.x());
  m.y = Coordinate(at.y());
  return m;
}

void QtGlView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    Send(Pointer(WindowMessageKind::LButtonDown, event->position()));
  else if (event->button() == Qt::RightButton)
    Send(Pointer(WindowMessageKind::RButtonDown, event->position()));
}

void QtGlView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    Send(Pointer(WindowMessageKind::LButtonUp, event->position()));
  else if (event->button() == Qt::RightButton)
    Send(Pointer(WindowMessageKind::RButtonUp, event->position()));
}

void QtGlView::mouseMoveEvent(QMouseEvent* event) { Send(Pointer(WindowMessageKind::MouseMove, event->position())); }

void QtGlView::keyPressEvent(QKeyEvent* event) {
  // Keys with a WindowKey are tried first and the typed text second. An event that fits neither
  // goes to the base class, which lets it pass up to the window; the same two tries there send
  // nothing either, so no key is acted on twice.
  if (SendKey(event)) return;
  if (!SendCharacters(event->text())) QOpenGLWidget::keyPressEvent(event);
}

bool QtGlView::SendKey(QKeyEvent* event) {
  WindowMessage m;
  m.kind = WindowMessageKind::KeyDown;
  switch (event->key()) {
    case Qt::Key_Home: m.key = WindowKey::Home; break;
    case Qt::Key_End: m.key = WindowKey::End; break;
    case Qt::Key_Up: m.key = WindowKey::Up; break;
    case Qt::Key_Down: m.key = WindowKey::Down; break;
    case Qt::Key_Left: m.key = WindowKey::Left; break;
    case Qt::Key_Right: m.key = WindowKey::Right; break;
    case Qt::Key_PageUp: m.key = WindowKey::PageUp; break;
    case Qt::Key_PageDown: m.key = WindowKey::PageDown; break;
    default: return false;
  }
  Send(m);
  return true;
}

void QtGlView::wheelEvent(QWheelEvent* event) {
  WindowMessage m;
  m.kind = WindowMessageKind::MouseWheel;
  // Qt counts in eighths of a degree, so a usual notch of 15 degrees gives 120, the unit
  // WindowMessage::wheel uses. Only the vertical part is taken.
  m.wheel = event->angleDelta().y();
  m.x = Coordinate(event->position().x());
  m.y = Coordinate(event->position().y());
  Send(m);
  event->accept();
}

bool QtGlView::SendCharacters(const QString& text) {
  // Typed characters, as the window's character messages carry them.
  bool sent = false;
  for (QChar ch : text) {
    // Keeps to codes 1 to 255: é (0xE9) is sent, the euro sign (0x20AC) is dropped. If nothing is
    // left the caller learns that the text was not used.
    if (ch.unicode() == 0 || ch.unicode() > 0xFF) continue;
    WindowMessage m;
    m.kind = WindowMessageKind::Char;
    m.character = ch.unicode();
    Send(m);
    sent = true;
  }
  return sent;
}

QtMainWindow::QtMainWindow(Program& program, QtHost& host) : program_(program), host_(host) {
  setWindowTitle(MainWindowTitle);
  view_ = new QtGlView(*this, program, host);
  setCentralWidget(view_);
  BuildMenu();
  // Comes before WindowCreated, which is given the host and may need the window through it.
  host_.SetMainWindow(this, view_);
  // The palette window's browsers and editors change what the window shows.
  host_.PlaceDialogsBeside([this] { return program_.WindowMode == PaletteWindow; });
  host_.SetTimerHandler([this] {
    WindowMessage m;
    m.kind = WindowMessageKind::Timer;
    view_->Send(m);
  });
  WindowCreated(program_, host_);
  view_->setFocus();
}

// The callbacks hold `this`, and main's host outlives the window, so the timer is stopped and the
// callbacks are cleared before the members go.
QtMainWindow::~QtMainWindow() {
  host_.SetTimer(0);
  host_.SetTimerHandler({});
  host_.PlaceDialogsBeside({});
  host_.SetMainWindow(nullptr, nullptr);
}

void QtMainWindow::BuildMenu() {
  // A lambda cannot name itself, so it is passed in as `self` to recurse into submenus of any
  // depth.
  auto add = [this](auto& self, QMenu* menu, const MenuItem& item) -> void {
    switch (item.kind) {
      case MenuItemKind::Separator: menu->addSeparator(); break;
      case MenuItemKind::Submenu: {
        QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
        for (const MenuItem& child : item.children) self(self, sub, child);
        break;
      }
      case MenuItemKind::Item: {
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        // Copied so that the lambdas below hold the number itself and not a reference to the menu
        // table's item.
        const int command = item.command;
        action->setData(command);
        QList<QKeySequence> keys;
        for (const std::string& key : item.keys) keys << QKeySequence(QString::fromStdString(key));
        if (!keys.isEmpty()) action->setShortcuts(keys);
        action->setEnabled(!item.greyed);
        // Qt flips a checkable action's mark on every trigger, whether or not the setting changed,
        // so the mark is read again from the program before it is seen.
        if (item.check) {
          action->setCheckable(true);
          // The mark follows the program's setting each time the menu opens.
          connect(menu, &QMenu::aboutToShow, action,
                  [this, action, command] { action->setChecked(MenuItemChecked(program_, command)); });
        }
        connect(action, &QAction::triggered, this, [this, command] {
          WindowMessage m;
          m.kind = WindowMessageKind::Command;
          m.command = command;
          view_->Send(m);
        });
        break;
      }
    }
  };
  for (const MenuItem& top : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(top.text));
    for (const MenuItem& child : top.children) add(add, menu, child);
  }
}

// Takes the frame's share off the outer size: with a frame 10 wider and 40 taller than the inside,
// 1024 x 768 resizes to 1014 x 728. Before the window is shown the frame is not yet known and
// nothing would be taken off, so main calls this after show().
void QtMainWindow::SetOuterSize(int width, int height) {
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  resize(width - (frame.width() - inner.width()), height - (frame.height() - inner.height()));
}

void QtMainWindow::ContextFailed(const std::string& text) {
  // Shown once the context call has returned, then the run ends with 1.
  QTimer::singleShot(0, this, [this, text] {
    host_.MessageBox(NoOwner, text, StartUpErrorTitle);
    host_.PostQuit(1);
  });
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  if (view_->SendKey(event)) return;
  if (!view_->SendCharacters(event->text())) QMainWindow::keyPressEvent(event);
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  // The close box asks the procedure, which ends the loop; the window stays
  // until the loop has ended.
  event->ignore();
  WindowMessage m;
  m.kind = WindowMessageKind::Close;
  view_->Send(m);
}

}  // namespace tamsorix
