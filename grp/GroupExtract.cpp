// Extracting entries into a folder, one entry at a time: each is written,
// skipped with a message (a name that is not safe, a file that may not be
// replaced), or stops the work (a read or write failure, an interrupt).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "grp/GroupIo.h"
#include "grp/GroupOperations.h"
#include "grp/GroupReports.h"
#include "platform/Files.h"

namespace tamsorix {
namespace {

using namespace grp;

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

// What is fixed for one extraction: the open group, where the outputs go,
// and the names written so far.
struct Extraction {
  Extraction(GroupState& s, GroupFeedback& f) : state(s), feedback(f) {}
  GroupState& state;
  GroupFeedback& feedback;
  HeldInterrupts interrupts;
  Fd group;
  struct stat groupStat {};
  bool groupKnown = false;
  std::string dest;    // the destination as typed, ending in a separator (for messages)
  std::string folder;  // absolute, ending in '/'
  std::optional<OutputNames> outputs;
  // The entries extracted so far by their names ignoring case: a second
  // entry of the same name in another case would land on the first.
  std::unordered_map<std::string, std::string> extracted;
  std::uint32_t seed = static_cast<std::uint32_t>(::getpid());
};

// What one entry's extraction came to.
struct Step {
  enum class Kind { Written, Skipped, Stop } kind = Kind::Written;
  std::optional<Error> failure;  // for Stop: what was reported
};

Step Skip(Extraction& x, const std::string& text) {
  x.feedback.ShowMessage(text, ErrorTitle);
  return {Step::Kind::Skipped, std::nullopt};
}

Step SkipWithReason(Extraction& x, const std::string& text, const std::string& reason) {
  x.feedback.ShowFailure(text, ErrorTitle, reason);
  return {Step::Kind::Skipped, std::nullopt};
}

Step Stop(Error failure) { return {Step::Kind::Stop, std::move(failure)}; }

// The output file of an entry: a temporary file beside an existing file of
// its name (renamed over it once complete, so a failure keeps what was
// there), or a free name made new (never through a file that appeared
// meanwhile, and removed on a failure).
struct Output {
  Fd fd;
  std::string path;     // the name the entry ends up under
  std::string written;  // the file being written: `path` or the temporary file
  bool replacing = false;
};

// Refuses an existing file of the entry's name that must stay: the group
// itself, a folder, a link or other special file, a write-protected file.
std::optional<Step> CheckExisting(Extraction& x, const std::string& name, const Output& o, const struct stat& st,
                                  const std::string& cannotOpen) {
  if (x.groupKnown && st.st_dev == x.groupStat.st_dev && st.st_ino == x.groupStat.st_ino)
    return Skip(x, WouldOverwriteGroupText(name));
  if (S_ISREG(st.st_mode) && !IsWriteProtected(o.path)) return std::nullopt;
  const char* why = S_ISDIR(st.st_mode)    ? IsFolderReason
                    : !S_ISREG(st.st_mode) ? NotPlainFileReason
                                           : WriteProtectedReason;
  return SkipWithReason(x, cannotOpen, o.path + ": " + why);
}

// Copies the entry's bytes into the output and closes it. A temporary file
// that will replace a file has its whole length reserved first: a full disk
// then stops before any data is written, and a file system that allocates
// late need not write the file out when it is renamed over the old one
// (bench_group_files shows it; a new name gains nothing from it).
IoFault WriteEntry(Extraction& x, const GroupEntry& e, const std::string& name, Output& o) {
  const std::int32_t size = e.size;
  x.feedback.SetStatus(EntryStatus(name, size, size));
  if (o.replacing)
    if (IoFault f = ReserveRoom(o.fd.get(), 0, size)) return f;
  IoFault fault = CopyRun(
      CopierOf(x.state), x.group.get(), e.dataOffset, o.fd.get(), 0, size,
      [&](std::int64_t before) { x.feedback.SetStatus(EntryStatus(name, before - CopyBlockSize, size)); },
      [&] { x.feedback.SetStatus(EntryDoneStatus(name, size)); },
      [&] { return x.interrupts.Noticed(x.feedback, StoppingExtractText); });
  if (!fault && !o.fd.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  return fault;
}

// A failed copy: the file being written is removed and the work stops.
Step StopAfterFault(Extraction& x, const std::string& name, Output& o, const IoFault& fault) {
  o.fd.Close();
  RemoveFile(o.written);
  if (fault.kind == IoFault::Kind::Interrupted) return Stop(Report(x.feedback, ExtractInterruptedText(name)));
  if (fault.kind == IoFault::Kind::Read)
    return Stop(
        ReportWithReason(x.feedback, ReadingInputFailedText, x.state.archive.path.str() + ": " + fault.Reason()));
  return Stop(ReportWithReason(x.feedback, NoSpaceForEntryText(name), o.path + ": " + fault.Reason(),
                               Error::Code::WriteFailed, InsufficientSpaceTitle));
}

Step ExtractOne(Extraction& x, const GroupEntry& e) {
  const std::string name(e.DisplayName());
  if (x.interrupts.Noticed(x.feedback, StoppingExtractText))
    return Stop(Report(x.feedback, ExtractInterruptedText(name)));
  if (!IsPlainFileName(name)) return Skip(x, NotPlainNameText(PrintableName(name)));
  const auto [earlier, first] = x.extracted.try_emplace(LowerCase(name), name);
  if (!first) return Skip(x, OnlyCaseDiffersText(earlier->second, name));

  Output o;
  o.path = x.folder + x.outputs->For(name);
  const std::string cannotOpen = CannotOpenOutputText(x.dest, name);
  struct stat existing {};
  o.replacing = ::lstat(o.path.c_str(), &existing) == 0;
  if (o.replacing)
    if (std::optional<Step> refused = CheckExisting(x, name, o, existing, cannotOpen)) return *refused;
  o.fd = o.replacing ? MakeExtractTemporary(x.folder, name, existing.st_mode & 07777, o.written, x.seed)
                     : Fd(::open(o.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!o.replacing) o.written = o.path;
  if (!o.fd) return SkipWithReason(x, cannotOpen, Because(x.folder + name, errno));

  if (IoFault fault = WriteEntry(x, e, name, o)) return StopAfterFault(x, name, o, fault);
  if (o.replacing && ::rename(o.written.c_str(), o.path.c_str()) != 0) {
    const int err = errno;
    RemoveFile(o.written);
    return SkipWithReason(x, cannotOpen, Because(o.path, err));
  }
  return {};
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
  if (!archive.open) return Report(feedback, NoGroupOpenText);
  if (!ValidEntryIndices(archive, indices)) return Report(feedback, BadExtractListText);
  Extraction x(state, feedback);
  x.dest = destination;
  if (!x.dest.empty() && x.dest.back() != '/' && x.dest.back() != '\\') x.dest += '/';
  // The destination becomes the current folder; outputs are opened by
  // their full path, resolved once before the folder changes.
  x.folder = ExtractionFolder(destination);
  if (!x.dest.empty() && ::chdir(x.folder.c_str()) != 0) {
    // Not reported: opening the outputs then fails and says so.
  }
  x.group = Fd(::open(archive.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!x.group)
    return ReportWithReason(feedback, CannotOpenInputText, Because(archive.path.str(), errno), Error::Code::CannotOpen);
  x.groupKnown = ::fstat(x.group.get(), &x.groupStat) == 0;
  x.outputs.emplace(x.folder, archive, indices);

  bool allWritten = true;
  for (int index : indices) {
    Step step = ExtractOne(x, archive.entries[static_cast<std::size_t>(index)]);
    if (step.kind == Step::Kind::Stop) return *step.failure;
    if (step.kind == Step::Kind::Skipped) allWritten = false;
  }
  feedback.SetStatus(IdleStatusText);
  if (!allWritten) return MakeError(Error::Code::Failed, SomeNotExtractedText);
  return {};
}

}  // namespace tamsorix
