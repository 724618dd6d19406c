#pragma once
// Backups of what a save replaces: before a map, a colour file or a CON
// output is replaced, the previous file is kept in one folder of the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share, then
// "tamsorix/backups"), never beside the game's files. Each saved file has
// a folder of its own there, keyed by the file's real path (links and ".."
// resolved), holding its last BackupsKept versions. A version is named
// "NNNNNN-TIME": a number one above the highest in that folder, then the
// UTC time it was made; versions are ordered (and pruned) by the number, so
// a clock set back never drops the newest. A version is copied under a
// temporary name and renamed when whole, so a copy cut short never counts;
// what a killed copy left is removed the next time that file is backed up.
// Links inside the backups (a file's folder, a version, its "path" entry)
// are never followed.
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

// The path a file is known by in the backups: its real path (absolute,
// links and ".." resolved); for a missing file, its folder's real path and
// its name.
std::string BackupKey(std::string_view path);

// The name a file of that key has among the backups' folders (and the
// autosaves): its name and a hash of the key, within 255 bytes.
std::string KeyedName(const std::string& key);

// Keeps the existing file `path` as the newest backup of its name and drops
// the oldest beyond BackupsKept. The error message says why it could not.
// Saves made at once each keep their own version.
Result<void> KeepBackup(const std::string& path);
// The same with the bytes of another file (an autosave of `path`) kept as
// the newest version of `path`.
Result<void> KeepBackupFrom(const std::string& source, const std::string& path);

struct BackupVersion {
  std::string version;  // 000012-20261225T013800.123456Z (older ones: only the time)
  std::string file;     // where the bytes are
  std::uint64_t size = 0;
};

struct BackedUpFile {
  std::string path;                     // the real path it was saved as
  std::vector<BackupVersion> versions;  // in the order they were made
};

// Every file with backups (by path), or the one named.
std::vector<BackedUpFile> ListBackups();
std::optional<BackedUpFile> FindBackups(std::string_view path);

}  // namespace tamsorix
