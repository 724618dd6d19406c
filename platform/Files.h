#pragma once
// Files by name, as DOS data spells them: typed names may use '\' or '/',
// and a name that does not exist as typed is looked up ignoring case, one
// path component at a time. Saves go through a temporary file in the
// target's own folder and a rename, so a failed save keeps the old file.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// '\' becomes '/'.
std::string NormaliseSeparators(std::string_view typed);

// `name` in `folder`: the name alone for no folder, one '/' between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// One folder entry offered to a search for `wanted` ignoring case: kept in
// `found` when it matches; true when it is the exact spelling, which wins
// over every other (the search can stop there).
bool OfferSpelling(const char* wanted, const char* entry, std::optional<std::string>& found);

// The path of an existing file or folder that matches `typed`, exactly or
// ignoring case; nothing when there is none.
std::optional<std::string> FindExistingPath(std::string_view typed);

// The name to write `typed` to: an existing file that matches ignoring case
// when there is one (so no second name that DOS could not tell apart is
// made), otherwise the typed name with its folder matched ignoring case.
std::string ResolveForWrite(std::string_view typed);

// Opens an existing regular file for reading (binary) by the rules above;
// a folder, a FIFO or a device is not opened (and never waited for).
FilePtr OpenForRead(std::string_view typed);

// Why a file cannot be opened for reading, as "FILE: the system's reason"
// (for messages whose own text names neither).
std::string OpenFailureReason(std::string_view typed);

// True when a regular file (or folder) of that name exists, ignoring case.
bool FileExists(std::string_view typed);

// The absolute path of an existing file or folder, links and ".."
// resolved; empty when it cannot be resolved.
std::string RealPathOf(const std::string& path);

std::string FolderOf(std::string_view path);  // "" for a bare name
std::string BaseNameOf(std::string_view path);

// True when `path` names an existing file the user may not write: its
// owner's write permission is off (a write-protected file, also for a user
// such as root whom the system would let write it), or the system refuses
// the user write access. A save refuses to replace such a file even where
// the folder would let a rename do it.
bool IsWriteProtected(const std::string& path);

// Writes a file by replacing it: `write` gets a temporary file in the
// target's folder (for a link to a regular file: the folder of the file it
// names, which is replaced while the link stays; any other target that is
// not a regular file, such as a folder, a FIFO or a device, is refused with
// "FILE: not a regular file" and nothing is written) and returns false when it could not write everything.
// Every write, the flush and the close are checked; only then is the
// temporary renamed over the target. Interrupt signals are held meanwhile.
// Errors (each message names the file and the reason): CannotCreate when
// the temporary file cannot be made or the target is write-protected,
// WriteFailed otherwise.
Result<void> SaveByRename(std::string_view typed, const std::function<bool(std::FILE*)>& write);

// What a save of `typed` would refuse before writing a byte, found without
// creating, opening or changing anything: a target that is not a regular
// file, a write-protected file, and a folder that is missing or in which the
// user may not make a file. The errors are the save's own (CannotCreate).
// Work that writes its result last checks this first, so it is told before
// it starts that its result could not be written.
Result<void> CheckCanSave(std::string_view typed);

// One file of a set that is saved together.
struct PendingSave {
  std::string typed;
  std::function<bool(std::FILE*)> write;
  // Keep the file being replaced in the backups folder (see Backups.h).
  bool keepBackup = false;
  // The folder a relative name was given in (FileName::folder()): messages
  // name a file inside it from there, as the user named it.
  std::string shownFrom = {};
};

// Saves several files as one change: every temporary file is written
// completely before the first is renamed, and when a rename fails, the
// files already replaced get their previous contents back; so either every
// file is replaced or none. Errors as for SaveByRename. Backups are kept
// just before the renames; one that cannot be kept does not stop the save,
// whose result then carries one notice saying so.
Result<void> SaveAllByRename(const std::vector<PendingSave>& saves);

// The calls a save makes to put its files in place (and back), so that a
// test can make them fail. Empty ones are the system's rename and link.
struct RenameCalls {
  std::function<int(const char* from, const char* to)> rename;
  std::function<int(const char* from, const char* to)> link;
};
Result<void> SaveAllByRename(const std::vector<PendingSave>& saves, const RenameCalls& calls);

// Convenience for a buffer written in one block.
Result<void> SaveBytesByRename(std::string_view typed, const void* data, std::size_t size);
// The same, keeping the file it replaces as a backup; messages name the
// file from `shownFrom` (see PendingSave).
Result<void> SaveBytesKeepingBackup(std::string_view typed, const void* data, std::size_t size,
                                    std::string_view shownFrom = {});

// Reads a whole file (up to `limit` bytes; more is an error with code TooLarge).
Result<std::string> ReadWholeFile(std::string_view typed, std::size_t limit = 1u << 30);

// Checked fwrite of a whole block.
bool WriteAll(std::FILE* f, const void* data, std::size_t size);

}  // namespace tamsorix
