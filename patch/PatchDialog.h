#pragma once
// The "Create patch file" dialog: "Create Patch" gathers the choices, runs
// the checks in order (the first failing one shows its message under
// "Error" and keeps the dialog open with every choice) and writes the patch
// program into the current folder; "Cancel" and the close box end it with
// nothing written. Every opening starts from the template's texts.
#include <cstdint>

#include "patch/PatchOptions.h"
#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

// The choices as the dialog's controls hold them.
PatchOptions GatherPatchOptions(const Dialog& dialog);

bool PatchDialogProc(Dialog& dialog, const DialogMessage& message);

// Runs the dialog modally, owned by `owner`.
std::intptr_t RunPatchDialog(Host& host, WindowId owner);

}  // namespace tamsorix
