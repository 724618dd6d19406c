#include "platform/Backups.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

namespace fs = std::filesystem;

constexpr const char* PathFileName = "path";  // in each file's folder: the path it was saved as

std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// "e1l1.map.0123456789abcdef": the name, then a hash of the whole path, so
// files of one name in different folders keep apart.
std::string FolderFor(const std::string& key) {
  return BaseNameOf(key) + Format(".%016llx", static_cast<unsigned long long>(Fnv1a(key)));
}

std::string Stamp() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  ::gmtime_r(&now.tv_sec, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
  return std::string(text) + Format(".%06ldZ", static_cast<long>(now.tv_nsec / 1000));
}

bool MakeFolders(const std::string& path, std::string& why) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    why = path + ": " + ec.message();
    return false;
  }
  if (!fs::is_directory(path, ec)) {
    why = path + ": " + std::strerror(ENOTDIR);
    return false;
  }
  return true;
}

// Copies `from` to the new file `to`; a half-made copy is removed.
bool CopyFile(const std::string& from, const std::string& to, std::string& why) {
  std::error_code ec;
  if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
    why = to + ": " + ec.message();
    fs::remove(to, ec);
    return false;
  }
  return true;
}

std::vector<BackupVersion> VersionsIn(const std::string& folder) {
  std::vector<BackupVersion> versions;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name == PathFileName || name.empty() || name[0] == '.' || !e.is_regular_file(ec)) continue;
    versions.push_back({name, e.path().string(), static_cast<std::uint64_t>(e.file_size(ec))});
  }
  std::sort(versions.begin(), versions.end(),
            [](const BackupVersion& a, const BackupVersion& b) { return a.version < b.version; });
  return versions;
}

std::optional<BackedUpFile> ReadFileFolder(const std::string& folder) {
  Result<std::string> path = ReadWholeFile(folder + "/" + PathFileName, 1u << 16);
  if (!path) return std::nullopt;
  BackedUpFile file{*path, VersionsIn(folder)};
  if (file.versions.empty()) return std::nullopt;
  return file;
}

}  // namespace

std::optional<std::string> BackupsFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return std::nullopt;
    base = std::string(home) + "/.local/share";
  }
  return base + "/tamsorix/backups";
}

std::string BackupKey(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(ResolveForWrite(path)), ec);
  if (ec) return std::string(path);
  return p.lexically_normal().string();
}

Result<void> KeepBackup(const std::string& path) {
  const std::optional<std::string> root = BackupsFolder();
  if (!root)
    return MakeError(Error::Code::CannotCreate, "there is no data folder (neither XDG_DATA_HOME nor HOME is set)");
  const std::string key = BackupKey(path);
  const std::string folder = *root + "/" + FolderFor(key);
  std::string why;
  if (!MakeFolders(folder, why)) return MakeError(Error::Code::CannotCreate, why);
  if (!fs::exists(folder + "/" + PathFileName)) {
    Result<void> named = SaveBytesByRename(folder + "/" + PathFileName, key.data(), key.size());
    if (!named) return named;
  }
  std::string version = Stamp();
  std::string target = folder + "/" + version;
  for (int n = 1; fs::exists(target); ++n) target = folder + "/" + version + Format("-%d", n);
  // A copy, not a second name: a program that later writes the file in
  // place must not change its backup.
  if (!CopyFile(path, target, why)) return MakeError(Error::Code::WriteFailed, why);
  std::vector<BackupVersion> versions = VersionsIn(folder);
  for (std::size_t i = 0; i + BackupsKept < versions.size(); ++i) ::unlink(versions[i].file.c_str());
  return {};
}

std::vector<BackedUpFile> ListBackups() {
  std::vector<BackedUpFile> files;
  const std::optional<std::string> root = BackupsFolder();
  if (!root) return files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(*root, ec))
    if (e.is_directory(ec))
      if (std::optional<BackedUpFile> f = ReadFileFolder(e.path().string())) files.push_back(std::move(*f));
  std::sort(files.begin(), files.end(), [](const BackedUpFile& a, const BackedUpFile& b) { return a.path < b.path; });
  return files;
}

std::optional<BackedUpFile> FindBackups(std::string_view path) {
  const std::optional<std::string> root = BackupsFolder();
  if (!root) return std::nullopt;
  const std::string key = BackupKey(path);
  return ReadFileFolder(*root + "/" + FolderFor(key));
}

}  // namespace tamsorix
