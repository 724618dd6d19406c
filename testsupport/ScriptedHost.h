#pragma once
// A host for tests: message boxes and file dialogs answer from queues,
// modal dialogs run a queued script, and every call is recorded with its
// text, title, buttons, icon and owner.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

struct HostCall {
  enum class Kind {
    MessageBox,
    OpenFile,
    SaveFile,
    RunModal,
    WinHelp,
    RequestRedraw,
    RenderNow,
    SetCapture,
    ReleaseCapture,
    PostQuit,
    RunProgram
  };
  Kind kind = Kind::MessageBox;
  WindowId owner = NoOwner;
  std::string text;  // message text; the initial name of a file dialog
  std::string title;
  MbButtons buttons = MbButtons::Ok;
  MbIcon icon = MbIcon::None;
  MbAnswer answer = MbAnswer::Ok;
  FileDialogOptions fileOptions;
  int templateId = 0;
  std::intptr_t dialogResult = 0;
  std::map<int, DialogPicture> pictures;  // RunModal: what each picture control showed at the end
  HelpCommand helpCommand = HelpCommand::Contents;
  int helpControl = 0;
  int helpContext = 0;     // the context id the table gives the control
  int code = 0;            // PostQuit
  ProcessRequest process;  // RunProgram
};

class ScriptedHost : public Host {
 public:
  using DialogScript = std::function<void(Dialog&)>;

  // Answers, used in order. An empty queue answers a message box with its
  // only or negative button (Ok, Cancel, No) and a file dialog with Cancel.
  std::deque<MbAnswer> messageAnswers;
  // Runs while a message box is shown, before it is answered (as the
  // window's timer may).
  std::function<void(std::string_view text)> whileMessageBox;
  std::deque<std::optional<std::string>> fileAnswers;
  // Scripts for the dialogs RunModal shows, in order. A dialog that is still
  // open when its script returns (or that has no script) gets Escape, then
  // is ended with IdCancel if it ignores that.
  std::deque<DialogScript> dialogScripts;
  // What RunProgram answers, in order. With an empty queue it starts the
  // program for real when runPrograms is set, and otherwise answers that
  // the program ran and ended with exit code 0.
  std::deque<Result<ProcessExit>> programAnswers;
  bool runPrograms = false;
  int programTimeLimit = 0;  // seconds a program started for real may take (0: no limit)

  std::vector<HostCall> calls;

  // The main window's state apart from the calls: each menu item as the
  // last change left it (with the number of changes), and the timer's
  // period (0: stopped). A test sends the Timer message itself.
  struct MenuItemShown {
    std::string text;
    bool enabled = true;
  };
  std::map<int, MenuItemShown> menuItems;
  int menuItemChanges = 0;
  int timerMilliseconds = 0;

  void RequestRedraw() override;
  void RenderNow() override;
  void SetTimer(int milliseconds) override;
  void PostQuit(int code) override;
  Result<ProcessExit> RunProgram(const ProcessRequest& request) override;

  // The recorded calls of one kind, and the message boxes' texts in order.
  std::vector<HostCall> CallsOf(HostCall::Kind kind) const;
  std::vector<std::string> MessageTexts() const;
  int Count(HostCall::Kind kind) const;
  void Clear() { calls.clear(); }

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
  std::optional<std::string> NextFile(HostCall::Kind kind, const FileDialogOptions& options,
                                      const std::string& initial);
  WindowId nextWindow_ = 100;
};

}  // namespace tamsorix
