/*
 * Puts the questions about unsaved work to the user through the host's message boxes and turns the
 * answers into actions on the file or its autosave. Saving itself is left to a callback, so
 * nothing here depends on the document's format. At an opening, the bytes of a newer autosave go
 * back to the caller to load; both a refusal and a failed load end in the same attempt to keep the
 * autosave as a backup.
 */
#include "platform/DocumentQuestions.h"

#include "platform/Autosave.h"
#include "platform/Files.h"

namespace tamsorix {

std::string SaveChangesQuestion(std::string_view file) { return "Save changes to " + std::string(file) + "?"; }

std::string RestoreChangesQuestion(std::string_view file, std::string_view time) {
  return std::string(file) + " has changes from " + std::string(time) + " that were not saved. Restore them?";
}

SaveAnswer AskToSaveChanges(Host& host, WindowId owner, const std::string& file, const std::function<bool()>& save) {
  switch (host.MessageBox(owner, SaveChangesQuestion(file), UnsavedChangesTitle, MbButtons::YesNoCancel,
                          MbIcon::Question)) {
    case MbAnswer::Yes: return save() ? SaveAnswer::Saved : SaveAnswer::Cancelled;
    // The autosave goes too, or the next opening could offer the very changes the user has just
    // dropped.
    case MbAnswer::No: RemoveAutosave(file); return SaveAnswer::NotSaved;
    // An answer other than Yes or No lands here and leaves the autosave alone.
    default: return SaveAnswer::Cancelled;
  }
}

namespace {

// Keeps the autosave among the file's backups; says so when it cannot.
void KeepAsBackup(Host& host, const std::string& path, std::string_view file) {
  Result<void> kept = KeepAutosaveAsBackup(path);
  if (!kept)
    host.MessageBox(MainWindowId,
                    "The unsaved changes of " + std::string(file) +
                        " could not be kept among its backups; they stay where they are.\n\n" + kept.error().message,
                    RestoreChangesTitle, MbButtons::Ok, MbIcon::Exclamation);
}

}  // namespace

std::optional<std::string> OfferAutosave(Host& host, const std::string& path, std::string_view file) {
  const std::optional<FoundAutosave> found = FindNewerAutosave(path);
  if (!found) return std::nullopt;
  const std::string question = RestoreChangesQuestion(file, AutosaveTimeText(found->written));
  if (host.MessageBox(MainWindowId, question, RestoreChangesTitle, MbButtons::YesNo, MbIcon::Question) !=
      MbAnswer::Yes) {
    KeepAsBackup(host, path, file);
    return std::nullopt;
  }
  Result<std::string> bytes = ReadWholeFile(found->file);
  if (!bytes) {
    // This both shows the reason and keeps the autosave as a backup, so KeepAsBackup is not called
    // here as well.
    AutosaveNotLoaded(host, path, file, bytes.error().message);
    return std::nullopt;
  }
  return std::move(*bytes);
}

void AutosaveNotLoaded(Host& host, const std::string& path, std::string_view file, std::string_view reason) {
  host.MessageBox(MainWindowId,
                  "The unsaved changes of " + std::string(file) + " could not be loaded; they are kept among its " +
                      "backups, and the file is loaded instead.\n\n" + std::string(reason),
                  RestoreChangesTitle, MbButtons::Ok, MbIcon::Exclamation);
  KeepAsBackup(host, path, file);
}

}  // namespace tamsorix
