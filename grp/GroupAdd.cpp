// Adding a file as a new entry: by method 1 in place (the room reserved
// first, the data moved 16 bytes on for the new record, the file appended),
// or by method 2 through a copy renamed over the group.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "grp/GroupIo.h"
#include "grp/GroupOperations.h"
#include "grp/GroupReports.h"
#include "grp/GroupRewrite.h"
#include "platform/Files.h"

namespace tamsorix {
namespace {

using namespace grp;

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
  if (!archive.open) return Report(feedback, NoGroupOpenText);
  name = BaseNameOf(sourcePath);
  if (!IsGameFileName(name)) return Report(feedback, NotAnEntryNameText(PrintableName(name)), Error::Code::NameTooLong);
  if (FindGroupEntry(archive, name) >= 0) return Report(feedback, EntryExistsText);
  if (archive.count >= MaxGroupEntries) return Report(feedback, GroupFullText(MaxGroupEntries), Error::Code::TooLarge);
  return {};
}

Result<void> CheckSizes(const GroupArchive& archive, AddPlan& plan, GroupFeedback& feedback) {
  plan.dataStart = GroupHeaderSize + std::int64_t{GroupEntrySize} * archive.count;
  plan.dataEnd = archive.endOfData;
  if (plan.groupLength < plan.dataEnd) return Report(feedback, GroupChangedText, Error::Code::Truncated);
  if (plan.dataEnd + GroupEntrySize + plan.sourceSize >= MaxGroupLength)
    return Report(feedback, GroupTooLargeText(plan.name), Error::Code::TooLarge);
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

bool SameFile(int a, int b) {
  struct stat sa {
  }, sb{};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Reserves the group's new length before a byte moves: when space runs
// out, the group is cut back to its old length and nothing else changed.
Result<void> ReserveInPlace(int group, const AddPlan& plan, std::int64_t finalLength, GroupFeedback& feedback,
                            const std::string& path) {
  const std::int64_t G = plan.groupLength;
  const IoFault fault = ReserveRoomSurely(group, G, finalLength - G);
  if (!fault) return {};
  if (::ftruncate(group, G) != 0) {
    // The reservation may have grown the file; nothing else has changed.
  }
  return Report(feedback, NoRoomToAddText(plan.name, path, fault.Reason()), Error::Code::WriteFailed);
}

// After the source could not be copied in: puts the old data back where it
// was and cuts the file to its old length. Says whether the group is as it
// was, naming the file whose read or write failed.
Error RollBackInPlace(unsigned char* buffer, int group, const AddPlan& plan, const IoFault& fault,
                      GroupFeedback& feedback, const std::string& path) {
  const std::int64_t H = plan.dataStart, D = plan.dataEnd - plan.dataStart;
  const IoFault back = MoveWithin(buffer, group, H + GroupEntrySize, H, D, nullptr, nullptr);
  if (!back && ::ftruncate(group, plan.groupLength) == 0) {
    const bool reading = fault.kind == IoFault::Kind::Read;
    return Report(feedback, LeftAsItWasText(reading ? "Reading " + plan.name : "Writing to " + path, fault.Reason()),
                  Error::Code::WriteFailed);
  }
  return Report(feedback, MayBeDamagedText("Adding " + plan.name, fault.Reason()), Error::Code::WriteFailed);
}

// The new record and count, and the file cut to its new length (when the
// group had bytes after its data).
IoFault WriteDirectoryInPlace(Fd& group, const GroupArchive& archive, const AddPlan& plan, std::int64_t finalLength) {
  unsigned char record[GroupEntrySize];
  EncodeGroupEntry(record, plan.name, static_cast<std::int32_t>(plan.sourceSize));
  unsigned char count[4];
  EncodeGroupCount(count, archive.count + 1);
  IoFault fault = WriteAt(group.get(), record, sizeof record, plan.dataStart);
  if (!fault) fault = WriteAt(group.get(), count, sizeof count, GroupNameSize);
  if (!fault && finalLength < plan.groupLength && ::ftruncate(group.get(), finalLength) != 0)
    fault = IoFault{IoFault::Kind::Write, errno};
  if (!fault && !group.Close()) fault = IoFault{IoFault::Kind::Write, errno};
  return fault;
}

Result<void> AddInPlace(GroupState& state, AddPlan& plan, HeldInterrupts& interrupts, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  Result<Fd> opened = OpenGroupToChange(archive, O_RDWR, feedback);
  if (!opened) return opened.error();
  Fd group = std::move(*opened);
  // Working in place, the group would be read as the source while it moves.
  if (SameFile(group.get(), plan.source.get())) return Report(feedback, AddingGroupItselfText(plan.name));
  plan.groupLength = LengthOf(group.get());
  if (Result<void> sizes = CheckSizes(archive, plan, feedback); !sizes) return sizes;

  const std::int64_t H = plan.dataStart, E = plan.dataEnd, S = plan.sourceSize;
  const std::int64_t finalLength = E + GroupEntrySize + S;
  const std::string& path = archive.path.str();
  if (Result<void> room = ReserveInPlace(group.get(), plan, finalLength, feedback, path); !room) return room;
  unsigned char* buffer = state.copyBuffer.get();
  // Once data moves, the change is finished even when interrupted: a group
  // left half-way would hold wrong bytes under its entries.
  auto notice = [&] { interrupts.Noticed(feedback, FinishingInPlaceText); };
  IoFault fault = MoveWithin(
      buffer, group.get(), H, H + GroupEntrySize, E - H,
      [&](std::int64_t before) {
        feedback.SetStatus(WritingDataStatus(before));
        notice();
      },
      [&] { feedback.SetStatus(WritingDataStatus(0)); });
  if (fault)
    return Report(feedback, MayBeDamagedText("Moving the data of " + path, fault.Reason()), Error::Code::WriteFailed);
  fault = CopyRun(
      CopierOf(state), plan.source.get(), 0, group.get(), E + GroupEntrySize, S,
      [&](std::int64_t before) {
        feedback.SetStatus(WritingNewDataStatus(before));
        notice();
      },
      [&] { feedback.SetStatus(WritingNewDataStatus(0)); });
  if (fault) return RollBackInPlace(buffer, group.get(), plan, fault, feedback, path);
  feedback.SetStatus(UpdatingHeaderStatus);
  if (IoFault f = WriteDirectoryInPlace(group, archive, plan, finalLength))
    return Report(feedback, MayBeDamagedText("Writing the directory of " + path, f.Reason()), Error::Code::WriteFailed);
  plan.source.Close();
  RecordAddedEntry(archive, plan, feedback);
  feedback.SetStatus(IdleStatusText);
  return {};
}

// The copy: the header and directory as they are, the new record, the old
// data, the new data, and the count one more.
IoFault WriteGroupWithAdded(const Copier& copier, int group, const GroupArchive& archive, const AddPlan& plan, int out,
                            const StopCheck& stop, std::string& reading, GroupFeedback& feedback) {
  const std::int64_t G = plan.groupLength, H = plan.dataStart, E = plan.dataEnd, S = plan.sourceSize;
  IoFault fault = CopyRun(
      copier, group, 0, out, 0, H, [&](std::int64_t) { feedback.SetStatus(WritingHeaderStatus); }, nullptr, stop);
  unsigned char record[GroupEntrySize];
  EncodeGroupEntry(record, plan.name, static_cast<std::int32_t>(S));
  if (!fault) fault = WriteAt(out, record, sizeof record, H);
  if (!fault)
    fault = CopyRun(
        copier, group, H, out, H + GroupEntrySize, E - H,
        [&](std::int64_t before) { feedback.SetStatus(WritingDataOfStatus(before, G)); },
        [&] { feedback.SetStatus(WritingDataOfStatus(0, G)); }, stop);
  if (fault) return fault;
  reading = plan.name;
  fault = CopyRun(
      copier, plan.source.get(), 0, out, E + GroupEntrySize, S,
      [&](std::int64_t before) { feedback.SetStatus(WritingNewDataStatus(before)); },
      [&] { feedback.SetStatus(WritingNewDataStatus(0)); }, stop);
  if (fault) return fault;
  unsigned char count[4];
  EncodeGroupCount(count, archive.count + 1);
  return WriteAt(out, count, sizeof count, GroupNameSize);
}

Result<void> AddThroughCopy(GroupState& state, AddPlan& plan, HeldInterrupts& interrupts, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  Result<Fd> opened = OpenGroupToChange(archive, O_RDONLY, feedback);
  if (!opened) return opened.error();
  Fd group = std::move(*opened);
  plan.groupLength = LengthOf(group.get());
  if (Result<void> sizes = CheckSizes(archive, plan, feedback); !sizes) return sizes;
  const int in = group.get();
  Result<void> replaced = RewriteGroup(
      state, group, plan.dataEnd + GroupEntrySize + plan.sourceSize, interrupts, AddingInterruptedText(plan.name),
      feedback, [&](int out, const StopCheck& stop, std::string& reading) {
        return WriteGroupWithAdded(CopierOf(state), in, archive, plan, out, stop, reading, feedback);
      });
  if (!replaced) return replaced;
  feedback.SetStatus(IdleStatusText);
  plan.source.Close();
  RecordAddedEntry(archive, plan, feedback);
  return {};
}

}  // namespace

Result<void> AddEntry(GroupState& state, std::string_view sourcePath, AddMethod method, GroupFeedback& feedback) {
  if (method != Method1 && method != Method2) return Report(feedback, NoMethodChosenText);
  HeldInterrupts interrupts;
  AddPlan plan;
  if (Result<void> checked = CheckAdd(state.archive, sourcePath, feedback, plan.name); !checked) return checked;
  plan.source = OpenExistingForRead(sourcePath, &plan.sourceSize);
  if (!plan.source)
    return ReportWithReason(feedback, CannotOpenText, OpenFailureReason(sourcePath), Error::Code::CannotOpen);
  return method == Method1 ? AddInPlace(state, plan, interrupts, feedback)
                           : AddThroughCopy(state, plan, interrupts, feedback);
}

}  // namespace tamsorix
