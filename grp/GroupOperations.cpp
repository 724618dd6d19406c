// Opening, creating and reading again the directory of the group; the
// changes and extraction are in GroupAdd, GroupDelete and GroupExtract.
#include "grp/GroupOperations.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "grp/GroupIo.h"
#include "grp/GroupReports.h"
#include "platform/Files.h"

namespace tamsorix {
namespace {

using namespace grp;

// Reads the start of an open group file and decodes its directory.
Result<void> ReadDirectory(GroupState& state, int fd, bool checkSignature, GroupDirectory& out) {
  // The bytes pass through the shared copy buffer, so whatever it held is lost;
  // ForeignGroupSignature relies on finding the start of the file there afterwards.
  return ReadGroupDirectory(fd, state.copyBuffer.get(), checkSignature, state.signature.data(), out);
}

void AppendDirectoryToLists(const GroupDirectory& dir, GroupFeedback& feedback) {
  // Rows are appended in directory order, which is what lets a row number serve as an entry index.
  for (std::int32_t i = 0; i < dir.count; ++i) {
    const GroupEntry& e = dir.entries[static_cast<std::size_t>(i)];
    feedback.AppendToLists(e.DisplayName(), Format("%li", L(e.size)));
  }
}

// Shows the failure and the group at rest.
Error ReportAtRest(GroupFeedback& feedback, Error e) {
  // The caller's Report runs while the argument is evaluated, so the message is shown before the
  // idle text replaces the status.
  feedback.SetStatus(IdleStatusText);
  return e;
}

}  // namespace

// A linear search over the displayed names; if two differ only in case, the lower index wins.
int FindGroupEntry(const GroupArchive& archive, std::string_view name) {
  for (std::int32_t i = 0; i < archive.count; ++i)
    if (NamesEqualIgnoringCase(archive.entries[static_cast<std::size_t>(i)].DisplayName(), name)) return i;
  return -1;
}

Result<void> OpenGroup(GroupState& state, std::string_view path, GroupFeedback& feedback) {
  std::optional<std::string> found = FindExistingPath(path);
  Fd fd = OpenExistingForRead(path, nullptr);
  if (!fd) return ReportWithReason(feedback, CannotOpenText, OpenFailureReason(path), Error::Code::CannotOpen);
  // The path is stored in absolute form because extraction changes the current folder, and
  // ReopenGroup opens the stored path again later.
  const std::string full = AbsolutePath(*found);
  if (!FileName::Fits(full)) return Report(feedback, GroupPathTooLongText, Error::Code::NameTooLong);

  GroupDirectory dir;
  Result<void> read = ReadDirectory(state, fd.get(), true, dir);
  if (!read) return Report(feedback, read.error().message, read.error().code);
  // The archive is first touched here, after the last check that can fail. The cast assigns just
  // the directory part, so path and flag are set separately.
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
  // The signature check is off, so a file with another signature still gets its directory read,
  // and failure here means something else is wrong.
  if (!ReadDirectory(state, fd.get(), false, dir)) return std::nullopt;
  const char* head = reinterpret_cast<const char*>(state.copyBuffer.get());
  if (std::memcmp(head, state.signature.data(), GroupNameSize) == 0) return std::nullopt;
  // The length is given explicitly because the signature in the buffer has no terminating zero.
  return std::string(head, GroupNameSize);
}

Result<void> CreateGroup(GroupState& state, std::string_view path, GroupFeedback& feedback) {
  const std::string target = AbsolutePath(ResolveForWrite(path));
  if (!FileName::Fits(target)) return Report(feedback, GroupPathTooLongText, Error::Code::NameTooLong);
  unsigned char header[GroupHeaderSize];
  EncodeGroupHeader(header, state.signature.data(), 0);
  // Replacing by rename: a failed write keeps whatever file was there.
  Result<void> saved = SaveBytesByRename(target, header, sizeof header);
  if (!saved) {
    if (saved.error().code == Error::Code::CannotCreate)
      return ReportWithReason(feedback, CannotOpenText, saved.error().message, Error::Code::CannotCreate);
    return Report(feedback, saved.error().message, saved.error().code);
  }
  GroupDirectory empty;
  // With no entries the data ends where the header does, so both values are the 16 bytes just
  // written.
  empty.endOfData = GroupHeaderSize;
  empty.fileLength = GroupHeaderSize;
  static_cast<GroupDirectory&>(state.archive) = empty;
  state.archive.path.Assign(target);
  state.archive.open = true;
  return {};
}

Result<void> ReopenGroup(GroupState& state, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  feedback.ClearLists();
  // The group counts as closed until the new directory has been read, so either failure below
  // leaves it closed with empty lists. The path is kept, as the open below needs it.
  archive.open = false;
  feedback.GroupClosed();
  // O_NONBLOCK keeps the open from waiting if the path now names a pipe.
  Fd fd(::open(archive.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd)
    return ReportAtRest(feedback, ReportWithReason(feedback, CannotOpenText, Because(archive.path.str(), errno),
                                                   Error::Code::CannotOpen));
  GroupDirectory dir;
  Result<void> read = ReadDirectory(state, fd.get(), false, dir);
  if (!read) return ReportAtRest(feedback, Report(feedback, read.error().message, read.error().code));
  // Stored before GroupReopened is called, since the dialog builds its information text from the
  // archive.
  static_cast<GroupDirectory&>(archive) = dir;
  AppendDirectoryToLists(dir, feedback);
  archive.open = true;
  feedback.GroupReopened(archive);
  feedback.SetStatus(IdleStatusText);
  return {};
}

}  // namespace tamsorix
