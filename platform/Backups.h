#pragma once
// Backups of what a save replaces: before a map, a colour file or a CON
// output is replaced, the previous file is kept in one folder of the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share, then
// "tamsorix/backups"), never beside the game's files. Each saved file has
// a folder of its own there holding its last BackupsKept versions, named by
// the time they were replaced, so that a listing sorts by time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

inline constexpr std::size_t BackupsKept = 10;

// The backups folder by the environment; nothing when neither
// XDG_DATA_HOME nor HOME names a folder.
std::optional<std::string> BackupsFolder();

// The full path a file is known by in the backups (absolute, normalised).
std::string BackupKey(std::string_view path);

// Keeps the existing file `path` as the newest backup of its name and drops
// the oldest beyond BackupsKept. The error message says why it could not.
Result<void> KeepBackup(const std::string& path);

struct BackupVersion {
  std::string version;  // the time it was replaced, UTC: 20261225T013800.123456Z
  std::string file;     // where the bytes are
  std::uint64_t size = 0;
};

struct BackedUpFile {
  std::string path;                     // as it was saved
  std::vector<BackupVersion> versions;  // oldest first
};

// Every file with backups (by path), or the one named.
std::vector<BackedUpFile> ListBackups();
std::optional<BackedUpFile> FindBackups(std::string_view path);

}  // namespace tamsorix
