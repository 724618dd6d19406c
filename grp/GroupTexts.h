/*
 * Supplies the wording for the group operations and the dialog, either as constants or as strings
 * built by Format in printf style. The functions do no checking and change no state: a caller must
 * pick the text that matches what really happened to the group, and must pass names already in the
 * form to be shown. Numbers go through L to match the %li in the formats.
 */
#pragma once
// The texts the group operations and the group file manager show, each
// written once: the titles, the fixed messages, and the messages and status
// texts that name a file, an entry or a count (as functions).
#include <cstdint>
#include <string>

#include "platform/NumberText.h"

namespace tamsorix::grp {

inline constexpr const char* ErrorTitle = "Error";
inline constexpr const char* InsufficientSpaceTitle = "Insufficiant Space";

inline constexpr const char* NoGroupOpenText = "You must either open or create a new group file first.";
// Add shows this before it looks at the group or opens its file dialog.
inline constexpr const char* NoMethodChosenText = "You must select a method to process the file with.";
// The dialog's comparison ignores case, so this also appears for a name that differs from an entry
// only in case.
inline constexpr const char* EntryExistsText = "File already exists.";
// It names neither the file nor the cause, so callers pair it with a reason through
// ReportWithReason.
inline constexpr const char* CannotOpenText = "Can not open the file.";
inline constexpr const char* CannotOpenInputText = "Could not open the input file.";
inline constexpr const char* ReadingInputFailedText = "Error while reading from input file.";
inline constexpr const char* ReadingFileFailedText = "Error while reading from file.";
// The limit applies to the absolute path, so a short relative name in a deep folder can also lead
// here.
inline constexpr const char* GroupPathTooLongText = "The path of the group file is too long.";
inline constexpr const char* BadExtractListText = "The list of entries to extract is not valid.";
inline constexpr const char* BadDeleteListText = "The list of entries to delete is not valid.";
inline constexpr const char* GroupChangedText = "The group file has changed since it was opened; open it again.";
inline constexpr const char* DeletingInterruptedText = "Deleting was interrupted; the group was left as it was.";
inline constexpr const char* SomeNotExtractedText = "Some entries were not extracted.";

// What the user is told once when an interrupt arrives during the work.
inline constexpr const char* StoppingCopyText =
    "Interrupted: stopping and removing the temporary copy; the group is left as it was.";
// A change in place has no untouched original to return to, so this announces finishing where
// StoppingCopyText announces stopping.
inline constexpr const char* FinishingInPlaceText =
    "Interrupted: the group is changed in place, so the change is finished first.";
inline constexpr const char* StoppingExtractText = "Interrupted: stopping; a file being written is removed.";

// The reasons an existing file of an entry's name is not replaced.
inline constexpr const char* IsFolderReason = "it is a folder";
inline constexpr const char* NotPlainFileReason = "it is not a plain file";
// OpenGroupToChange puts the path and a colon before it, giving the same shape as the system
// reasons built by Because.
inline constexpr const char* WriteProtectedReason = "the file is write-protected";

// The %li conversion needs a long, which need not be the same type as int64_t. Where long has 32
// bits, values up to 2147483647 pass unchanged, which covers sizes within a group below 2 GiB.
inline long L(std::int64_t v) { return static_cast<long>(v); }

// `what` ("Reading NAME", "Writing PATH") failed for `reason`; nothing changed.
inline std::string LeftAsItWasText(const std::string& what, const std::string& reason) {
  // RewriteGroup uses this after removing its copy; "Writing /g/TMP5.$$$" and "disk full" give
  // "Writing /g/TMP5.$$$ failed (disk full); the group was left as it was."
  return Format("%s failed (%s); the group was left as it was.", what.c_str(), reason.c_str());
}
// `what` failed half-way through a change made in place.
inline std::string MayBeDamagedText(const std::string& what, const std::string& reason) {
  // For use once bytes of the group itself may have been altered; before that point
  // LeftAsItWasText is the true statement.
  return Format("%s failed (%s); the group may be damaged.", what.c_str(), reason.c_str());
}
inline std::string NoRoomForTemporaryText(const std::string& temporary, const std::string& reason) {
  // Room is reserved before any copying, and the temporary file is already removed when this is
  // shown, so its name only tells where room was lacking.
  return Format("There is no room for the temporary file %s (%s); the group was left as it was.", temporary.c_str(),
                reason.c_str());
}
inline std::string RenameFailedText(const std::string& temporary, const std::string& group) {
  // The temporary name appears twice because the finished copy is kept after a failed rename, and
  // the user needs to know where it is.
  return Format("Could not rename %s to %s!\nTemporary file saved as %s.", temporary.c_str(), group.c_str(),
                temporary.c_str());
}

// Extracting.
inline std::string NotPlainNameText(const std::string& printableName) {
  return Format("The entry name \"%s\" is not a plain file name; it was not extracted.", printableName.c_str());
}
inline std::string OnlyCaseDiffersText(const std::string& earlier, const std::string& name) {
  // The skipped name is the second one and fills two places: "A.MAP" and "a.map" end in "a.map was
  // not extracted". Swapping the arguments would name the wrong entry.
  return Format("The entries %s and %s differ only in case, so they would be one file; %s was not extracted.",
                earlier.c_str(), name.c_str(), name.c_str());
}
inline std::string WouldOverwriteGroupText(const std::string& name) {
  return Format("The entry %s would overwrite the group file itself; it was not extracted.", name.c_str());
}
inline std::string CannotOpenOutputText(const std::string& destination, const std::string& name) {
  // Folder and name are joined with nothing between them, so the destination must already end in a
  // separator: "/out/" and "A.MAP" give "/out/A.MAP".
  return Format("Could not open the file %s%s for output.", destination.c_str(), name.c_str());
}
inline std::string NoSpaceForEntryText(const std::string& name) {
  return Format("Not enough space in target directory/drive.\nStopped at %s.", name.c_str());
}
inline std::string ExtractInterruptedText(const std::string& name) {
  return Format("Extracting was interrupted at %s; it and the entries after it were not extracted.", name.c_str());
}

// Adding.
inline std::string NotAnEntryNameText(const std::string& printableName) {
  // The text is itself a format, so the percent sign among the permitted characters is written
  // twice to print once.
  return Format(
      "\"%s\" cannot be an entry name: the game needs an 8.3 name (up to 8 letters, digits or _-~!#$%%&'()@^{}, "
      "then a dot and up to 3 more).",
      printableName.c_str());
}
inline std::string GroupFullText(std::int64_t entries) {
  return Format("The group already holds %li entries, as many as a group file can hold.", L(entries));
}
inline std::string GroupTooLargeText(const std::string& name) {
  // The limit itself is excluded: a group of 2147483647 bytes is still below it, one of 2147483648
  // is not.
  return Format("Adding %s would make the group 2 GiB or larger, too large for a group file.", name.c_str());
}
inline std::string AddingGroupItselfText(const std::string& name) {
  // Method 1 changes the group in place, so its source would change while being read; method 2
  // writes to a separate copy and leaves the source still.
  return Format("%s is the group file itself; add it by method 2.", name.c_str());
}
inline std::string NoRoomToAddText(const std::string& name, const std::string& group, const std::string& reason) {
  // The room is reserved before the group is changed in place, which is why it can be called
  // untouched here.
  return Format("There is no room to add %s to %s (%s); the group was left as it was.", name.c_str(), group.c_str(),
                reason.c_str());
}
inline std::string AddingInterruptedText(const std::string& name) {
  return Format("Adding %s was interrupted; the group was left as it was.", name.c_str());
}

// Status texts.
inline constexpr const char* UpdatingHeaderStatus = "Updating header";
inline constexpr const char* WritingHeaderStatus = "Writing header";
inline constexpr const char* WritingHeaderInfoStatus = "Writing header info";
inline constexpr const char* ReplacingStatus = "Replacing";
inline constexpr const char* ReopeningStatus = "Reopening";
// An entry being extracted: `left` of its `size` bytes still to copy.
inline std::string EntryStatus(const std::string& name, std::int64_t left, std::int64_t size) {
  // The first number counts down: 300 bytes left of 1000 give "A.MAP  -  300/1000".
  return Format("%s  -  %li/%li", name.c_str(), L(left), L(size));
}
inline std::string EntryDoneStatus(const std::string& name, std::int64_t size) {
  // The zero is the count of bytes left, so this closes the countdown of EntryStatus, on a second
  // line.
  return Format("%s\n 0/%li", name.c_str(), L(size));
}
// `before`: the bytes left before the block just copied.
inline std::string WritingDataStatus(std::int64_t before) { return Format("Writing data  -  %li", L(before)); }
inline std::string WritingDataOfStatus(std::int64_t before, std::int64_t total) {
  // Copying 10 bytes in blocks of 4 shows 10/10, 6/10 and 2/10, so the last text does not reach 0.
  return Format("Writing data  -  %li/%li", L(before), L(total));
}
inline std::string WritingNewDataStatus(std::int64_t before) { return Format("Writing new data  -  %li", L(before)); }
// `part` is "header" or "data": the kept run before the removed entry `ordinal` (from 1), and the last one.
inline std::string KeptRunStatus(const char* part, std::int64_t ordinal) {
  // The ordinal is that of the removed entry which ends the run: the data kept before the third
  // one reads "Writing data block 3".
  return Format("Writing %s block %li", part, L(ordinal));
}
// What follows the last removed entry has no removed entry after it to take a number from, hence a
// text of its own.
inline std::string LastKeptRunStatus(const char* part) { return Format("Writing last %s block", part); }

}  // namespace tamsorix::grp
