#include "grp/GroupOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "grp/GroupIo.h"
#include "platform/Files.h"
#include "platform/NumberText.h"
#include "platform/Signals.h"

namespace tamsorix {
namespace {

using grp::Fd;
using grp::IoFault;

constexpr const char* ErrorTitle = "Error";
constexpr const char* NoGroupOpen = "You must either open or create a new group file first.";

long L(std::int64_t v) { return static_cast<long>(v); }

// Shows `text` under `title` and returns it as the failure.
Error Report(GroupFeedback& feedback, std::string text, Error::Code code = Error::Code::Failed,
             const char* title = ErrorTitle) {
  feedback.ShowMessage(text, title);
  return MakeError(code, std::move(text));
}

// The same for a message of the behaviour's own text that names neither
// the file nor the cause: `reason` adds both where the caller shows it.
Error ReportWithReason(GroupFeedback& feedback, std::string text, const std::string& reason,
                       Error::Code code = Error::Code::Failed, const char* title = ErrorTitle) {
  feedback.ShowFailure(text, title, reason);
  return MakeError(code, std::move(text));
}

// "FILE: the system's reason" for the last failed call.
std::string Because(const std::string& path, int err) { return path + ": " + std::strerror(err); }

// Interrupts wait while a group operation runs (see InterruptHold); the user
// is told once that the operation is finishing.
class HeldInterrupts {
 public:
  // True once an interrupt is waiting; the first time, `text` is shown.
  bool Noticed(GroupFeedback& feedback, const char* text) {
    if (!hold_.Interrupted()) return false;
    if (!told_) feedback.ShowInterrupted(text);
    told_ = true;
    return true;
  }

 private:
  InterruptHold hold_;
  bool told_ = false;
};

constexpr const char* StoppingCopyText =
    "Interrupted: stopping and removing the temporary copy; the group is left as it was.";
constexpr const char* FinishingInPlaceText =
    "Interrupted: the group is changed in place, so the change is finished first.";
constexpr const char* StoppingExtractText = "Interrupted: stopping; a file being written is removed.";

std::string InterruptedExtractText(const std::string& name) {
  return Format("Extracting was interrupted at %s; it and the entries after it were not extracted.", name.c_str());
}

void PutInt32(unsigned char* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

Fd OpenExistingForRead(std::string_view typed, std::int64_t* length) {
  std::optional<std::string> path = FindExistingPath(typed);
  if (!path) return Fd();
  Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return fd;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
  if (length) *length = st.st_size;
  return fd;
}

using grp::LengthOf;

// A new temporary file "TMP<n>.$$$" in the group's folder, made with the
// group's permissions. The counter goes up before each try and wraps from
// 65535 to 1.
struct Temporary {
  Fd fd;
  std::string path;
};

std::optional<Temporary> MakeTemporary(GroupState& state, int groupFd) {
  const std::string folder = FolderOf(state.archive.path.str());
  struct stat st {};
  const mode_t mode = ::fstat(groupFd, &st) == 0 ? (st.st_mode & 0777) : 0666;
  for (int tries = 0; tries < 65535; ++tries) {
    state.temporaryCounter =
        state.temporaryCounter == 65535 ? 1 : static_cast<std::uint16_t>(state.temporaryCounter + 1);
    const std::string name = Format("TMP%u.$$$", static_cast<unsigned>(state.temporaryCounter));
    std::string path = folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd) {
      ::fchmod(fd.get(), mode);
      return Temporary{std::move(fd), std::move(path)};
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Reads the start of an open group file and decodes its directory.
Result<void> ReadDirectory(GroupState& state, int fd, bool checkSignature, GroupDirectory& out) {
  return grp::ReadGroupDirectory(fd, state.copyBuffer.get(), checkSignature, state.signature.data(), out);
}

void AppendDirectoryToLists(const GroupDirectory& dir, GroupFeedback& feedback) {
  for (std::int32_t i = 0; i < dir.count; ++i) {
    const GroupEntry& e = dir.entries[static_cast<std::size_t>(i)];
    feedback.AppendToLists(e.DisplayName(), Format("%li", L(e.size)));
  }
}

// Indices must be ascending, distinct and within the directory.
bool ValidIndices(const GroupArchive& archive, std::span<const int> indices) {
  int previous = -1;
  for (int i : indices) {
    if (i <= previous || i >= archive.count) return false;
    previous = i;
  }
  return true;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

// Reserves the whole length of a temporary copy before anything is copied,
// so a full disk stops the operation at once. (It also spares the file
// system the late allocation it would otherwise make when the copy is
// renamed over the group.) A file system that cannot reserve is used as it is.
Result<void> ReserveTemporary(Temporary& temp, std::int64_t length, GroupFeedback& feedback) {
  if (length <= 0 || ::fallocate(temp.fd.get(), 0, 0, length) == 0) return {};
  const int err = errno;
  if (err == EOPNOTSUPP || err == ENOSYS) return {};
  temp.fd.Close();
  RemoveFile(temp.path);
  return Report(feedback,
                Format("There is no room for the temporary file %s (%s); the group was left as it was.",
                       temp.path.c_str(), std::strerror(err)),
                Error::Code::WriteFailed);
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The names extraction writes to in its folder: an existing file whose name
// matches ignoring case is replaced rather than joined by a second name DOS
// could not tell apart. The folder is read once, keeping only the names
// that match an entry to extract.
class OutputNames {
 public:
  OutputNames(const std::string& folder, const GroupArchive& archive, std::span<const int> indices) {
    for (int i : indices) names_.try_emplace(LowerCase(archive.entries[static_cast<std::size_t>(i)].DisplayName()));
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        auto it = names_.find(LowerCase(e->d_name));
        if (it != names_.end()) it->second.emplace_back(e->d_name);
      }
      ::closedir(dir);
    }
  }

  std::string For(const std::string& name) {
    std::vector<std::string>& existing = names_[LowerCase(name)];
    for (const std::string& e : existing)
      if (e == name) return name;  // an exact match wins
    if (!existing.empty()) return existing.front();
    existing.push_back(name);
    return name;
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> names_;
};

}  // namespace

int FindGroupEntry(const GroupArchive& archive, std::string_view name) {
  for (std::int32_t i = 0; i < archive.count; ++i)
    if (NamesEqualIgnoringCase(archive.entries[static_cast<std::size_t>(i)].DisplayName(), name)) return i;
  return -1;
}

Result<void> OpenGroup(GroupState& state, std::string_view path, GroupFeedback& feedback) {
  std::optional<std::string> found = FindExistingPath(path);
  Fd fd = OpenExistingForRead(path, nullptr);
  if (!fd)
    return ReportWithReason(feedback, "Can not open the file.", OpenFailureReason(path), Error::Code::CannotOpen);
  const std::string full = AbsolutePath(*found);
  if (!FileName::Fits(full))
    return Report(feedback, "The path of the group file is too long.", Error::Code::NameTooLong);

  GroupDirectory dir;
  Result<void> read = ReadDirectory(state, fd.get(), true, dir);
  if (!read) return Report(feedback, read.error().message, read.error().code);
  static_cast<GroupDirectory&>(state.archive) = dir;
  state.archive.path.Assign(full);
  state.archive.open = true;
  AppendDirectoryToLists(dir, feedback);
  return {};
}

std::optional<std::string> ForeignGroupSignature(GroupState& state, std::string_view path) {
  Fd fd = OpenExistingForRead(path, nullptr);
  if (!fd) return std::nullopt;
  GroupDirectory dir;
  if (!ReadDirectory(state, fd.get(), false, dir)) return std::nullopt;
  const char* head = reinterpret_cast<const char*>(state.copyBuffer.get());
  if (std::memcmp(head, state.signature.data(), GroupNameSize) == 0) return std::nullopt;
  return std::string(head, GroupNameSize);
}

Result<void> CreateGroup(GroupState& state, std::string_view path, GroupFeedback& feedback) {
  const std::string target = AbsolutePath(ResolveForWrite(path));
  if (!FileName::Fits(target))
    return Report(feedback, "The path of the group file is too long.", Error::Code::NameTooLong);
  unsigned char header[GroupHeaderSize];
  std::memcpy(header, state.signature.data(), GroupNameSize);
  PutInt32(header + GroupNameSize, 0);
  // Replacing by rename: a failed write keeps whatever file was there.
  Result<void> saved = SaveBytesByRename(target, header, sizeof header);
  if (!saved) {
    if (saved.error().code == Error::Code::CannotCreate)
      return ReportWithReason(feedback, "Can not open the file.", saved.error().message, Error::Code::CannotCreate);
    return Report(feedback, saved.error().message, saved.error().code);
  }
  GroupDirectory empty;
  empty.endOfData = GroupHeaderSize;
  empty.fileLength = GroupHeaderSize;
  static_cast<GroupDirectory&>(state.archive) = empty;
  state.archive.path.Assign(target);
  state.archive.open = true;
  return {};
}

namespace {

// A new hidden file ".NAME.XXXXXX" beside `name` in `folder`, given the
// permissions `mode` of the file it will replace. `seed` makes the names.
Fd MakeExtractTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& temp,
                        std::uint32_t& seed) {
  for (int tries = 0; tries < 100; ++tries) {
    seed = seed * 1664525u + 1013904223u;
    temp = folder + Format(".%s.%06x", name.c_str(), seed >> 8);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd) {
      ::fchmod(fd.get(), mode);
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return Fd();
}

}  // namespace

std::string ExtractionFolder(std::string_view destination) {
  std::string folder;
  if (destination.empty()) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
  } else {
    const std::string dest(destination);
    folder = AbsolutePath(FindExistingPath(dest).value_or(NormaliseSeparators(dest)));
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

Result<void> ExtractEntries(GroupState& state, std::span<const int> indices, std::string_view destination,
                            GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  if (!archive.open) return Report(feedback, NoGroupOpen);
  if (!ValidIndices(archive, indices)) return Report(feedback, "The list of entries to extract is not valid.");
  HeldInterrupts interrupts;

  std::string dest(destination);
  if (!dest.empty() && dest.back() != '/' && dest.back() != '\\') dest += '/';
  // The destination becomes the current folder; outputs are opened by
  // their full path, resolved once before the folder changes.
  const std::string folder = ExtractionFolder(destination);
  if (!dest.empty() && ::chdir(folder.c_str()) != 0) {
    // Not reported: opening the outputs then fails and says so.
  }

  Fd group(::open(archive.path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!group)
    return ReportWithReason(feedback, "Could not open the input file.", Because(archive.path.str(), errno),
                            Error::Code::CannotOpen);

  struct stat groupStat {};
  const bool groupKnown = ::fstat(group.get(), &groupStat) == 0;
  OutputNames outputs(folder, archive, indices);
  // The entries extracted so far by their names ignoring case: a second
  // entry of the same name in another case would land on the first.
  std::unordered_map<std::string, std::string> extracted;
  std::uint32_t seed = static_cast<std::uint32_t>(::getpid());
  bool allWritten = true;
  for (int index : indices) {
    const GroupEntry& e = archive.entries[static_cast<std::size_t>(index)];
    const std::string name(e.DisplayName());
    if (interrupts.Noticed(feedback, StoppingExtractText)) return Report(feedback, InterruptedExtractText(name));
    if (!IsPlainFileName(name)) {
      feedback.ShowMessage(
          Format("The entry name \"%s\" is not a plain file name; it was not extracted.", PrintableName(name).c_str()),
          ErrorTitle);
      allWritten = false;
      continue;
    }
    const auto [earlier, first] = extracted.try_emplace(LowerCase(name), name);
    if (!first) {
      feedback.ShowMessage(
          Format("The entries %s and %s differ only in case, so they would be one file; %s was not extracted.",
                 earlier->second.c_str(), name.c_str(), name.c_str()),
          ErrorTitle);
      allWritten = false;
      continue;
    }
    const std::string outPath = folder + outputs.For(name);
    const std::string cannotOpen = Format("Could not open the file %s%s for output.", dest.c_str(), name.c_str());
    struct stat existing {};
    const bool exists = ::lstat(outPath.c_str(), &existing) == 0;
    if (exists && groupKnown && existing.st_dev == groupStat.st_dev && existing.st_ino == groupStat.st_ino) {
      feedback.ShowMessage(
          Format("The entry %s would overwrite the group file itself; it was not extracted.", name.c_str()),
          ErrorTitle);
      allWritten = false;
      continue;
    }
    // Only a plain file the user may write is replaced (never a folder, a
    // link or a write-protected file).
    if (exists && (!S_ISREG(existing.st_mode) || IsWriteProtected(outPath))) {
      const char* why = S_ISDIR(existing.st_mode)    ? "it is a folder"
                        : !S_ISREG(existing.st_mode) ? "it is not a plain file"
                                                     : "the file is write-protected";
      feedback.ShowFailure(cannotOpen, ErrorTitle, outPath + ": " + why);
      allWritten = false;
      continue;
    }
    // Over an existing file the entry is written to a temporary file beside
    // it and renamed over it once complete, so a failure keeps what was
    // there. A name that is free is written in place: made new (never
    // through a file that appeared meanwhile) and removed on a failure.
    std::string temp;
    Fd out = exists ? MakeExtractTemporary(folder, name, existing.st_mode & 07777, temp, seed)
                    : Fd(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!exists) temp = outPath;
    if (!out) {
      feedback.ShowFailure(cannotOpen, ErrorTitle, Because(folder + name, errno));
      allWritten = false;
      continue;
    }
    const std::int32_t size = e.size;
    feedback.SetStatus(Format("%s  -  %li/%li", name.c_str(), L(size), L(size)));
    // The whole length is reserved first: a full disk stops before any data is written.
    IoFault fault;
    if (size > 0 && ::fallocate(out.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
      fault = IoFault{IoFault::Kind::Write, errno};
    if (!fault)
      fault = grp::CopyRun(
          state.copyBuffer.get(), group.get(), e.dataOffset, out.get(), 0, size,
          [&](std::int64_t before) {
            feedback.SetStatus(Format("%s  -  %li/%li", name.c_str(), L(before - CopyBlockSize), L(size)));
          },
          [&] { feedback.SetStatus(Format("%s\n 0/%i", name.c_str(), static_cast<int>(size))); },
          [&] { return interrupts.Noticed(feedback, StoppingExtractText); });
    if (!fault && !out.Close()) fault = IoFault{IoFault::Kind::Write, errno};
    if (!fault && exists && ::rename(temp.c_str(), outPath.c_str()) != 0) {
      const int err = errno;
      RemoveFile(temp);
      feedback.ShowFailure(cannotOpen, ErrorTitle, Because(outPath, err));
      allWritten = false;
      continue;
    }
    if (fault) {
      out.Close();
      RemoveFile(temp);
      if (fault.kind == IoFault::Kind::Interrupted) return Report(feedback, InterruptedExtractText(name));
      if (fault.kind == IoFault::Kind::Read)
        return ReportWithReason(feedback, "Error while reading from input file.",
                                archive.path.str() + ": " + fault.Reason());
      return ReportWithReason(feedback,
                              Format("Not enough space in target directory/drive.\nStopped at %s.", name.c_str()),
                              outPath + ": " + fault.Reason(), Error::Code::WriteFailed, "Insufficiant Space");
    }
  }
  feedback.SetStatus(IdleStatusText);
  if (!allWritten) return MakeError(Error::Code::Failed, "Some entries were not extracted.");
  return {};
}

namespace {

// What both methods check before anything is written.
struct AddPlan {
  std::string name;
  Fd source;
  std::int64_t sourceSize = 0;   // S
  std::int64_t groupLength = 0;  // G
  std::int64_t dataStart = 0;    // H
  std::int64_t dataEnd = 0;      // end of data
};

Result<void> CheckAdd(const GroupArchive& archive, std::string_view sourcePath, GroupFeedback& feedback,
                      std::string& name) {
  if (!archive.open) return Report(feedback, NoGroupOpen);
  name = BaseNameOf(sourcePath);
  if (!IsGameFileName(name))
    return Report(
        feedback,
        Format(
            "\"%s\" cannot be an entry name: the game needs an 8.3 name (up to 8 letters, digits or _-~!#$%%&'()@^{}, "
            "then a dot and up to 3 more).",
            PrintableName(name).c_str()),
        Error::Code::NameTooLong);
  if (FindGroupEntry(archive, name) >= 0) return Report(feedback, "File already exists.");
  if (archive.count >= MaxGroupEntries)
    return Report(feedback,
                  Format("The group already holds %li entries, as many as a group file can hold.", L(MaxGroupEntries)),
                  Error::Code::TooLarge);
  return {};
}

Result<void> CheckSizes(const GroupArchive& archive, AddPlan& plan, GroupFeedback& feedback) {
  plan.dataStart = GroupHeaderSize + std::int64_t{GroupEntrySize} * archive.count;
  plan.dataEnd = archive.endOfData;
  if (plan.groupLength < plan.dataEnd)
    return Report(feedback, "The group file has changed since it was opened; open it again.", Error::Code::Truncated);
  if (plan.dataEnd + GroupEntrySize + plan.sourceSize >= MaxGroupLength)
    return Report(
        feedback,
        Format("Adding %s would make the group 2 GiB or larger, too large for a group file.", plan.name.c_str()),
        Error::Code::TooLarge);
  return {};
}

// The in-memory directory after an add: every earlier entry's data is 16
// bytes further on, and the new data follows the old end of data.
void RecordAddedEntry(GroupArchive& archive, const AddPlan& plan, GroupFeedback& feedback) {
  for (std::int32_t i = 0; i < archive.count; ++i)
    archive.entries[static_cast<std::size_t>(i)].dataOffset += GroupEntrySize;
  GroupEntry& e = archive.entries[static_cast<std::size_t>(archive.count)];
  e = GroupEntry{};
  std::memcpy(e.name.data(), plan.name.data(), plan.name.size());
  std::memcpy(e.display.data(), plan.name.data(), plan.name.size());
  e.size = static_cast<std::int32_t>(plan.sourceSize);
  e.dataOffset = static_cast<std::int32_t>(plan.dataEnd + GroupEntrySize);
  ++archive.count;
  archive.endOfData = static_cast<std::int32_t>(plan.dataEnd + GroupEntrySize + plan.sourceSize);
  feedback.AppendToLists(e.DisplayName(), Format("%li", L(e.size)));
}

void EncodeEntry(unsigned char* record, const std::string& name, std::int64_t size) {
  std::memset(record, 0, GroupEntrySize);
  std::memcpy(record, name.data(), std::min<std::size_t>(name.size(), GroupNameSize));
  PutInt32(record + GroupNameSize, static_cast<std::int32_t>(size));
}

// Refuses a group the user may not write (also as root, who could).
Result<void> CheckGroupWritable(const GroupArchive& archive, GroupFeedback& feedback) {
  if (!IsWriteProtected(archive.path.str())) return {};
  return ReportWithReason(feedback, "Can not open the file.", archive.path.str() + ": the file is write-protected",
                          Error::Code::CannotOpen);
}

Result<void> AddInPlace(GroupState& state, AddPlan& plan, HeldInterrupts& interrupts, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  if (Result<void> writable = CheckGroupWritable(archive, feedback); !writable) return writable;
  Fd group(::open(archive.path.c_str(), O_RDWR | O_CLOEXEC));
  if (!group)
    return ReportWithReason(feedback, "Can not open the file.", Because(archive.path.str(), errno),
                            Error::Code::CannotOpen);
  // Working in place, the group would be read as the source while it moves.
  struct stat g {
  }, src{};
  if (::fstat(group.get(), &g) == 0 && ::fstat(plan.source.get(), &src) == 0 && g.st_dev == src.st_dev &&
      g.st_ino == src.st_ino)
    return Report(feedback, Format("%s is the group file itself; add it by method 2.", plan.name.c_str()));
  plan.groupLength = LengthOf(group.get());
  if (Result<void> sizes = CheckSizes(archive, plan, feedback); !sizes) return sizes;

  const std::int64_t G = plan.groupLength, H = plan.dataStart, E = plan.dataEnd, S = plan.sourceSize;
  const std::int64_t finalLength = E + GroupEntrySize + S;
  const std::string& path = archive.path.str();
  // Reserve the room first: when space runs out, nothing has moved yet.
  if (finalLength > G) {
    const int err = ::posix_fallocate(group.get(), G, finalLength - G);
    if (err != 0) {
      if (::ftruncate(group.get(), G) != 0) {
        // The reservation may have grown the file; nothing else has changed.
      }
      return Report(feedback,
                    Format("There is no room to add %s to %s (%s); the group was left as it was.", plan.name.c_str(),
                           path.c_str(), std::strerror(err)),
                    Error::Code::WriteFailed);
    }
  }
  unsigned char* buffer = state.copyBuffer.get();
  const std::int64_t D = E - H;
  // Once data moves, the change is finished even when interrupted: a group
  // left half-way would hold wrong bytes under its entries.
  auto notice = [&] { interrupts.Noticed(feedback, FinishingInPlaceText); };
  IoFault fault = grp::MoveWithin(
      buffer, group.get(), H, H + GroupEntrySize, D,
      [&](std::int64_t before) {
        feedback.SetStatus(Format("Writing data  -  %li", L(before)));
        notice();
      },
      [&] { feedback.SetStatus("Writing data  -  0"); });
  if (fault) {
    return Report(
        feedback,
        Format("Moving the data of %s failed (%s); the group may be damaged.", path.c_str(), fault.Reason().c_str()),
        Error::Code::WriteFailed);
  }
  fault = grp::CopyRun(
      buffer, plan.source.get(), 0, group.get(), E + GroupEntrySize, S,
      [&](std::int64_t before) {
        feedback.SetStatus(Format("Writing new data  -  %li", L(before)));
        notice();
      },
      [&] { feedback.SetStatus("Writing new data  -  0"); });
  if (fault) {
    // Put the old data back where it was and cut the file to its old length.
    IoFault back = grp::MoveWithin(buffer, group.get(), H + GroupEntrySize, H, D, nullptr, nullptr);
    if (!back && ::ftruncate(group.get(), G) == 0)
      return Report(
          feedback,
          Format("%s %s failed (%s); the group was left as it was.",
                 fault.kind == IoFault::Kind::Read ? "Reading" : "Writing to",
                 fault.kind == IoFault::Kind::Read ? plan.name.c_str() : path.c_str(), fault.Reason().c_str()),
          Error::Code::WriteFailed);
    return Report(feedback,
                  Format("Adding %s failed (%s); the group may be damaged.", plan.name.c_str(), fault.Reason().c_str()),
                  Error::Code::WriteFailed);
  }
  feedback.SetStatus("Updating header");
  unsigned char record[GroupEntrySize];
  EncodeEntry(record, plan.name, S);
  unsigned char count[4];
  PutInt32(count, archive.count + 1);
  fault = grp::WriteAt(group.get(), record, sizeof record, H);
  if (!fault) fault = grp::WriteAt(group.get(), count, sizeof count, GroupNameSize);
  if (!fault && finalLength < G && ::ftruncate(group.get(), finalLength) != 0)
    fault = IoFault{IoFault::Kind::Write, errno};
  if (!fault && !group.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  if (fault)
    return Report(feedback,
                  Format("Writing the directory of %s failed (%s); the group may be damaged.", path.c_str(),
                         fault.Reason().c_str()),
                  Error::Code::WriteFailed);
  plan.source.Close();
  RecordAddedEntry(archive, plan, feedback);
  feedback.SetStatus(IdleStatusText);
  return {};
}

Result<void> AddThroughCopy(GroupState& state, AddPlan& plan, HeldInterrupts& interrupts, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  if (Result<void> writable = CheckGroupWritable(archive, feedback); !writable) return writable;
  Fd group(::open(archive.path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!group)
    return ReportWithReason(feedback, "Can not open the file.", Because(archive.path.str(), errno),
                            Error::Code::CannotOpen);
  plan.groupLength = LengthOf(group.get());
  if (Result<void> sizes = CheckSizes(archive, plan, feedback); !sizes) return sizes;
  std::optional<Temporary> temp = MakeTemporary(state, group.get());
  if (!temp)
    return ReportWithReason(feedback, "Can not open the file.",
                            "a temporary file in the folder of " + Because(archive.path.str(), errno),
                            Error::Code::CannotCreate);
  auto stop = [&] { return interrupts.Noticed(feedback, StoppingCopyText); };

  const std::int64_t G = plan.groupLength, H = plan.dataStart, E = plan.dataEnd, S = plan.sourceSize;
  if (Result<void> room = ReserveTemporary(*temp, E + GroupEntrySize + S, feedback); !room) return room;
  unsigned char* buffer = state.copyBuffer.get();
  const int out = temp->fd.get();
  IoFault fault = grp::CopyRun(
      buffer, group.get(), 0, out, 0, H, [&](std::int64_t) { feedback.SetStatus("Writing header"); }, nullptr, stop);
  unsigned char record[GroupEntrySize];
  EncodeEntry(record, plan.name, S);
  if (!fault) fault = grp::WriteAt(out, record, sizeof record, H);
  if (!fault)
    fault = grp::CopyRun(
        buffer, group.get(), H, out, H + GroupEntrySize, E - H,
        [&](std::int64_t before) { feedback.SetStatus(Format("Writing data  -  %li/%li", L(before), L(G))); },
        [&] { feedback.SetStatus(Format("Writing data  -  0/%li", L(G))); }, stop);
  const bool groupFault = static_cast<bool>(fault);
  if (!fault)
    fault = grp::CopyRun(
        buffer, plan.source.get(), 0, out, E + GroupEntrySize, S,
        [&](std::int64_t before) { feedback.SetStatus(Format("Writing new data  -  %li", L(before))); },
        [&] { feedback.SetStatus("Writing new data  -  0"); }, stop);
  // Checked once more at the end, so an interrupt during the last piece
  // also leaves the group as it was.
  if (!fault && stop()) fault = IoFault{IoFault::Kind::Interrupted, 0};
  unsigned char count[4];
  PutInt32(count, archive.count + 1);
  if (!fault) fault = grp::WriteAt(out, count, sizeof count, GroupNameSize);
  if (!fault && !temp->fd.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  if (fault) {
    temp->fd.Close();
    RemoveFile(temp->path);
    if (fault.kind == IoFault::Kind::Interrupted)
      return Report(feedback, Format("Adding %s was interrupted; the group was left as it was.", plan.name.c_str()));
    std::string what;
    if (fault.kind == IoFault::Kind::Write)
      what = "Writing " + temp->path;
    else
      what = "Reading " + (groupFault ? archive.path.str() : plan.name);
    return Report(feedback,
                  Format("%s failed (%s); the group was left as it was.", what.c_str(), fault.Reason().c_str()),
                  fault.kind == IoFault::Kind::Write ? Error::Code::WriteFailed : Error::Code::Failed);
  }
  group.Close();
  plan.source.Close();
  feedback.SetStatus("Replacing");
  Result<void> replaced = ReplaceGroupFile(state, temp->path, feedback);
  feedback.SetStatus(IdleStatusText);
  if (!replaced) return replaced;
  RecordAddedEntry(archive, plan, feedback);
  return {};
}

}  // namespace

Result<void> AddEntry(GroupState& state, std::string_view sourcePath, AddMethod method, GroupFeedback& feedback) {
  if (method != Method1 && method != Method2)
    return Report(feedback, "You must select a method to process the file with.");
  HeldInterrupts interrupts;
  AddPlan plan;
  if (Result<void> checked = CheckAdd(state.archive, sourcePath, feedback, plan.name); !checked) return checked;
  plan.source = OpenExistingForRead(sourcePath, &plan.sourceSize);
  if (!plan.source)
    return ReportWithReason(feedback, "Can not open the file.", OpenFailureReason(sourcePath), Error::Code::CannotOpen);
  return method == Method1 ? AddInPlace(state, plan, interrupts, feedback)
                           : AddThroughCopy(state, plan, interrupts, feedback);
}

Result<void> ReplaceGroupFile(GroupState& state, const std::string& temporaryPath, GroupFeedback& feedback) {
  const std::string& path = state.archive.path.str();
  // One rename puts the copy in place: the group is never missing, and a
  // failed rename leaves it as it was.
  if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    Error e = Report(feedback,
                     Format("Could not rename %s to %s!\nTemporary file saved as %s.", temporaryPath.c_str(),
                            path.c_str(), temporaryPath.c_str()),
                     Error::Code::WriteFailed);
    feedback.SetStatus(IdleStatusText);
    return e;
  }
  return {};
}

Result<void> DeleteEntries(GroupState& state, std::span<const int> indices, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  if (!archive.open) return Report(feedback, NoGroupOpen);
  if (!ValidIndices(archive, indices)) return Report(feedback, "The list of entries to delete is not valid.");
  HeldInterrupts interrupts;
  if (Result<void> writable = CheckGroupWritable(archive, feedback); !writable) return writable;
  Fd group(::open(archive.path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!group)
    return ReportWithReason(feedback, "Can not open the file.", Because(archive.path.str(), errno),
                            Error::Code::CannotOpen);
  std::optional<Temporary> temp = MakeTemporary(state, group.get());
  if (!temp)
    return ReportWithReason(feedback, "Can not open the file.",
                            "a temporary file in the folder of " + Because(archive.path.str(), errno),
                            Error::Code::CannotCreate);

  const std::int64_t N = archive.count, k = static_cast<std::int64_t>(indices.size());
  const std::int64_t H = GroupHeaderSize + GroupEntrySize * N;
  std::int64_t removed = 0;
  for (int i : indices) removed += GroupEntrySize + archive.entries[static_cast<std::size_t>(i)].size;
  if (Result<void> room = ReserveTemporary(*temp, archive.endOfData - removed, feedback); !room) return room;
  unsigned char* buffer = state.copyBuffer.get();
  const int in = group.get(), out = temp->fd.get();
  std::int64_t written = 0;  // where the next bytes go in the copy
  IoFault fault;
  auto stop = [&] { return interrupts.Noticed(feedback, StoppingCopyText); };
  auto copy = [&](std::int64_t from, std::int64_t length) {
    if (!fault) fault = grp::CopyRun(buffer, in, from, out, written, length, nullptr, nullptr, stop);
    if (!fault) written += length;
  };

  feedback.SetStatus("Writing header info");
  unsigned char header[GroupHeaderSize];
  std::memcpy(header, state.signature.data(), GroupNameSize);
  PutInt32(header + GroupNameSize, static_cast<std::int32_t>(N - k));
  fault = grp::WriteAt(out, header, sizeof header, 0);
  written = GroupHeaderSize;

  std::int64_t p = 0;  // directory bytes (from offset 16) dealt with
  for (std::size_t j = 0; j < indices.size() && !fault; ++j) {
    const std::int64_t s = indices[j];
    feedback.SetStatus(Format("Writing header block %li", L(static_cast<std::int64_t>(j + 1))));
    copy(GroupHeaderSize + p, GroupEntrySize * s - p);
    p = GroupEntrySize * s + GroupEntrySize;
  }
  if (!fault) {
    feedback.SetStatus("Writing last header block");
    copy(GroupHeaderSize + p, GroupEntrySize * N - p);
  }
  std::int64_t q = H;  // file offset up to which data has been dealt with
  for (std::size_t j = 0; j < indices.size() && !fault; ++j) {
    const GroupEntry& e = archive.entries[static_cast<std::size_t>(indices[j])];
    feedback.SetStatus(Format("Writing data block %li", L(static_cast<std::int64_t>(j + 1))));
    copy(q, e.dataOffset - q);
    q = std::int64_t{e.dataOffset} + e.size;
  }
  if (!fault) {
    feedback.SetStatus("Writing last data block");
    copy(q, archive.endOfData - q);
  }
  if (!fault && stop()) fault = IoFault{IoFault::Kind::Interrupted, 0};
  if (!fault && !temp->fd.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  if (fault) {
    temp->fd.Close();
    RemoveFile(temp->path);
    if (fault.kind == IoFault::Kind::Interrupted)
      return Report(feedback, "Deleting was interrupted; the group was left as it was.");
    const std::string what =
        fault.kind == IoFault::Kind::Write ? "Writing " + temp->path : "Reading " + archive.path.str();
    return Report(feedback,
                  Format("%s failed (%s); the group was left as it was.", what.c_str(), fault.Reason().c_str()),
                  fault.kind == IoFault::Kind::Write ? Error::Code::WriteFailed : Error::Code::Failed);
  }
  group.Close();
  feedback.SetStatus("Replacing");
  if (Result<void> replaced = ReplaceGroupFile(state, temp->path, feedback); !replaced) return replaced;
  feedback.SetStatus("Reopening");
  return ReopenGroup(state, feedback);
}

Result<void> ReopenGroup(GroupState& state, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  feedback.ClearLists();
  archive.open = false;
  feedback.GroupClosed();
  Fd fd(::open(archive.path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    Error e = ReportWithReason(feedback, "Can not open the file.", Because(archive.path.str(), errno),
                               Error::Code::CannotOpen);
    feedback.SetStatus(IdleStatusText);
    return e;
  }
  GroupDirectory dir;
  Result<void> read = ReadDirectory(state, fd.get(), false, dir);
  if (!read) {
    Error e = Report(feedback, read.error().message, read.error().code);
    feedback.SetStatus(IdleStatusText);
    return e;
  }
  static_cast<GroupDirectory&>(archive) = dir;
  AppendDirectoryToLists(dir, feedback);
  archive.open = true;
  feedback.GroupReopened(archive);
  feedback.SetStatus(IdleStatusText);
  return {};
}

}  // namespace tamsorix
