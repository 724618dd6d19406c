#include "platform/Backups.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Files.h"
#include "platform/NumberText.h"
#include "platform/XdgFolders.h"

namespace tamsorix {
namespace {

namespace fs = std::filesystem;

constexpr const char* PathFileName = "path";  // in each file's folder: the path it was saved as
// A copy in progress: ".partial-PID-XXXXXX", renamed to its version's name
// once it is whole. The writer's process id tells a dead writer's leftover
// from a copy still being made.
constexpr const char* PartialPrefix = ".partial-";

std::string Reason(int err) { return std::strerror(err); }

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
  const std::string hash = Format(".%016llx", static_cast<unsigned long long>(Fnv1a(key)));
  std::string base = BaseNameOf(key);
  if (base.size() + hash.size() > 255) base.resize(255 - hash.size());  // a folder entry's longest name
  return base + hash;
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

// The number of a version named "NNNNNN-TIME"; -1 for a name of the older
// form (only its time), which sorts before every numbered one.
long VersionNumber(const std::string& name) {
  if (name.size() < 8 || name[6] != '-') return -1;
  long n = 0;
  for (int i = 0; i < 6; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

bool VersionBefore(const BackupVersion& a, const BackupVersion& b) {
  const long na = VersionNumber(a.version), nb = VersionNumber(b.version);
  if (na != nb) return na < nb;
  return a.version < b.version;
}

// A folder of our own, made when missing; a link is refused, never followed.
bool MakeFolder(const std::string& path, std::string& why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      why = path + ": " + Reason(errno);
      return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      why = path + ": " + Reason(errno);
      return false;
    }
    if (::lstat(path.c_str(), &st) != 0) {
      why = path + ": " + Reason(errno);
      return false;
    }
  }
  if (S_ISLNK(st.st_mode)) {
    why = path + ": it is a link, which backups never follow";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    why = path + ": " + Reason(ENOTDIR);
    return false;
  }
  return true;
}

// The data folder and the folders above the backups: made as any program
// makes its folders (links allowed, as a user may move their data folder).
bool MakeRoot(const std::string& path, std::string& why) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    why = path + ": " + ec.message();
    return false;
  }
  if (!fs::is_directory(path, ec)) {
    why = path + ": " + (ec ? ec.message() : Reason(ENOTDIR));
    return false;
  }
  return true;
}

struct Entry {
  std::string name;
  struct stat st {};
};

// The entries of a folder with what lstat says of them; false (and `why`)
// when the folder cannot be read.
bool ReadFolder(const std::string& folder, std::vector<Entry>& entries, std::string& why) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    why = folder + ": " + Reason(errno);
    return false;
  }
  errno = 0;
  while (dirent* d = ::readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    Entry e{name, {}};
    if (::fstatat(::dirfd(dir), d->d_name, &e.st, AT_SYMLINK_NOFOLLOW) == 0) entries.push_back(std::move(e));
    errno = 0;
  }
  const int err = errno;
  ::closedir(dir);
  if (err != 0) {
    why = folder + ": " + Reason(err);
    return false;
  }
  return true;
}

// The whole versions of a folder: regular files with a version's name
// (links, temporaries and the path entry are passed over), in the order
// they were made.
std::vector<BackupVersion> VersionsIn(const std::string& folder) {
  std::vector<BackupVersion> versions;
  std::vector<Entry> entries;
  std::string why;
  if (!ReadFolder(folder, entries, why)) return versions;
  for (const Entry& e : entries) {
    if (e.name == PathFileName || e.name[0] == '.' || !S_ISREG(e.st.st_mode)) continue;
    versions.push_back({e.name, folder + "/" + e.name, static_cast<std::uint64_t>(e.st.st_size)});
  }
  std::sort(versions.begin(), versions.end(), VersionBefore);
  return versions;
}

// The path a file's folder says it belongs to; nothing when the entry is
// missing, unreadable or a link.
std::optional<std::string> ReadPathEntry(const std::string& folder) {
  const std::string entry = folder + "/" + PathFileName;
  const int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::string text;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      if (n < 0) return std::nullopt;
      return text;
    }
    text.append(block, static_cast<std::size_t>(n));
    if (text.size() > 65536) {
      ::close(fd);
      return std::nullopt;
    }
  }
}

std::optional<BackedUpFile> ReadFileFolder(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  std::optional<std::string> path = ReadPathEntry(folder);
  if (!path) return std::nullopt;
  BackedUpFile file{*path, VersionsIn(folder)};
  if (file.versions.empty()) return std::nullopt;
  return file;
}

bool WriteWhole(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the open file `in` into `out` from the start; false with errno
// set to the system's reason (a full disk, a file-size limit, ...).
bool CopyContents(int in, int out) {
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!WriteWhole(out, block, static_cast<std::size_t>(n))) return false;
  }
}

bool WriterHasExited(const std::string& name) {
  // ".partial-PID-XXXXXX"
  const std::string rest = name.substr(std::strlen(PartialPrefix));
  const std::size_t dash = rest.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  long pid = 0;
  for (std::size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9' || pid > INT_MAX / 10) return false;
    pid = pid * 10 + (rest[i] - '0');
  }
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes what copies killed half-way left in `folder`, and the versions
// beyond BackupsKept, oldest first. Only regular files of this folder are
// removed.
void Tidy(const std::string& folder) {
  std::vector<Entry> entries;
  std::string why;
  if (!ReadFolder(folder, entries, why)) return;
  for (const Entry& e : entries)
    if (S_ISREG(e.st.st_mode) && e.name.rfind(PartialPrefix, 0) == 0 && WriterHasExited(e.name))
      ::unlink((folder + "/" + e.name).c_str());
  std::vector<BackupVersion> versions = VersionsIn(folder);
  for (std::size_t i = 0; i + BackupsKept < versions.size(); ++i) ::unlink(versions[i].file.c_str());
}

long NextNumber(const std::string& folder) {
  long highest = 0;
  for (const BackupVersion& v : VersionsIn(folder)) highest = std::max(highest, VersionNumber(v.version));
  return highest + 1;
}

// Holds the lock of a file's folder: saves of one file at once take their
// version numbers one after the other.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// Gives the whole copy `temp` the name of the next version, never taking a
// number another save took meanwhile.
bool NameVersion(const std::string& folder, const std::string& temp, std::string& why) {
  FolderLock lock(folder);
  const std::string stamp = Stamp();
  long number = NextNumber(folder);
  for (int attempt = 0; attempt < 1000; ++attempt, ++number) {
    if (number > 999999) {
      why = folder + ": no version number is left";
      return false;
    }
    const std::string target = folder + "/" + Format("%06ld-", number) + stamp;
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      why = target + ": " + Reason(errno);
      return false;
    }
    // A file system without an exclusive rename: a second name is made
    // exclusively, then the first one dropped.
    if (::link(temp.c_str(), target.c_str()) == 0) {
      ::unlink(temp.c_str());
      return true;
    }
    if (errno == EEXIST) continue;
    why = target + ": " + Reason(errno);
    return false;
  }
  why = folder + ": every version name tried was taken";
  return false;
}

// Keeps the bytes of the open file `in` as a new version in `folder`.
bool CopyIntoFolder(int in, const std::string& folder, std::string& why) {
  std::string temp = folder + "/" + PartialPrefix + std::to_string(::getpid()) + "-XXXXXX";
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    why = folder + ": " + Reason(errno);
    return false;
  }
  // A copy, not a second name: a program that later writes the file in
  // place must not change its backup.
  bool good = CopyContents(in, out);
  int err = errno;
  if (::close(out) != 0 && good) {
    good = false;
    err = errno;
  }
  if (!good) {
    why = temp + ": " + Reason(err);
    ::unlink(temp.c_str());
    return false;
  }
  if (!NameVersion(folder, temp, why)) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string KeyedName(const std::string& key) { return FolderFor(key); }

std::optional<std::string> BackupsFolder() {
  const std::optional<std::string> base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (!base) return std::nullopt;
  return *base + "/tamsorix/backups";
}

std::string BackupKey(std::string_view path) {
  const std::string resolved = ResolveForWrite(path);
  // The file itself, links and ".." resolved; for a file that does not
  // exist (yet), its folder resolved and its name as typed.
  if (std::string real = RealPathOf(resolved); !real.empty()) return real;
  const std::string folder = FolderOf(resolved);
  if (std::string real = RealPathOf(folder.empty() ? "." : folder); !real.empty())
    return (fs::path(real) / BaseNameOf(resolved)).lexically_normal().string();
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(resolved), ec);
  if (ec) return resolved;
  return p.lexically_normal().string();
}

Result<void> KeepBackup(const std::string& path) { return KeepBackupFrom(path, path); }

Result<void> KeepBackupFrom(const std::string& source, const std::string& path) {
  const std::optional<std::string> root = BackupsFolder();
  if (!root)
    return MakeError(Error::Code::CannotCreate, "there is no data folder (neither XDG_DATA_HOME nor HOME is set)");
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return MakeError(Error::Code::CannotOpen, source + ": " + Reason(errno));
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(in);
    return MakeError(Error::Code::CannotOpen, source + ": " + (err ? Reason(err) : "not a regular file"));
  }
  const std::string key = BackupKey(path);
  const std::string folder = *root + "/" + FolderFor(key);
  std::string why;
  bool good = MakeRoot(*root, why) && MakeFolder(folder, why);
  if (good) {
    // The folder says whose versions it holds; a folder that says another
    // file's path (or whose entry is a link) is not written into. Saves of
    // one file at once may make the entry together: each writes the same
    // text by rename, so one made meanwhile is only made again.
    const std::string entryPath = folder + "/" + PathFileName;
    std::optional<std::string> named = ReadPathEntry(folder);
    if (!named) {
      struct stat entry {};
      if (::lstat(entryPath.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        why = entryPath + ": it is not a plain file";
        good = false;
      } else if (Result<void> made = SaveBytesByRename(entryPath, key.data(), key.size()); !made) {
        why = made.error().message;
        good = false;
      } else {
        named = key;
      }
    }
    if (good && *named != key) {
      why = folder + " holds the versions of " + *named + ", not of " + key;
      good = false;
    }
  }
  if (good) {
    Tidy(folder);
    good = CopyIntoFolder(in, folder, why);
    if (good) Tidy(folder);
  }
  ::close(in);
  if (!good) return MakeError(Error::Code::WriteFailed, why);
  return {};
}

std::vector<BackedUpFile> ListBackups() {
  std::vector<BackedUpFile> files;
  const std::optional<std::string> root = BackupsFolder();
  if (!root) return files;
  std::vector<Entry> entries;
  std::string why;
  if (!ReadFolder(*root, entries, why)) return files;
  for (const Entry& e : entries)
    if (S_ISDIR(e.st.st_mode))
      if (std::optional<BackedUpFile> f = ReadFileFolder(*root + "/" + e.name)) files.push_back(std::move(*f));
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
