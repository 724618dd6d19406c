/*
 * Keeps one autosave per document in the user's state folder. AutosavePathFor derives the file
 * name from the document's BackupKey, so writing, finding and removing agree on the file without
 * any shared state. Without a state folder, writing fails, while the other operations quietly find
 * nothing to do.
 */
#include "platform/Autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <filesystem>

#include "platform/Backups.h"
#include "platform/Files.h"
#include "platform/XdgFolders.h"

namespace tamsorix {

std::optional<std::string> AutosaveFolder() {
  const std::optional<std::string> base = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
  if (!base) return std::nullopt;
  return *base + "/tamsorix/autosave";
}

std::optional<std::string> AutosavePathFor(const std::string& path) {
  const std::optional<std::string> folder = AutosaveFolder();
  if (!folder) return std::nullopt;
  return *folder + "/" + KeyedName(BackupKey(path));
}

Result<void> WriteAutosave(const std::string& path, const void* data, std::size_t size) {
  const std::optional<std::string> target = AutosavePathFor(path);
  if (!target)
    return MakeError(Error::Code::CannotCreate, "there is no state folder (neither XDG_STATE_HOME nor HOME is set)");
  std::error_code ec;
  std::filesystem::create_directories(FolderOf(*target), ec);
  if (ec) return MakeError(Error::Code::CannotCreate, FolderOf(*target) + ": " + ec.message());
  return SaveBytesByRename(*target, data, size);
}

std::optional<FoundAutosave> FindNewerAutosave(const std::string& path) {
  const std::optional<std::string> file = AutosavePathFor(path);
  if (!file) return std::nullopt;
  struct stat autosave {};
  // lstat does not follow links, so a link under the autosave's name is passed over, as is a
  // folder.
  if (::lstat(file->c_str(), &autosave) != 0 || !S_ISREG(autosave.st_mode)) return std::nullopt;
  struct stat document {};
  const std::string real = BackupKey(path);
  if (::stat(real.c_str(), &document) == 0) {
    // Nanoseconds decide only within the same second: 100 s + 5 ns beats 100 s + 3 ns. Equal times
    // count as not newer, so nothing is offered.
    const bool newer =
        autosave.st_mtim.tv_sec > document.st_mtim.tv_sec ||
        (autosave.st_mtim.tv_sec == document.st_mtim.tv_sec && autosave.st_mtim.tv_nsec > document.st_mtim.tv_nsec);
    if (!newer) return std::nullopt;
  }
  return FoundAutosave{*file, autosave.st_mtim.tv_sec};
}

void RemoveAutosave(const std::string& path) {
  // The result is ignored because a missing autosave is an ordinary case.
  if (const std::optional<std::string> file = AutosavePathFor(path)) ::unlink(file->c_str());
}

Result<void> KeepAutosaveAsBackup(const std::string& path) {
  const std::optional<std::string> file = AutosavePathFor(path);
  if (!file) return {};
  Result<void> kept = KeepBackupFrom(*file, path);
  // The autosave is unlinked only once its copy is kept; on failure it stays where it was.
  if (!kept) return kept;
  ::unlink(file->c_str());
  return {};
}

std::string AutosaveTimeText(std::time_t written) {
  std::tm local{};
  ::localtime_r(&written, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace tamsorix
