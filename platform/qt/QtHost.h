#pragma once
// The host on real Qt widgets: modal dialogs built from the templates,
// message boxes, file dialogs, the help window, redraws of the main view,
// pointer capture, the main window's menu items and timer and the end of
// the event loop.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/Host.h"

namespace tamsorix {

class QtHelpWindow;

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  // The main window (owner of MainWindowId) and the widget that draws the
  // view (redraws, capture). Either may be null, as in widget tests.
  void SetMainWindow(QWidget* window, QWidget* view);
  QWidget* WindowFor(WindowId id) const;

  void RequestRedraw() override;
  void RenderNow() override;
  int StatusFrameMilliseconds() const override { return 16; }
  void SetTimer(int milliseconds) override;
  void PostQuit(int code) override;
  // What the main window does on each tick of the timer (it sends itself a
  // Timer message).
  void SetTimerHandler(std::function<void()> handler) { timerHandler_ = std::move(handler); }

  bool QuitPosted() const { return quitPosted_; }
  int QuitCode() const { return quitCode_; }
  // The help window, once a help request has opened it.
  QtHelpWindow* HelpWindow() const { return help_.get(); }

  // The widget of each running dialog, for owners of boxes opened from it.
  void RegisterDialog(WindowId id, QWidget* widget);
  void UnregisterDialog(WindowId id);

  // While `when` holds, a dialog owned by the main window opens beside it
  // (screen permitting), so what the dialog changes in the window stays in view.
  void PlaceDialogsBeside(std::function<bool()> when) { placeBeside_ = std::move(when); }

  // The window a modal window of `owner` blocks: the owner's, else (no
  // owner) the latest running dialog or the main window. A modal window
  // blocks only that window and the ones that own it, so the help window
  // takes input beside any of them.
  QWidget* ModalParent(WindowId owner) const;
  // Makes `modal` block the windows of `owner`: it is shown over its owner,
  // and an ownerless one, which has no parent widget, over ModalParent.
  void BlockOwner(QWidget& modal, WindowId owner) const;

 protected:
  std::intptr_t ShowModalDialog(const DialogTemplate& dialog, DialogProc proc, WindowId owner) override;
  void CapturePointer() override;
  void ReleasePointer() override;
  MbAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons,
                          MbIcon icon) override;
  void ShowHelp(WindowId window, std::string_view file, HelpCommand command, HelpTable table, int control) override;
  void ShowMenuItem(int command, std::string_view text, bool enabled) override;
  std::optional<std::string> ChooseOpenFile(const FileDialogOptions& options, const std::string& initial) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogOptions& options, const std::string& initial) override;

 private:
  std::optional<std::string> ChooseFile(const FileDialogOptions& options, const std::string& initial, bool save);

  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> view_;
  std::map<WindowId, QPointer<QWidget>> dialogs_;
  WindowId nextDialog_ = 100;
  std::unique_ptr<QtHelpWindow> help_;
  std::function<bool()> placeBeside_;
  QTimer timer_;
  std::function<void()> timerHandler_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};

// A filter pattern ("*.MAP;*.map") written so that names match whatever
// their case ("*.[mM][aA][pP]").
QString CaseInsensitivePattern(const std::string& pattern);

}  // namespace tamsorix
