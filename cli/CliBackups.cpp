// tamsorix-cli backups list|restore: the copies the saves kept of the files
// they replaced.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "platform/Backups.h"
#include "platform/Files.h"

namespace tamsorix::cli {
namespace {

// Shows the kept versions of replaced files and puts one of them back. Both subcommands find a
// file's backups through FindBackups, and its versions are taken to run from oldest to newest.
// Restoring reads the chosen version into memory and then saves it like any other file, so a
// restore can itself be undone by another restore.
const char* BackupsUsage =
    "usage: tamsorix-cli backups list [PATH]\n"
    "       tamsorix-cli backups restore PATH [VERSION] [--to OTHER]\n"
    "\n"
    "  Before a save replaces a map, a palette or lookup file or a CON output,\n"
    "  the previous file is kept in the backups folder of the user's data folder\n"
    "  ($XDG_DATA_HOME, else ~/.local/share, then tamsorix/backups): the last 10\n"
    "  versions of each file.\n"
    "\n"
    "  list     every file with backups (its path, how many, the latest version),\n"
    "           or the versions of PATH, oldest first: VERSION SIZE\n"
    "  restore  put a version of PATH back (the last one made when VERSION is not\n"
    "           given), over PATH or over OTHER; the file it replaces is kept as a\n"
    "           backup\n"
    "\n"
    "  A file is known by its real path (links and .. resolved), so any spelling\n"
    "  of that path finds its backups.\n";

int BackupsList(const Args& args) {
  if (args.size() > 1) return UsageError(BackupsUsage, "backups list takes at most one PATH");
  if (args.empty()) {
    // `versions.back()` needs at least one version, so this relies on ListBackups giving no file
    // with an empty list.
    for (const BackedUpFile& f : ListBackups())
      std::printf("%s %zu %s\n", f.path.c_str(), f.versions.size(), f.versions.back().version.c_str());
    // Output is buffered, so a full disk or a closed pipe may show only at the flush; its result
    // decides the exit code.
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
  }
  const std::optional<BackedUpFile> found = FindBackups(args[0]);
  if (!found) return Fail("no backups of " + BackupKey(args[0]));
  for (const BackupVersion& v : found->versions)
    std::printf("%s %llu\n", v.version.c_str(), static_cast<unsigned long long>(v.size));
  return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
}

int BackupsRestore(const Args& args) {
  Args positional;
  std::optional<std::string> to;
  const Option toOption = WithValue(
      "--to",
      [&to](const std::string& value) {
        // An empty value is refused, since it would otherwise count as a given --to and become the
        // target path.
        if (value.empty()) return std::string("--to needs a file");
        to = value;
        return std::string();
      },
      "--to needs a file");
  if (!ParseOptions(args, BackupsUsage, {{toOption}, UnknownOptions::Passed}, positional)) return ExitUsage;
  if (positional.empty() || positional.size() > 2)
    return UsageError(BackupsUsage, "backups restore takes PATH and optionally VERSION");
  const std::string key = BackupKey(positional[0]);
  const std::optional<BackedUpFile> found = FindBackups(positional[0]);
  if (!found) return Fail("no backups of " + key);
  // The folder is found by the path's key; what it says it holds must be
  // that same file, or it is not restored anywhere.
  if (found->path != key)
    return Fail("the backups found for " + key + " say they are of " + found->path + "; nothing was restored");
  // The last element is the newest version. The pointer leads into `found`, which must stay alive
  // and unchanged until the file has been read.
  const BackupVersion* chosen = &found->versions.back();
  if (positional.size() == 2) {
    // Cleared first, so that a version that isn't there is reported and the newest is not restored
    // in its place.
    chosen = nullptr;
    for (const BackupVersion& v : found->versions)
      if (v.version == positional[1]) chosen = &v;
    if (!chosen)
      return Fail("no version " + positional[1] + " of " + found->path + " ('backups list PATH' shows them)");
  }
  // All bytes are in memory before the save starts. The save adds a backup of its own and only the
  // last 10 are kept, so the version being restored may be the one that drops out.
  Result<std::string> bytes = ReadWholeFile(chosen->file);
  if (!bytes) return Fail(bytes.error().message);
  // Only the path given (or --to) is written, never one read from the
  // backups folder.
  const std::string target = to ? *to : positional[0];
  // A restore is a save: what it replaces is kept too.
  Result<void> saved = SaveBytesKeepingBackup(target, bytes->data(), bytes->size());
  if (!saved) return Fail(saved.error().message);
  ShowNotice(saved);
  std::printf("%s\n", target.c_str());
  return ExitOk;
}

}  // namespace

int RunBackupsCommand(const Args& args) {
  return RunSubcommand("backups", BackupsUsage, args, {{"list", BackupsList}, {"restore", BackupsRestore}});
}

}  // namespace tamsorix::cli
