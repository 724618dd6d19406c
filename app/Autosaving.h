#pragma once
// Autosave on the host's timer: every `autosave-seconds` seconds each
// document with unsaved changes has its bytes, as Save writes them, written
// to its autosave (platform/Autosave.h). A write that fails is said once
// and the work goes on.
#include "app/Program.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* AutosaveFailedTitle = "Autosave";

// Starts the host's timer at the program's period (none when it is 0).
void StartAutosaveTimer(const Program& program, Host& host);

// One tick: each changed document written to its autosave; a document that
// no longer differs from its file loses the autosave this run wrote.
void AutosaveTick(Program& program, Host& host);

// Removes the autosaves of the documents (when the tool ends having asked
// about their changes).
void RemoveAutosaves(Program& program);

}  // namespace tamsorix
