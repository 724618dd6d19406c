#pragma once
// Autosaves: while a document has unsaved changes its bytes are written now
// and then to one file of the user's state folder ($XDG_STATE_HOME, else
// ~/.local/state, then "tamsorix/autosave"), named after the document's
// real path as its backups are. A save of the document removes it; at the
// next start or opening, one newer than its document is offered back.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace tamsorix {

// The autosave folder by the environment; nothing when neither
// XDG_STATE_HOME nor HOME names a folder.
std::optional<std::string> AutosaveFolder();

// Where the autosave of the document `path` is kept (whether or not it exists).
std::optional<std::string> AutosavePathFor(const std::string& path);

// Writes the autosave of `path` by replace-by-rename, the folders made when
// missing. The error says why it could not.
Result<void> WriteAutosave(const std::string& path, const void* data, std::size_t size);

struct FoundAutosave {
  std::string file;  // the autosave itself
  std::time_t written = 0;
};

// The autosave of `path` when there is one newer than the document (or the
// document is gone).
std::optional<FoundAutosave> FindNewerAutosave(const std::string& path);

// Removes the autosave of `path` (there may be none).
void RemoveAutosave(const std::string& path);

// Keeps the autosave of `path` as the newest of its backups, then removes it,
// so a "No" to restoring it loses nothing.
Result<void> KeepAutosaveAsBackup(const std::string& path);

// "2026-12-25 14:03" in local time, as the question shows it.
std::string AutosaveTimeText(std::time_t written);

}  // namespace tamsorix
