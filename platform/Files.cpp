#include "platform/Files.h"

#include "platform/Backups.h"
#include "platform/Signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tamsorix {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(dir))
    if (OfferSpelling(name.c_str(), entry->d_name, found)) break;
  ::closedir(dir);
  return found;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Matches each component of `path` ignoring case; the last one only when
// `matchLast` (for writes, a missing last component is fine).
std::optional<std::string> Resolve(const std::string& path, bool matchLast) {
  if (Exists(path)) return path;
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts = SplitComponents(path);
  if (parts.empty()) return std::nullopt;
  std::string current = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    std::string exact = JoinPath(current, part);
    if (part == "." || part == ".." || Exists(exact)) {
      current = exact;
      continue;
    }
    std::optional<std::string> match = MatchInFolder(current, part);
    if (!match) {
      if (last && !matchLast) return JoinPath(current, part);
      return std::nullopt;
    }
    current = JoinPath(current, *match);
  }
  return current;
}

}  // namespace

std::string NormaliseSeparators(std::string_view typed) {
  std::string out(typed);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool OfferSpelling(const char* wanted, const char* entry, std::optional<std::string>& found) {
  if (::strcasecmp(entry, wanted) != 0) return false;
  found = entry;
  return std::strcmp(entry, wanted) == 0;
}

std::optional<std::string> FindExistingPath(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  return Resolve(NormaliseSeparators(typed), true);
}

std::string ResolveForWrite(std::string_view typed) {
  std::string path = NormaliseSeparators(typed);
  if (std::optional<std::string> r = Resolve(path, false)) return *r;
  return path;
}

FilePtr OpenForRead(std::string_view typed) {
  std::optional<std::string> path = FindExistingPath(typed);
  if (!path) return nullptr;
  // Opened without waiting, so a FIFO or a device never holds the program
  // up: only a regular file is read.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return FilePtr(f);
}

std::string OpenFailureReason(std::string_view typed) {
  const std::optional<std::string> path = FindExistingPath(typed);
  if (!path) return std::string(typed) + ": " + std::strerror(ENOENT);
  struct stat st {};
  if (::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return *path + ": " + std::strerror(EISDIR);
  if (::stat(path->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return *path + ": not a regular file";
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return *path + ": " + std::strerror(errno);
  ::close(fd);
  return *path + ": it could not be read";
}

bool FileExists(std::string_view typed) { return FindExistingPath(typed).has_value(); }

std::string RealPathOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out = real;
  std::free(real);
  return out;
}

std::string FolderOf(std::string_view path) {
  std::string p = NormaliseSeparators(path);
  std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string BaseNameOf(std::string_view path) {
  std::string p = NormaliseSeparators(path);
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool WriteAll(std::FILE* f, const void* data, std::size_t size) {
  return size == 0 || std::fwrite(data, 1, size, f) == size;
}

bool IsWriteProtected(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

namespace {

// A temporary file of one save, from creation to its rename.
struct SaveStep {
  std::string target;
  std::string shown;  // the target as messages name it
  std::string temp;
  std::string kept;  // a second name of the file being replaced, to put it back
  bool existed = false;
};

// ".NAME.XXXXXX" beside the target; a long NAME is shortened so that the
// temporary's name stays within the 255 bytes a folder entry may hold (a
// file named with all 255 must still be saved).
std::string TemporaryPattern(const std::string& target, const char* tag) {
  constexpr std::size_t MaxName = 255;
  const std::string suffix = std::string(tag) + ".XXXXXX";
  std::string base = BaseNameOf(target);
  if (1 + base.size() + suffix.size() > MaxName) base.resize(MaxName - 1 - suffix.size());
  return JoinPath(FolderOf(target), "." + base + suffix);
}

Error WriteProtectedError(const std::string& target) {
  return MakeError(Error::Code::CannotCreate,
                   "Cannot replace " + target + ": the file is write-protected; it was kept as it was.");
}

Error CannotCreateInFolderError(const std::string& target, int err) {
  return MakeError(Error::Code::CannotCreate,
                   "Cannot create a file in the folder of " + target + ": " + std::strerror(err));
}

// Makes the step's temporary file and writes it completely.
Result<void> WriteTemporary(SaveStep& step, const std::function<bool(std::FILE*)>& write) {
  const std::string& target = step.target;
  if (IsWriteProtected(target)) return WriteProtectedError(step.shown);
  std::string pattern = TemporaryPattern(target, "");
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return CannotCreateInFolderError(step.shown, errno);
  step.temp = pattern;

  // Keep the permissions of the file being replaced; a new file gets the
  // usual ones for the user's umask.
  struct stat st {};
  mode_t mode;
  step.existed = ::stat(target.c_str(), &st) == 0;
  if (step.existed) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);

  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int err = errno;
    ::close(fd);
    return CannotCreateInFolderError(step.shown, err);
  }
  errno = 0;
  bool good = write(f);
  // The last buffered bytes reach the file here: the flush is the check
  // that sees them fail (the close does not report it again).
  good = std::fflush(f) == 0 && good;
  const int savedErrno = errno;
  good = std::fclose(f) == 0 && good;
  if (!good)
    return MakeError(Error::Code::WriteFailed, "Writing " + step.shown + " failed (" +
                                                   std::strerror(savedErrno ? savedErrno : EIO) +
                                                   "); the previous file was kept.");
  return {};
}

// A file inside `shownFrom` named from there, as the user named it; any
// other path as it is.
std::string ShownPath(const std::string& path, const std::string& shownFrom) {
  if (shownFrom.empty()) return path;
  const std::string prefix = shownFrom == "/" ? "/" : shownFrom + "/";
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

}  // namespace

// The file a save writes for `typed`: the name as resolved, or, for a link
// to a regular file, the file it names (so the link stays a link). Anything
// else that is not a regular file is refused.
Result<std::string> SaveTarget(std::string_view typed, const std::string& shownFrom = {}) {
  const std::string target = ResolveForWrite(typed);
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return target;  // a new file
  if (S_ISREG(st.st_mode)) return target;
  struct stat named {};
  if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &named) == 0 && S_ISREG(named.st_mode)) {
    if (std::string real = RealPathOf(target); !real.empty()) return real;
  }
  return MakeError(Error::Code::CannotCreate, ShownPath(target, shownFrom) + ": not a regular file");
}

Result<void> CheckCanSave(std::string_view typed) {
  Result<std::string> target = SaveTarget(typed);
  if (!target) return target.error();
  if (IsWriteProtected(*target)) return WriteProtectedError(*target);
  // The save makes its temporary file in this folder and renames it there.
  const std::string folder = FolderOf(*target);
  if (::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return CannotCreateInFolderError(*target, errno);
  return {};
}

Result<void> SaveAllByRename(const std::vector<PendingSave>& saves) { return SaveAllByRename(saves, RenameCalls{}); }

Result<void> SaveAllByRename(const std::vector<PendingSave>& saves, const RenameCalls& given) {
  RenameCalls calls = given;
  if (!calls.rename) calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
  if (!calls.link) calls.link = [](const char* from, const char* to) { return ::link(from, to); };
  InterruptHold hold;
  std::vector<SaveStep> steps(saves.size());
  auto cleanUp = [&] {
    for (SaveStep& step : steps) {
      if (!step.temp.empty()) ::unlink(step.temp.c_str());
      if (!step.kept.empty()) ::unlink(step.kept.c_str());
    }
  };
  for (std::size_t i = 0; i < saves.size(); ++i) {
    Result<std::string> target = SaveTarget(saves[i].typed, saves[i].shownFrom);
    if (!target) {
      cleanUp();
      return target.error();
    }
    steps[i].target = *target;
    steps[i].shown = ShownPath(*target, saves[i].shownFrom);
    if (Result<void> written = WriteTemporary(steps[i], saves[i].write); !written) {
      cleanUp();
      return written;
    }
  }
  std::string notice;
  for (std::size_t i = 0; i < saves.size(); ++i) {
    if (!saves[i].keepBackup || !steps[i].existed) continue;
    Result<void> kept = KeepBackup(steps[i].target);
    if (!kept && notice.empty())
      notice = steps[i].shown + " was saved, but the previous version could not be kept: " + kept.error().message;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SaveStep& step = steps[i];
    // With more than one file, a second name keeps the old file until all
    // are in place (a file system without links cannot put one back).
    if (steps.size() > 1 && step.existed) {
      std::string pattern = TemporaryPattern(step.target, ".old");
      const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        ::unlink(pattern.c_str());
        if (calls.link(step.target.c_str(), pattern.c_str()) == 0) step.kept = pattern;
      }
    }
    if (calls.rename(step.temp.c_str(), step.target.c_str()) != 0) {
      const int err = errno;
      std::string lost;  // the files already replaced that could not be put back
      for (std::size_t j = 0; j < i; ++j) {
        SaveStep& done = steps[j];
        bool restored = false;
        if (!done.kept.empty()) {
          restored = calls.rename(done.kept.c_str(), done.target.c_str()) == 0;
          if (restored) done.kept.clear();
        } else if (!done.existed) {
          restored = ::unlink(done.target.c_str()) == 0;
        }
        if (!restored) lost += (lost.empty() ? "" : ", ") + done.shown;
      }
      cleanUp();
      if (!lost.empty())
        return MakeError(Error::Code::WriteFailed, "Cannot replace " + step.shown + ": " + std::strerror(err) +
                                                       "; it was kept as it was, but " + lost +
                                                       " had already been replaced and could not be put back.");
      return MakeError(Error::Code::WriteFailed,
                       "Cannot replace " + step.shown + ": " + std::strerror(err) + "; the previous file was kept.");
    }
    step.temp.clear();
  }
  cleanUp();
  return Result<void>::Noticed(notice);
}

Result<void> SaveByRename(std::string_view typed, const std::function<bool(std::FILE*)>& write) {
  return SaveAllByRename({PendingSave{std::string(typed), write}});
}

Result<void> SaveBytesByRename(std::string_view typed, const void* data, std::size_t size) {
  return SaveByRename(typed, [&](std::FILE* f) { return WriteAll(f, data, size); });
}

Result<void> SaveBytesKeepingBackup(std::string_view typed, const void* data, std::size_t size,
                                    std::string_view shownFrom) {
  return SaveAllByRename({PendingSave{std::string(typed), [&](std::FILE* f) { return WriteAll(f, data, size); }, true,
                                      std::string(shownFrom)}});
}

Result<std::string> ReadWholeFile(std::string_view typed, std::size_t limit) {
  FilePtr f = OpenForRead(typed);
  if (!f) return MakeError(Error::Code::CannotOpen, "Cannot open " + std::string(typed) + ".");
  std::string data;
  char block[65536];
  for (;;) {
    std::size_t n = std::fread(block, 1, sizeof block, f.get());
    if (n == 0) break;
    if (data.size() + n > limit) return MakeError(Error::Code::TooLarge, std::string(typed) + " is too large.");
    data.append(block, n);
  }
  if (std::ferror(f.get())) return MakeError(Error::Code::Failed, "Reading " + std::string(typed) + " failed.");
  return data;
}

}  // namespace tamsorix
