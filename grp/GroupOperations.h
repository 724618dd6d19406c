#pragma once
// The operations on the open group. Each streams through the program's one
// copy buffer, shows its progress as status texts and its failures as
// messages (title "Error" unless said otherwise) through `feedback`, and
// returns the failure it reported (the message has already been shown).
// A change of the group is written to a temporary file "TMP<n>.$$$" in the
// group's own folder and renamed over the group in one step, or, for
// Method1, made in place after the room for it has been reserved.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "grp/GroupFeedback.h"
#include "grp/GroupState.h"
#include "platform/Result.h"

namespace tamsorix {

// Validates and reads a group; on success it is the open group and its
// entries have been appended to the lists. On failure the open group and
// its directory stay as they were.
Result<void> OpenGroup(GroupState& state, std::string_view path, GroupFeedback& feedback);

// The signature of a group file that is refused only for it: with its own
// signature it would open (its directory is valid and its entries end
// inside the file). Nothing for any other file.
std::optional<std::string> ForeignGroupSignature(GroupState& state, std::string_view path);

// Writes an empty 16-byte group (an existing file is replaced) and makes
// it the open group.
Result<void> CreateGroup(GroupState& state, std::string_view path, GroupFeedback& feedback);

// Extracts the entries at `indices` (ascending) into `destination` (a
// folder; "" is the current one) under their names; the folder becomes the
// current folder. A name that is not a plain file name is reported and
// skipped; a write failure removes the partial file and stops.
// The destination folder text as an absolute folder ending in '/': "" is
// the current folder, a relative text is taken from the current folder.
std::string ExtractionFolder(std::string_view destination);

Result<void> ExtractEntries(GroupState& state, std::span<const int> indices, std::string_view destination,
                            GroupFeedback& feedback);

// Appends the file `sourcePath` as a new entry named after it. The name
// must be an 8.3 name not yet in the group (ignoring case); the group must
// stay within MaxGroupEntries entries and below 2 GiB.
Result<void> AddEntry(GroupState& state, std::string_view sourcePath, AddMethod method, GroupFeedback& feedback);

// Removes the entries at `indices` (ascending, may be empty) through a
// temporary copy, then reads the directory again.
Result<void> DeleteEntries(GroupState& state, std::span<const int> indices, GroupFeedback& feedback);

// Renames `temporaryPath` over the group file. On failure the group file is
// untouched and the temporary file is kept (the message names it).
Result<void> ReplaceGroupFile(GroupState& state, const std::string& temporaryPath, GroupFeedback& feedback);

// Reads the directory of the group file again; on failure the group is closed.
Result<void> ReopenGroup(GroupState& state, GroupFeedback& feedback);

// The index of the entry named `name` ignoring case; -1 when there is none.
int FindGroupEntry(const GroupArchive& archive, std::string_view name);

}  // namespace tamsorix
