#include "grp/GroupRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "grp/GroupOperations.h"
#include "platform/Files.h"

namespace tamsorix::grp {

Result<Fd> OpenGroupToChange(const GroupArchive& archive, int flags, GroupFeedback& feedback) {
  const std::string& path = archive.path.str();
  if (IsWriteProtected(path))
    return ReportWithReason(feedback, CannotOpenText, path + ": " + WriteProtectedReason, Error::Code::CannotOpen);
  Fd group(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC));
  if (!group) return ReportWithReason(feedback, CannotOpenText, Because(path, errno), Error::Code::CannotOpen);
  return group;
}

std::string RewriteTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  const std::string real = RealPathOf(path);
  return real.empty() ? path : real;
}

std::optional<Temporary> MakeTemporary(GroupState& state, int groupFd) {
  const std::string folder = FolderOf(RewriteTarget(state.archive.path.str()));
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

namespace {

// Reserves the whole length of a temporary copy before anything is copied,
// so a full disk stops the operation at once. (It also spares the file
// system the late allocation it would otherwise make when the copy is
// renamed over the group.) A file system that cannot reserve is used as it is.
Result<void> ReserveTemporary(Temporary& temp, std::int64_t length, GroupFeedback& feedback) {
  const IoFault fault = ReserveRoom(temp.fd.get(), 0, length);
  if (!fault) return {};
  temp.fd.Close();
  RemoveFile(temp.path);
  return Report(feedback, NoRoomForTemporaryText(temp.path, fault.Reason()), Error::Code::WriteFailed);
}

}  // namespace

Result<void> RewriteGroup(GroupState& state, Fd& group, std::int64_t length, HeldInterrupts& interrupts,
                          const std::string& interruptedText, GroupFeedback& feedback, const WriteCopy& write) {
  const std::string& path = state.archive.path.str();
  std::optional<Temporary> temp = MakeTemporary(state, group.get());
  if (!temp) {
    const int err = errno;
    return ReportWithReason(feedback, CannotOpenText, "a temporary file in the folder of " + Because(path, err),
                            Error::Code::CannotCreate);
  }
  if (Result<void> room = ReserveTemporary(*temp, length, feedback); !room) return room;
  const StopCheck stop = [&] { return interrupts.Noticed(feedback, StoppingCopyText); };
  std::string reading = path;
  IoFault fault = write(temp->fd.get(), stop, reading);
  // Checked once more at the end, so an interrupt during the last piece
  // also leaves the group as it was.
  if (!fault && stop()) fault = IoFault{IoFault::Kind::Interrupted, 0};
  if (!fault && !temp->fd.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  if (fault) {
    temp->fd.Close();
    RemoveFile(temp->path);
    if (fault.kind == IoFault::Kind::Interrupted) return Report(feedback, interruptedText);
    const bool writing = fault.kind == IoFault::Kind::Write;
    return Report(feedback, LeftAsItWasText((writing ? "Writing " + temp->path : "Reading " + reading), fault.Reason()),
                  writing ? Error::Code::WriteFailed : Error::Code::Failed);
  }
  group.Close();
  feedback.SetStatus(ReplacingStatus);
  return ReplaceGroupFile(state, temp->path, feedback);
}

}  // namespace tamsorix::grp

namespace tamsorix {

Result<void> ReplaceGroupFile(GroupState& state, const std::string& temporaryPath, GroupFeedback& feedback) {
  const std::string path = grp::RewriteTarget(state.archive.path.str());
  // One rename puts the copy in place: the group is never missing, and a
  // failed rename leaves it as it was.
  if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    Error e = grp::Report(feedback, grp::RenameFailedText(temporaryPath, path), Error::Code::WriteFailed);
    feedback.SetStatus(IdleStatusText);
    return e;
  }
  return {};
}

}  // namespace tamsorix
