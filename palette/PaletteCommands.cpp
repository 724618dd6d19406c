#include "palette/PaletteCommands.h"

#include "palette/PaletteDialogs.h"
#include "palette/PaletteFiles.h"
#include "resources/MenuIds.h"

namespace tamsorix {
namespace {

void UseDefaultNames(PaletteData& palette) {
  palette.PaletteFileName.Assign(DefaultPaletteFileName);
  palette.LookupFileName.Assign(DefaultLookupFileName);
}

}  // namespace

FileDialogOptions ColourFileDialogOptions(bool forOpen) {
  return MainFileDialog({{"Data", "*.DAT"}, {"All", "*.*"}}, "DAT", forOpen);
}

bool RunPaletteCommand(int command, PaletteData& palette, LoadedFlags& flags, std::uint8_t windowMode, Host& host) {
  if (command >= CmdBrowseBasePalettes && command <= CmdReplaceLookup && windowMode != PaletteWindow) {
    host.MessageBox(MainWindowId, PaletteBrowserRefusalText, PaletteBrowserRefusalTitle, MbButtons::Ok, MbIcon::None);
    return true;
  }
  // Open and Save as: the file dialog names the file, then it is loaded or
  // saved; a cancelled Save as says so.
  auto openAs = [&](FileName& name, bool (*load)(PaletteData&, LoadedFlags&, Host&)) {
    if (host.GetOpenFileName(ColourFileDialogOptions(true), name)) load(palette, flags, host);
  };
  auto saveAs = [&](FileName& name, bool (*save)(const PaletteData&, const LoadedFlags&, Host&)) {
    if (host.GetSaveFileName(ColourFileDialogOptions(false), name))
      save(palette, flags, host);
    else
      host.MessageBox(MainWindowId, CannotSavePaletteText, SaveCancelledTitle, MbButtons::Ok, MbIcon::None);
  };
  switch (command) {
    case CmdOpenDefault:
      UseDefaultNames(palette);
      LoadPaletteFile(palette, flags, host);
      LoadLookupFile(palette, flags, host);
      return true;
    case CmdOpenPalette: openAs(palette.PaletteFileName, LoadPaletteFile); return true;
    case CmdOpenLookup: openAs(palette.LookupFileName, LoadLookupFile); return true;
    case CmdSaveDefault:
      UseDefaultNames(palette);
      if (SavePaletteFile(palette, flags, host)) SaveLookupFile(palette, flags, host);
      return true;
    case CmdSavePalette: SavePaletteFile(palette, flags, host); return true;
    case CmdSaveLookup: SaveLookupFile(palette, flags, host); return true;
    case CmdSaveAsPalette: saveAs(palette.PaletteFileName, SavePaletteFile); return true;
    case CmdSaveAsLookup: saveAs(palette.LookupFileName, SaveLookupFile); return true;
    case CmdBrowseBasePalettes: RunBasePaletteBrowser(palette, host); return true;
    case CmdBrowseLookupTables: RunLookupBrowser(palette, host); return true;
    case CmdEditRgbValues: RunRgbEditor(palette, host); return true;
    case CmdReplacePalette: ReplaceBasePalette(palette, host); return true;
    case CmdReplaceLookup: ReplaceLookupTable(palette, host); return true;
    default: return false;
  }
}

}  // namespace tamsorix
