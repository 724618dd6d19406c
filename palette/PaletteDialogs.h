#pragma once
// The colour dialogs: the base palette browser and its replacement, the
// lookup table browser and its replacement, and the RGB value editor. The
// browsers draw the palette window at once (Host::RenderNow) after each
// change of what it shows, while they stay open.
#include <cstdint>

#include "palette/PaletteData.h"
#include "platform/Dialog.h"
#include "platform/Host.h"

namespace tamsorix {

// Dialog 11: chooses CurrentBasePalette.
void RunBasePaletteBrowser(PaletteData& palette, Host& host);

// Dialog 13, then the copy of the chosen palette over the current one.
void ReplaceBasePalette(PaletteData& palette, Host& host);

// Dialog 9: chooses CurrentLookupTable, or with the shading box
// CurrentShadeTable (typed into the shade field).
void RunLookupBrowser(PaletteData& palette, Host& host);

// Dialog 12, the "Shade %i" / "Lookup %i" message, then the copy of the
// chosen table over the table the palette window shows.
void ReplaceLookupTable(PaletteData& palette, Host& host);

// Dialog 10: edits RgbValues within 0..63.
void RunRgbEditor(PaletteData& palette, Host& host);

// The dialog procedures themselves, for hosts and tests that drive them.
// `selection` is the palette the dialog edits; `redraw` draws the window
// after a change (the browser only).
DialogProc BasePaletteProc(std::int32_t& selection, bool& confirmed, bool redraw);
DialogProc LookupBrowserProc(PaletteData& palette);
DialogProc ReplaceLookupProc(const PaletteData& palette, std::int32_t& source, bool& confirmed);
DialogProc RgbEditorProc(PaletteData& palette);

}  // namespace tamsorix
