/*
 * Turns the dialog's messages into calls on the group operations and carries their results back to
 * the controls. GroupManagerProc picks a helper by control id; the helper checks its
 * preconditions, gathers its input and passes on a ManagerFeedback made for that one action,
 * through which the operation writes status, messages and list rows. The helpers share one
 * GroupState, which holds the open group, the chosen method and the last file names. Selected row
 * numbers are handed over as entry indices, so the rows must keep the order of the directory.
 */
#include "grp/GroupManagerDialog.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "grp/GroupOperations.h"
#include "grp/GroupTexts.h"
#include "platform/DialogStatus.h"
#include "platform/Files.h"
#include "resources/GroupManagerTemplate.h"

namespace tamsorix {
namespace {

using grp::ErrorTitle;
using grp::NoGroupOpenText;
using grp::NoMethodChosenText;

// The destination buffer holds 255 characters; one more is needed for the
// separator when the text does not end in one.
constexpr std::size_t DestinationCapacity = 255;

// The operations' status texts, messages and list changes, shown in the dialog.
class ManagerFeedback : public GroupFeedback {
 public:
  explicit ManagerFeedback(Dialog& dialog)
      : dialog_(dialog), control_(dialog, GrpStatus), status_(control_, dialog.host().StatusFrameMilliseconds()) {}

  // A copy reports every block and every entry: the texts are paced to
  // what the screen can show, so drawing them does not slow the copy.
  void SetStatus(std::string_view text) override { status_.SetStatus(text); }
  void ShowMessage(std::string_view text, std::string_view title) override { status_.ShowMessage(text, title); }
  void ShowFailure(std::string_view text, std::string_view title, std::string_view reason) override {
    status_.ShowFailure(text, title, reason);
  }
  void ShowInterrupted(std::string_view text) override { status_.ShowInterrupted(text); }
  void ClearLists() override {
    dialog_.ListResetContent(GrpNames);
    dialog_.ListResetContent(GrpSizes);
  }
  // Name and size are added as a pair, so a row number means the same entry in both lists.
  void AppendToLists(std::string_view name, std::string_view sizeText) override {
    dialog_.ListAddString(GrpNames, name);
    dialog_.ListAddString(GrpSizes, sizeText);
  }
  // Only the information text changes here; the lists are emptied by a separate ClearLists, which
  // CloseGroup and ReopenGroup both call first.
  void GroupClosed() override { dialog_.SetDlgItemText(GrpInformation, EmptyGroupInfoText); }
  void GroupReopened(const GroupArchive& archive) override {
    ShowCurrentFolder();
    dialog_.SetDlgItemText(GrpInformation, GroupInfoText(archive));
  }

  // The destination field becomes the current folder.
  void ShowCurrentFolder() {
    // With an error code the call does not throw; on failure it gives an empty path, and the field
    // is then emptied.
    std::error_code ec;
    dialog_.SetDlgItemText(GrpDestination, std::filesystem::current_path(ec).string());
  }

 private:
  Dialog& dialog_;
  // Members are initialised in the order of their declaration, so control_ must stay above
  // status_, which is built on it.
  DialogStatusFeedback control_;
  PacedStatusFeedback status_;
};

void Refuse(Dialog& dialog, const char* text) { dialog.host().MessageBox(NoOwner, text, ErrorTitle); }

// Empty lists, no group open, the empty information text.
void CloseGroup(GroupState& group, ManagerFeedback& feedback) {
  feedback.ClearLists();
  // Only the flag is cleared; the path and the old directory stay in the archive until another
  // group replaces them.
  group.archive.open = false;
  feedback.GroupClosed();
}

// The tool's file dialog settings, owned by the group manager.
FileDialogOptions GroupFileDialog(const Dialog& dialog, bool forOpen) {
  FileDialogOptions o = MainFileDialog(GroupFileFilters(), "GRP", forOpen);
  o.owner = dialog.Window();
  return o;
}

void OpenOrCreate(Dialog& dialog, GroupState& group, bool create) {
  ManagerFeedback feedback(dialog);
  // The old group is closed before the file dialog appears, so cancelling it, or a failure after
  // it, leaves the dialog with no group open.
  CloseGroup(group, feedback);
  const FileDialogOptions options = GroupFileDialog(dialog, !create);
  Host& host = dialog.host();
  if (!(create ? host.GetSaveFileName(options, group.groupFileName)
               : host.GetOpenFileName(options, group.groupFileName)))
    return;
  const std::string path = group.groupFileName.str();
  // A failed operation has already shown its message, so returning is enough. A new group adds no
  // rows: the lists stay as CloseGroup emptied them.
  if (!(create ? CreateGroup(group, path, feedback) : OpenGroup(group, path, feedback))) return;
  feedback.ShowCurrentFolder();
  dialog.SetDlgItemText(GrpInformation, GroupInfoText(group.archive));
}

void Extract(Dialog& dialog, GroupState& group) {
  if (!group.archive.open) return Refuse(dialog, NoGroupOpenText);
  std::vector<int> indices = dialog.ListGetSelItems(GrpNames);
  const std::string destination = dialog.GetDlgItemText(GrpDestination);
  const bool endsInSeparator = !destination.empty() && (destination.back() == '/' || destination.back() == '\\');
  // The separator has to fit as well: 254 characters without one become 255 and pass, 255 without
  // one would become 256 and are refused, and 255 ending in a separator pass.
  if (destination.size() > DestinationCapacity || (destination.size() == DestinationCapacity && !endsInSeparator))
    return Refuse(
        dialog,
        "The extraction destination path is too long: it may hold 254 characters, or 255 when it ends in a separator.");
  // The folder is resolved once, then becomes the current folder, whatever
  // the answer to the question below.
  std::string folder;
  if (!destination.empty()) {
    // This must come before the change of folder: a relative "out" resolved again afterwards would
    // mean "out" inside "out". ExtractEntries therefore gets the resolved folder, not the typed
    // text.
    folder = ExtractionFolder(destination);
    if (::chdir(folder.c_str()) != 0) {
      // Not reported: opening the outputs then fails and says so.
    }
  }
  if (indices.empty()) {
    if (dialog.host().MessageBox(NoOwner, "Do you want to extract all of the files?", "No files have been selected",
                                 MbButtons::YesNo) != MbAnswer::Yes)
      return;
    // Row -1 stands for all rows. They are selected in the control and read back, so the list
    // shows what is being extracted.
    dialog.ListSetSel(GrpNames, true, -1);
    indices = dialog.ListGetSelItems(GrpNames);
  }
  ManagerFeedback feedback(dialog);
  ExtractEntries(group, indices, folder, feedback);
}

void Add(Dialog& dialog, GroupState& group) {
  // The method is checked before the group, so with neither chosen the user is asked for the
  // method first.
  if (group.addMethod != Method1 && group.addMethod != Method2) return Refuse(dialog, NoMethodChosenText);
  if (!group.archive.open) return Refuse(dialog, NoGroupOpenText);
  FileDialogOptions options;
  options.owner = dialog.Window();
  options.filters = AddFileFilters();
  // The index counts from 1, so the number of filters picks the last row: 19 rows give index 19,
  // "All".
  options.filterIndex = static_cast<int>(options.filters.size());
  options.pathMustExist = true;
  options.fileMustExist = true;
  if (!dialog.host().GetOpenFileName(options, group.addedFileName)) return;
  const std::string path = group.addedFileName.str();
  const std::string name = BaseNameOf(path);
  // The check runs on the displayed names and ignores case, so adding "tiles.art" is refused while
  // "TILES.ART" is listed. The folder of the chosen file plays no part.
  for (int i = 0; i < dialog.ListGetCount(GrpNames); ++i)
    if (NamesEqualIgnoringCase(dialog.ListGetText(GrpNames, i), name)) return Refuse(dialog, grp::EntryExistsText);
  // A name that is not an 8.3 name is refused there, with a message naming it.
  ManagerFeedback feedback(dialog);
  AddEntry(group, path, group.addMethod, feedback);
}

void Delete(Dialog& dialog, GroupState& group) {
  if (!group.archive.open) return Refuse(dialog, NoGroupOpenText);
  // Unlike Extract, an empty selection raises no question; it goes on to DeleteEntries as an empty
  // list.
  const std::vector<int> indices = dialog.ListGetSelItems(GrpNames);
  ManagerFeedback feedback(dialog);
  DeleteEntries(group, indices, feedback);
}

}  // namespace

std::vector<FileFilter> GroupFileFilters() {
  return {{"Group files", "*.GRP"}, {"Temporary files", "*.$$$"}, {"All", "*.*"}};
}

// Add selects its starting row by the number of rows, so "All" must stay last. The "et al." row
// joins the patterns of the rows above it, so a pattern added to one of them belongs there too.
std::vector<FileFilter> AddFileFilters() {
  return {
      {"Animation files", "*.ANM"},
      {"Art files", "*.ART"},
      {"Configuration files", "*.CFG"},
      {"Control files", "*.CON"},
      {"Data files", "*.BIN;*.DAT;*.TMB"},
      {"Demonstration", "*.DMO"},
      {"Documentation files", "*.DOC;*.HLP;*.TXT;*.RTF"},
      {"Executionable files", "*.BAT;*.COM;*.EXE"},
      {"Group files", "*.GRP"},
      {"Initialisation files", "*.INI"},
      {"Map files", "*.MAP"},
      {"MIDI files", "*.MID"},
      {"RTS files", "*.RTS"},
      {"Save game files", "*.SAV"},
      {"Temporary files", "*.$$$"},
      {"Voice files", "*.VOC"},
      {"Wave files", "*.WAV"},
      {"et al.",
       "*.$$$;*.ANM;*.ART;*.BAT;*.BIN;*.CFG;*.COM;*.CON;*.DAT;*.DMO;*.DOC;*.EXE;*.GRP;*.HLP;*.INI;*.MAP;*.MID;*.RTF;*."
       "RTS;*.SAV;"
       "*.TMB;*.TXT;*.VOC;*.WAV"},
      {"All", "*.*"},
  };
}

// Returns true for a message handled here, even when the helper refused or failed, and false for
// the rest.
bool GroupManagerProc(Dialog& dialog, const DialogMessage& message, GroupState& group) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog: {
      ManagerFeedback feedback(dialog);
      // The state outlives the dialog, so a group or method left from an earlier run is reset here
      // before any button can use it.
      group.archive.open = false;
      feedback.ClearLists();
      group.addMethod = AddMethodNone;
      dialog.SetDlgItemText(GrpMethodText, NoMethodText);
      return true;
    }
    case DialogMessageKind::Close: dialog.EndDialog(GrpClose); return true;
    case DialogMessageKind::Command:
      switch (message.id) {
        case GrpClose:
        case IdCancel: dialog.EndDialog(message.id); return true;
        case GrpMethod1:
          dialog.SetDlgItemText(GrpMethodText, Method1Text);
          group.addMethod = Method1;
          return true;
        case GrpMethod2:
          dialog.SetDlgItemText(GrpMethodText, Method2Text);
          group.addMethod = Method2;
          return true;
        case GrpOpen: OpenOrCreate(dialog, group, false); return true;
        case GrpNew: OpenOrCreate(dialog, group, true); return true;
        case GrpExtract: Extract(dialog, group); return true;
        case GrpAdd: Add(dialog, group); return true;
        case GrpDelete: Delete(dialog, group); return true;
        default: return false;
      }
    default: return false;
  }
}

std::intptr_t RunGroupManager(GroupState& group, Host& host, WindowId owner) {
  // The lambda holds the group by reference, so the state must live until the modal run has ended.
  return host.RunModal(
      GroupManagerTemplate(),
      [&group](Dialog& dialog, const DialogMessage& message) { return GroupManagerProc(dialog, message, group); },
      owner);
}

}  // namespace tamsorix
