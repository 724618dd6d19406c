#pragma once
// The two questions about a document the tool holds: whether to save its
// unsaved changes before they would be lost, and whether to restore the
// changes an autosave holds when its file is opened.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* UnsavedChangesTitle = "Unsaved changes";
inline constexpr const char* RestoreChangesTitle = "Restore unsaved changes";

// "Save changes to FILE?"
std::string SaveChangesQuestion(std::string_view file);
// "FILE has changes from TIME that were not saved. Restore them?"
std::string RestoreChangesQuestion(std::string_view file, std::string_view time);

enum class SaveAnswer { Saved, NotSaved, Cancelled };

// Asks "Save changes to FILE?" (Yes, No, Cancel; owned by `owner`) about
// the document `file` (its name as the tool holds it). Yes runs `save`,
// which reports its own failure and returns whether it saved; a failed save
// counts as Cancel, so nothing is lost. No drops the changes, and the
// document's autosave with them.
SaveAnswer AskToSaveChanges(Host& host, WindowId owner, const std::string& file, const std::function<bool()>& save);

// At an opening of `path` (shown as `file`): an autosave newer than the
// file is offered. Yes (the default) gives the autosave's bytes, which the
// caller loads instead of the file; No keeps the autosave among the file's
// backups and gives nothing, as does an autosave that cannot be read (it
// is kept as a backup as well, and the message says so).
std::optional<std::string> OfferAutosave(Host& host, const std::string& path, std::string_view file);

// What the caller says when the bytes given could not be loaded: kept among
// the file's backups, the file is loaded instead.
void AutosaveNotLoaded(Host& host, const std::string& path, std::string_view file, std::string_view reason);

}  // namespace tamsorix
