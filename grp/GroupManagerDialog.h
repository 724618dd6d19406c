#pragma once
// The "Group file manager" dialog (template 5): opens or creates a group,
// shows its directory in two lists, and extracts, adds and deletes entries
// through the group operations, with their progress on its status line.
#include <cstdint>
#include <vector>

#include "grp/GroupState.h"
#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

// The file dialogs' filters: Open and New start on the first row, Add file
// on the last ("All").
std::vector<FileFilter> GroupFileFilters();
std::vector<FileFilter> AddFileFilters();

inline constexpr const char* NoMethodText = "Please select a method to add/delete files.";
inline constexpr const char* Method1Text =
    "Method 1 - faster, less permenant space needed.  Volotile if your platform crashes.";
inline constexpr const char* Method2Text =
    "Method 2 - slower, more permenant space needed.  Safer in the event of your platform crashing.";

bool GroupManagerProc(Dialog& dialog, const DialogMessage& message, GroupState& group);

// Runs the dialog modally; each opening starts with no group open and no
// method chosen, while the file names carry over.
std::intptr_t RunGroupManager(GroupState& group, Host& host, WindowId owner);

}  // namespace tamsorix
