#pragma once
// The About box.
#include <cstdint>

#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

// Ends the box on OK or Cancel (also Escape) with that command's id;
// handles nothing else and reports every message as not handled.
bool AboutDialogProc(Dialog& dialog, const DialogMessage& message);

// Shows the box, owned by the main window; returns how it was ended.
std::intptr_t ShowAboutDialog(Host& host);

}  // namespace tamsorix
