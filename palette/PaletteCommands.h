#pragma once
// The Palette menu: opening and saving the two colour files, the browsers,
// the RGB value editor and the two replace operations (the Switch to
// Palette Window guard is the main window's).
#include <cstdint>

#include "palette/PaletteData.h"
#include "platform/EditHistory.h"
#include "platform/Host.h"
#include "platform/ProgramFlags.h"

namespace tamsorix {

inline constexpr const char* DefaultPaletteFileName = "palette.dat";
inline constexpr const char* DefaultLookupFileName = "lookup.dat";
inline constexpr const char* PaletteBrowserRefusalText = "You must be in the palette window to use this function.";
inline constexpr const char* PaletteBrowserRefusalTitle = "Unable to use browser";

// The file dialog settings of the colour files ("Data" *.DAT, "All" *.*,
// default extension DAT); `forOpen` adds the must-exist flag.
FileDialogOptions ColourFileDialogOptions(bool forOpen);

// Runs a Palette menu command (11860..11872). Returns false for any other
// command. The browsers, the editor and the replace operations refuse to
// run outside the palette window. `history` is the colour files' undo
// history: each replace is a step of it, an open begins a new one (after
// asking to save the unsaved changes of the file it replaces), a save marks
// its file saved.
bool RunPaletteCommand(int command, PaletteData& palette, EditHistory& history, LoadedFlags& flags,
                       std::uint8_t windowMode, Host& host);

}  // namespace tamsorix
