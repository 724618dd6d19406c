#pragma once
// What the behaviour needs of the windowing system: message boxes, the file
// dialogs, modal dialogs from templates, help requests, redraws, pointer
// capture, the main window's menu items and timer, the end of the message
// loop and starting other programs. The Qt host shows real widgets;
// the scripted host answers from queues and records every call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/FileName.h"
#include "platform/Help.h"
#include "platform/Process.h"

namespace tamsorix {

class Dialog;
struct DialogMessage;

// Windows are named by small numbers: 0 is "no owner", 1 the main window;
// a host gives each dialog it runs a number of its own.
using WindowId = int;
inline constexpr WindowId NoOwner = 0;
inline constexpr WindowId MainWindowId = 1;

enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Exclamation, Question, Information, Stop };
enum class MbAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct FileFilter {
  std::string description;
  std::string pattern;  // "*.MAP"; several patterns separated by ';'
};

struct FileDialogOptions {
  WindowId owner = NoOwner;
  std::string title;
  std::vector<FileFilter> filters;
  int filterIndex = 1;           // 1-based, as the common dialog counts
  std::string defaultExtension;  // appended (after a '.') to a name without one
  bool hideReadOnly = false;
  bool pathMustExist = false;
  bool fileMustExist = false;
  bool noReadOnlyReturn = false;
  bool noChangeDir = false;  // when false, a confirmed choice makes its folder current
};

// The settings the tool's own file commands share: owned by the main window,
// read-only box hidden, the folder must exist (and, for opening, the file),
// no read-only answer, and a confirmed choice makes its folder current.
inline FileDialogOptions MainFileDialog(std::vector<FileFilter> filters, std::string defaultExtension, bool forOpen) {
  FileDialogOptions o;
  o.owner = MainWindowId;
  o.filters = std::move(filters);
  o.filterIndex = 1;
  o.defaultExtension = std::move(defaultExtension);
  o.hideReadOnly = true;
  o.pathMustExist = true;
  o.fileMustExist = forOpen;
  o.noReadOnlyReturn = true;
  o.noChangeDir = false;
  return o;
}

// A dialog procedure: returns whether it handled the message.
using DialogProc = std::function<bool(Dialog&, const DialogMessage&)>;

class Host {
 public:
  virtual ~Host() = default;

  MbAnswer MessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons = MbButtons::Ok,
                      MbIcon icon = MbIcon::None) {
    ModalOpens();
    ++messageBoxes_;
    const MbAnswer answer = ShowMessageBox(owner, text, title, buttons, icon);
    --messageBoxes_;
    return answer;
  }
  // Whether a message box is waiting for its answer (what the timer's work
  // must not act in the middle of: a question between a document's new name
  // and its loading, say).
  bool MessageBoxShown() const { return messageBoxes_ > 0; }

  // The file dialogs use `name` as their buffer: they open on it, and a
  // confirmed choice replaces it, gets the default extension when it has
  // none, and (unless noChangeDir) makes its folder the current folder. A
  // choice that does not fit the buffer is refused with a message. Returns
  // false when nothing was confirmed.
  bool GetOpenFileName(const FileDialogOptions& options, FileName& name);
  bool GetSaveFileName(const FileDialogOptions& options, FileName& name);

  // Runs a modal dialog and returns what its procedure passed to EndDialog.
  std::intptr_t RunModal(const DialogTemplate& dialog, DialogProc proc, WindowId owner) {
    ModalOpens();
    return ShowModalDialog(dialog, std::move(proc), owner);
  }

  // A help request. `table` and `control` are given for the context-help
  // commands (WmHelp, ContextMenu); Contents has neither.
  void WinHelp(WindowId window, std::string_view file, HelpCommand command, HelpTable table = {}, int control = 0) {
    ShowHelp(window, file, command, table, control);
  }

  virtual void RequestRedraw() = 0;  // a frame when the loop gets to it
  virtual void RenderNow() = 0;      // a frame drawn before returning

  // How soon after one status text a screen can show the next apart from
  // it (milliseconds); 0 where every text counts, as in a test's record.
  virtual int StatusFrameMilliseconds() const { return 0; }

  // Pointer capture for the main window: moves and the release reach it
  // wherever the pointer is. A modal dialog, message box or file dialog that
  // opens takes the pointer for itself: the capture is released then, and
  // `lost` is called so that whoever took the capture can end its drag.
  void SetCapture(std::function<void()> lost = {}) {
    captureLost_ = std::move(lost);
    captured_ = true;
    CapturePointer();
  }
  void ReleaseCapture() {
    captured_ = false;
    captureLost_ = nullptr;
    ReleasePointer();
  }
  bool HasCapture() const { return captured_; }

  // The text of the main window's menu item `command` and whether it can
  // be chosen (greyed when not). Only a change reaches the window.
  void SetMenuItem(int command, std::string_view text, bool enabled) {
    MenuItemState state{std::string(text), enabled};
    auto it = menuItems_.find(command);
    if (it != menuItems_.end() && it->second == state) return;
    menuItems_[command] = state;
    ShowMenuItem(command, text, enabled);
  }

  // The main window gets a Timer message every `milliseconds` from now on;
  // 0 stops them.
  virtual void SetTimer(int milliseconds) = 0;

  virtual void PostQuit(int code) = 0;

  // Starts a program and waits for it to end (the window is not redrawn
  // meanwhile). The error says why it could not start.
  virtual Result<ProcessExit> RunProgram(const ProcessRequest& request) { return RunProcess(request); }

 protected:
  virtual std::intptr_t ShowModalDialog(const DialogTemplate& dialog, DialogProc proc, WindowId owner) = 0;
  virtual void CapturePointer() = 0;
  virtual void ReleasePointer() = 0;
  virtual MbAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons,
                                  MbIcon icon) = 0;
  virtual void ShowHelp(WindowId window, std::string_view file, HelpCommand command, HelpTable table, int control) = 0;
  virtual void ShowMenuItem(int command, std::string_view text, bool enabled) = 0;
  // The user's choice, starting from `initial`; nothing when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const FileDialogOptions& options, const std::string& initial) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialogOptions& options, const std::string& initial) = 0;

 private:
  // Before any modal window shows: a capture held is given up.
  void ModalOpens() {
    if (!captured_) return;
    std::function<void()> lost = std::move(captureLost_);
    ReleaseCapture();
    if (lost) lost();
  }

  struct MenuItemState {
    std::string text;
    bool enabled = true;
    bool operator==(const MenuItemState&) const = default;
  };

  bool captured_ = false;
  int messageBoxes_ = 0;
  std::function<void()> captureLost_;
  std::map<int, MenuItemState> menuItems_;
  bool Confirm(const FileDialogOptions& options, FileName& name, std::optional<std::string> choice, bool mustExist);
};

}  // namespace tamsorix
