#pragma once
// The one top-level window: the menu bar built from the menu table and an
// OpenGL view. Qt events become window messages for the main window
// procedure; the procedure does the work.
#include <QMainWindow>
#include <QOpenGLWidget>
#include <optional>
#include <string>

#include "app/Program.h"
#include "app/WindowMessage.h"
#include "gl/OpenGl.h"
#include "platform/qt/QtHost.h"

namespace tamsorix {

class QtMainWindow;

class QtGlView : public QOpenGLWidget {
 public:
  QtGlView(QtMainWindow& window, Program& program, QtHost& host);

  // Set once the context has been made and checked.
  bool Prepared() const { return prepared_; }
  const std::optional<std::string>& Problem() const { return problem_; }
  long FramesDrawn() const { return frames_; }
  // Hands a message to the main window procedure.
  void Send(const WindowMessage& message);
  // Typed characters become character messages; false when there were none.
  bool SendCharacters(const QString& text);
  // Keys that type nothing (Home, End, the arrows, Page Up and Down) become
  // key messages; false for others.
  bool SendKey(QKeyEvent* event);

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  WindowMessage Pointer(WindowMessageKind kind, const QPointF& at) const;

  QtMainWindow& window_;
  Program& program_;
  QtHost& host_;
  OpenGl gl_;
  bool prepared_ = false;
  std::optional<std::string> problem_;
  long frames_ = 0;
};

class QtMainWindow : public QMainWindow {
 public:
  QtMainWindow(Program& program, QtHost& host);
  ~QtMainWindow() override;

  QtGlView& view() { return *view_; }
  // Gives the window its outer size (frame included, when there is one).
  void SetOuterSize(int width, int height);
  // A failure found once the window's context exists: shown, then the loop ends with 1.
  void ContextFailed(const std::string& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Keys that reach the window itself (before the view has the focus).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenu();

  Program& program_;
  QtHost& host_;
  QtGlView* view_;
};

}  // namespace tamsorix
