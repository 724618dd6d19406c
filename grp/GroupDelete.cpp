// Deleting entries: a copy of the group without their records and data,
// renamed over the group, then the directory read again.
#include <fcntl.h>

#include <span>
#include <vector>

#include "grp/GroupIo.h"
#include "grp/GroupOperations.h"
#include "grp/GroupReports.h"
#include "grp/GroupRewrite.h"

namespace tamsorix {
namespace {

using namespace grp;

// Bytes of the group left out of the copy.
struct Gap {
  std::int64_t offset = 0, length = 0;
};

// Copies the bytes from `from` to `end` of `in` that lie outside `gaps`
// (ascending, inside that span) to `out` at `written`, which moves on by
// what was copied. Before each kept run the status names it: the run
// before the j-th gap as "Writing PART block j", the one after the last
// gap as "Writing last PART block".
IoFault CopyKeptRuns(const Copier& copier, int in, int out, std::int64_t from, std::int64_t end,
                     std::span<const Gap> gaps, const char* part, std::int64_t& written, const StopCheck& stop,
                     GroupFeedback& feedback) {
  auto copyUpTo = [&](std::int64_t to) {
    const std::int64_t length = to - from;
    IoFault fault = CopyRun(copier, in, from, out, written, length, nullptr, nullptr, stop);
    if (!fault) written += length;
    return fault;
  };
  for (std::size_t j = 0; j < gaps.size(); ++j) {
    feedback.SetStatus(KeptRunStatus(part, static_cast<std::int64_t>(j + 1)));
    if (IoFault f = copyUpTo(gaps[j].offset)) return f;
    from = gaps[j].offset + gaps[j].length;
  }
  feedback.SetStatus(LastKeptRunStatus(part));
  return copyUpTo(end);
}

// The copy without the entries at `indices`: the header with the new
// count, the kept records, the kept data.
IoFault WriteGroupWithout(const GroupState& state, std::span<const int> indices, const Copier& copier, int in, int out,
                          const StopCheck& stop, GroupFeedback& feedback) {
  const GroupArchive& archive = state.archive;
  const std::int64_t dataStart = GroupHeaderSize + std::int64_t{GroupEntrySize} * archive.count;
  std::vector<Gap> records, data;
  for (int i : indices) {
    const GroupEntry& e = archive.entries[static_cast<std::size_t>(i)];
    records.push_back({GroupHeaderSize + std::int64_t{GroupEntrySize} * i, GroupEntrySize});
    data.push_back({e.dataOffset, e.size});
  }
  feedback.SetStatus(WritingHeaderInfoStatus);
  unsigned char header[GroupHeaderSize];
  EncodeGroupHeader(header, state.signature.data(), archive.count - static_cast<std::int32_t>(indices.size()));
  if (IoFault f = WriteAt(out, header, sizeof header, 0)) return f;
  std::int64_t written = GroupHeaderSize;
  if (IoFault f = CopyKeptRuns(copier, in, out, GroupHeaderSize, dataStart, records, "header", written, stop, feedback))
    return f;
  return CopyKeptRuns(copier, in, out, dataStart, archive.endOfData, data, "data", written, stop, feedback);
}

}  // namespace

Result<void> DeleteEntries(GroupState& state, std::span<const int> indices, GroupFeedback& feedback) {
  GroupArchive& archive = state.archive;
  if (!archive.open) return Report(feedback, NoGroupOpenText);
  if (!ValidEntryIndices(archive, indices)) return Report(feedback, BadDeleteListText);
  HeldInterrupts interrupts;
  Result<Fd> opened = OpenGroupToChange(archive, O_RDONLY, feedback);
  if (!opened) return opened.error();
  Fd group = std::move(*opened);
  std::int64_t removed = 0;
  for (int i : indices) removed += GroupEntrySize + archive.entries[static_cast<std::size_t>(i)].size;
  const int in = group.get();
  Result<void> replaced =
      RewriteGroup(state, group, archive.endOfData - removed, interrupts, DeletingInterruptedText, feedback,
                   [&](int out, const StopCheck& stop, std::string&) {
                     return WriteGroupWithout(state, indices, CopierOf(state), in, out, stop, feedback);
                   });
  if (!replaced) return replaced;
  feedback.SetStatus(ReopeningStatus);
  return ReopenGroup(state, feedback);
}

}  // namespace tamsorix
