/*
 * Stands in for the window system: calls from the code under test are answered from queues the
 * test filled beforehand, and are noted in calls for it to inspect afterwards. Modal dialogs are
 * real Dialog objects driven by a script, with this host passed to them, so what they ask of it
 * lands in the same list. Menu items and the timer are kept as current state rather than as calls.
 */
#include "testsupport/ScriptedHost.h"

#include <algorithm>

namespace tamsorix {

MbAnswer ScriptedHost::ShowMessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons,
                                      MbIcon icon) {
  // The callback runs before the queue is looked at, so it can still supply the answer. Calls it
  // makes are recorded ahead of this message box.
  if (whileMessageBox) whileMessageBox(text);
  MbAnswer answer;
  if (!messageAnswers.empty()) {
    answer = messageAnswers.front();
    messageAnswers.pop_front();
  } else {
    switch (buttons) {
      case MbButtons::Ok: answer = MbAnswer::Ok; break;
      case MbButtons::YesNo: answer = MbAnswer::No; break;
      // Button sets other than Ok and YesNo fall back to Cancel.
      default: answer = MbAnswer::Cancel; break;
    }
  }
  HostCall call;
  call.kind = HostCall::Kind::MessageBox;
  call.owner = owner;
  call.text = text;
  call.title = title;
  call.buttons = buttons;
  call.icon = icon;
  call.answer = answer;
  calls.push_back(std::move(call));
  return answer;
}

std::optional<std::string> ScriptedHost::NextFile(HostCall::Kind kind, const FileDialogOptions& options,
                                                  const std::string& initial) {
  std::optional<std::string> answer;
  // A queued nullopt and an empty queue both mean the user cancelled. The answer itself is not
  // stored in the recorded call.
  if (!fileAnswers.empty()) {
    answer = fileAnswers.front();
    fileAnswers.pop_front();
  }
  HostCall call;
  call.kind = kind;
  call.owner = options.owner;
  call.text = initial;
  call.title = options.title;
  call.fileOptions = options;
  calls.push_back(std::move(call));
  return answer;
}

std::optional<std::string> ScriptedHost::ChooseOpenFile(const FileDialogOptions& options, const std::string& initial) {
  return NextFile(HostCall::Kind::OpenFile, options, initial);
}

std::optional<std::string> ScriptedHost::ChooseSaveFile(const FileDialogOptions& options, const std::string& initial) {
  return NextFile(HostCall::Kind::SaveFile, options, initial);
}

std::intptr_t ScriptedHost::ShowModalDialog(const DialogTemplate& dialogTemplate, DialogProc proc, WindowId owner) {
  // The call is recorded before the dialog runs, so calls made from inside it follow. Its position
  // is kept instead of a reference because those calls can make the vector reallocate; calls must
  // therefore not be cleared while the dialog is open.
  const std::size_t index = calls.size();
  HostCall call;
  call.kind = HostCall::Kind::RunModal;
  call.owner = owner;
  call.title = dialogTemplate.title;
  call.templateId = dialogTemplate.id;
  calls.push_back(std::move(call));

  DialogScript script;
  if (!dialogScripts.empty()) {
    script = std::move(dialogScripts.front());
    // The script leaves the queue before it runs, so a dialog opened from within it takes the next
    // script.
    dialogScripts.pop_front();
  }
  Dialog dialog(dialogTemplate, std::move(proc), *this, nextWindow_++, owner);
  dialog.SendInit();
  // Initialisation may already have ended the dialog; its script is then used up without running.
  if (script && !dialog.HasEnded()) script(dialog);
  if (!dialog.HasEnded()) dialog.PressEscape();
  // Ensures there is a result even when the dialog ignores Escape, so a test cannot hang here.
  if (!dialog.HasEnded()) dialog.EndDialog(IdCancel);
  calls[index].dialogResult = dialog.EndResult();
  // The pictures are read while the dialog still exists, since it is destroyed on return.
  for (const ControlTemplate& c : dialogTemplate.controls)
    if (c.kind == ControlKind::Picture) calls[index].pictures[c.id] = dialog.GetDlgItemPicture(c.id);
  return dialog.EndResult();
}

void ScriptedHost::ShowHelp(WindowId window, std::string_view file, HelpCommand command, HelpTable table, int control) {
  HostCall call;
  call.kind = HostCall::Kind::WinHelp;
  call.owner = window;
  call.text = file;
  call.helpCommand = command;
  call.helpControl = control;
  // The context is looked up here so that a test can check the help topic without having the
  // table.
  call.helpContext = HelpContextFor(table, control);
  calls.push_back(std::move(call));
}

namespace {
HostCall Simple(HostCall::Kind kind) {
  HostCall call;
  call.kind = kind;
  return call;
}
}  // namespace

void ScriptedHost::RequestRedraw() { calls.push_back(Simple(HostCall::Kind::RequestRedraw)); }
void ScriptedHost::RenderNow() { calls.push_back(Simple(HostCall::Kind::RenderNow)); }
void ScriptedHost::CapturePointer() { calls.push_back(Simple(HostCall::Kind::SetCapture)); }
void ScriptedHost::ReleasePointer() { calls.push_back(Simple(HostCall::Kind::ReleaseCapture)); }

void ScriptedHost::ShowMenuItem(int command, std::string_view text, bool enabled) {
  menuItems[command] = {std::string(text), enabled};
  // Counts every call, also one that leaves the text and state as they were.
  ++menuItemChanges;
}

void ScriptedHost::SetTimer(int milliseconds) { timerMilliseconds = milliseconds; }

void ScriptedHost::PostQuit(int code) {
  HostCall call;
  call.kind = HostCall::Kind::PostQuit;
  call.code = code;
  calls.push_back(std::move(call));
}

// The request is recorded whichever way it is answered. A queued answer wins over runPrograms, so
// a test can fake one run and let later ones start for real.
Result<ProcessExit> ScriptedHost::RunProgram(const ProcessRequest& request) {
  HostCall call;
  call.kind = HostCall::Kind::RunProgram;
  call.process = request;
  calls.push_back(std::move(call));
  if (!programAnswers.empty()) {
    Result<ProcessExit> answer = std::move(programAnswers.front());
    programAnswers.pop_front();
    return answer;
  }
  // A limit of 0 or less passes the request on unchanged.
  if (runPrograms) return RunProcess(programTimeLimit > 0 ? WithTimeLimit(request, programTimeLimit) : request);
  return ProcessExit{};
}

// Returns copies, which stay valid when calls grows or is cleared.
std::vector<HostCall> ScriptedHost::CallsOf(HostCall::Kind kind) const {
  std::vector<HostCall> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](const HostCall& c) { return c.kind == kind; });
  return out;
}

std::vector<std::string> ScriptedHost::MessageTexts() const {
  std::vector<std::string> out;
  for (const HostCall& c : calls)
    if (c.kind == HostCall::Kind::MessageBox) out.push_back(c.text);
  return out;
}

int ScriptedHost::Count(HostCall::Kind kind) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.kind == kind; }));
}

}  // namespace tamsorix
