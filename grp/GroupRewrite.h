#pragma once
// A change of the group through a copy: the group is opened only when the
// user may write it, the new group is written to a temporary file
// "TMP<n>.$$$" in the group's own folder with the group's permissions, its
// whole length reserved first, and renamed over the group in one step. A
// failure or an interrupt removes the copy and leaves the group as it was.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "grp/GroupFeedback.h"
#include "grp/GroupIo.h"
#include "grp/GroupReports.h"
#include "grp/GroupState.h"
#include "platform/Result.h"

namespace tamsorix::grp {

// The group file opened with `flags` for a change; refused, with its
// message shown, when the user may not write it (also as root, who could).
Result<Fd> OpenGroupToChange(const GroupArchive& archive, int flags, GroupFeedback& feedback);

struct Temporary {
  Fd fd;
  std::string path;
};

// The file a change of the group replaces: the group itself, or for a link
// to it the file it names (so the link stays a link).
std::string RewriteTarget(const std::string& path);

// A new temporary file "TMP<n>.$$$" in the group's folder (the folder of
// the file a link names), made with the
// permissions of `groupFd`. The counter goes up before each try and wraps
// from 65535 to 1; nothing when no name could be made (errno says why).
std::optional<Temporary> MakeTemporary(GroupState& state, int groupFd);

// True when the work should stop (an interrupt is waiting).
using StopCheck = std::function<bool()>;
// Writes the whole new group into `out`, checking `stop` between blocks.
// A read failure concerns the group unless `reading` is set to another name.
using WriteCopy = std::function<IoFault(int out, const StopCheck& stop, std::string& reading)>;

// Writes a copy of `length` bytes by `write` and puts it in the place of
// the group (whose open descriptor is `group`, closed before the rename).
// On an interrupt the message is `interruptedText`.
Result<void> RewriteGroup(GroupState& state, Fd& group, std::int64_t length, HeldInterrupts& interrupts,
                          const std::string& interruptedText, GroupFeedback& feedback, const WriteCopy& write);

}  // namespace tamsorix::grp
