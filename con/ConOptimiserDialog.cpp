/*
 * Drives the optimiser dialog, from its messages to the run itself. RunConOptimiser opens it
 * modally and passes each message to ConOptimiserProc, which keeps two check boxes at fixed
 * states, serves the browse buttons and starts OptimiseConFile. The edit fields are what counts at
 * the start of a run: their text is copied into the buffers of ConOptimiserFiles, and the input
 * and output names go from there to OptimiseConScript.
 */
#include "con/ConOptimiserDialog.h"

#include <string>
#include <vector>

#include "con/ConOptimise.h"
#include "platform/DialogStatus.h"
#include "resources/ConOptimiserTemplate.h"

namespace tamsorix {
namespace {

// What the edit fields hold, as a buffer of 256 characters takes it.
constexpr std::size_t FieldBuffer = 256;

// The tool's file dialog settings, owned by the optimiser dialog; the open
// dialog asks only that the folder and the file exist.
FileDialogOptions OwnedDialog(WindowId owner, std::vector<FileFilter> filters, std::string extension, bool forOpen) {
  FileDialogOptions o = MainFileDialog(std::move(filters), std::move(extension), forOpen);
  o.owner = owner;
  // Only the open dialog has these two switched off; a save dialog keeps what MainFileDialog set.
  if (forOpen) o.hideReadOnly = o.noReadOnlyReturn = false;
  return o;
}

std::vector<FileFilter> ConFilters() { return {{"Con files", "*.CON"}, {"All", "*.*"}}; }

// Every message but the initialisation first puts the two boxes back.
void EnforceBoxes(Dialog& dialog) {
  // Writes only when the box has changed, so the status line is not overwritten on every message.
  // If both boxes were wrong, the log text is the one that stays, being set second.
  if (dialog.IsDlgButtonChecked(ConVerboseBox) != ButtonChecked) {
    dialog.CheckDlgButton(ConVerboseBox, ButtonChecked);
    dialog.SetDlgItemText(ConStatusLine, VerboseEnforcedText);
  }
  if (dialog.IsDlgButtonChecked(ConLogBox) != ButtonUnchecked) {
    dialog.CheckDlgButton(ConLogBox, ButtonUnchecked);
    dialog.SetDlgItemText(ConStatusLine, LogDisabledText);
  }
}

void Browse(Dialog& dialog, bool open, const FileDialogOptions& options, FileName& buffer, int field) {
  const bool chosen =
      open ? dialog.host().GetOpenFileName(options, buffer) : dialog.host().GetSaveFileName(options, buffer);
  // A cancelled dialog leaves the field as it was. A chosen name has to reach the field, because
  // OptimiseConFile reads the names from there.
  if (chosen) dialog.SetDlgItemText(field, buffer.str());
}

// A field's text into its buffer. A name longer than 255 characters is
// refused, never cut (a cut name would read or replace another file).
bool Take(Dialog& dialog, int field, const char* what, FileName& buffer) {
  const std::string text = dialog.GetDlgItemText(field);
  // With FieldBuffer at 256, a name of 255 characters passes and one of 256 is refused. The buffer
  // keeps its old name on refusal.
  if (text.size() >= FieldBuffer) {
    dialog.host().MessageBox(
        NoOwner,
        std::string("The name of the ") + what + " is longer than 255 characters. Nothing was read or written.",
        "Feedback");
    return false;
  }
  buffer.Assign(text);
  return true;
}

}  // namespace

FileDialogOptions ConInputDialog(WindowId owner) { return OwnedDialog(owner, ConFilters(), "CON", true); }

FileDialogOptions ConOutputDialog(WindowId owner) { return OwnedDialog(owner, ConFilters(), "CON", false); }

FileDialogOptions ConLogDialog(WindowId owner) {
  return OwnedDialog(owner, {{"Log files", "*.LOG"}, {"Text files", "*.TXT"}, {"All", "*.*"}}, "LOG", false);
}

// Nothing is read from the fields until the notice is answered with OK, so any other answer leaves
// files and con unchanged.
void OptimiseConFile(Dialog& dialog, ConState& con, ConOptimiserFiles& files) {
  if (dialog.host().MessageBox(NoOwner, OptimiseNoticeText, OptimiseNoticeTitle, MbButtons::OkCancel) != MbAnswer::Ok)
    return;
  // Stops at the first name that is too long, so one message is shown at most. If the output name
  // is refused, the input buffer already holds its new name and the log field has not been read.
  if (!Take(dialog, ConInputField, "original file", files.ConInputFileName) ||
      !Take(dialog, ConOutputField, "optimised file", files.ConOutputFileName) ||
      !Take(dialog, ConLogField, "log file", files.ConLogFileName))
    return;
  DialogStatusFeedback status(dialog, ConStatusLine);
  // The result can be dropped because each failing step has already reported through status.
  OptimiseConScript(con, files.ConInputFileName.str(), files.ConOutputFileName.str(), status);
}

bool ConOptimiserProc(Dialog& dialog, const DialogMessage& message, ConState& con, ConOptimiserFiles& files) {
  // Returns before EnforceBoxes, which would otherwise find the verbose box still unchecked and
  // put its text on the status line as the dialog opens.
  if (message.kind == DialogMessageKind::InitDialog) {
    dialog.CheckDlgButton(ConVerboseBox, ButtonChecked);
    return true;
  }
  // Runs ahead of the switch, so a click on either box is undone even though its message is not
  // handled below.
  EnforceBoxes(dialog);
  switch (message.kind) {
    case DialogMessageKind::Command:
      switch (message.id) {
        case ConBrowseInput:
          Browse(dialog, true, ConInputDialog(dialog.Window()), files.ConInputFileName, ConInputField);
          return true;
        case ConBrowseOutput:
          Browse(dialog, false, ConOutputDialog(dialog.Window()), files.ConOutputFileName, ConOutputField);
          return true;
        case ConBrowseLog:
          Browse(dialog, false, ConLogDialog(dialog.Window()), files.ConLogFileName, ConLogField);
          return true;
        case ConOptimise: OptimiseConFile(dialog, con, files); return true;
        case ConClose:
        // The dialog ends with the id of the button used, so ConClose and IdCancel stay distinct;
        // closing the window counts as IdCancel.
        case IdCancel: dialog.EndDialog(message.id); return true;
        default: return false;
      }
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    default: return false;
  }
}

// The handler holds con and files by reference, so both must live until RunModal returns. Names
// chosen in the dialog stay in files afterwards.
std::intptr_t RunConOptimiser(ConState& con, ConOptimiserFiles& files, Host& host, WindowId owner) {
  return host.RunModal(
      ConOptimiserTemplate(),
      [&con, &files](Dialog& dialog, const DialogMessage& message) {
        return ConOptimiserProc(dialog, message, con, files);
      },
      owner);
}

}  // namespace tamsorix
