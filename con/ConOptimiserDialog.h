#pragma once
// The "Optimise con file" dialog: names the script to read, the file to
// write and a log file, and runs a whole optimisation from its "Optimise"
// button with each status text shown as it comes. "Verbose" stays checked
// and "Log file" unchecked (no log is written); a click that changes either
// is undone at once with its status text.
#include <cstdint>

#include "con/ConState.h"
#include "platform/Dialog.h"
#include "platform/FileName.h"
#include "platform/Host.h"

namespace tamsorix {

// The dialog's file-name buffers, kept for the whole run: a name chosen in
// one opening starts the next file dialog. The edit fields, not these, say
// what an optimisation reads and writes.
struct ConOptimiserFiles {
  FileName ConInputFileName;
  FileName ConOutputFileName;
  FileName ConLogFileName;
};

inline constexpr const char* VerboseEnforcedText = "Optimising without verbose checked is pretty much suicidal.";
inline constexpr const char* LogDisabledText = "Logging has not been enabled as yet.";
inline constexpr const char* OptimiseNoticeText =
    "Just to let you know:\nThis program will not update the screen, except for the status window.\nThere is also no "
    "way to cancel "
    "(except, of coarse, Ctrl-alt-del)";
inline constexpr const char* OptimiseNoticeTitle = "Inportant message";

// The file dialogs of the three Browse buttons, owned by `owner`.
FileDialogOptions ConInputDialog(WindowId owner);
FileDialogOptions ConOutputDialog(WindowId owner);
FileDialogOptions ConLogDialog(WindowId owner);

// After the notice (Cancel stops before anything is read), takes the
// fields into the buffers and optimises: the output is written only when
// every pass succeeded, so a failed run leaves an earlier output as it was.
void OptimiseConFile(Dialog& dialog, ConState& con, ConOptimiserFiles& files);

bool ConOptimiserProc(Dialog& dialog, const DialogMessage& message, ConState& con, ConOptimiserFiles& files);

// Runs the dialog modally, owned by `owner`.
std::intptr_t RunConOptimiser(ConState& con, ConOptimiserFiles& files, Host& host, WindowId owner);

}  // namespace tamsorix
