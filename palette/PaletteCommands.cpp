#include "palette/PaletteCommands.h"

#include "palette/PaletteDialogs.h"
#include "palette/PaletteFiles.h"
#include "resources/MenuIds.h"

namespace tamsorix {
namespace {

void SaveCancelled(Host& host) {
  host.MessageBox(MainWindowId, CannotSavePaletteText, SaveCancelledTitle, MbButtons::Ok, MbIcon::None);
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
  switch (command) {
    case CmdOpenDefault:
      palette.PaletteFileName.Assign(DefaultPaletteFileName);
      palette.LookupFileName.Assign(DefaultLookupFileName);
      LoadPaletteFile(palette, flags, host);
      LoadLookupFile(palette, flags, host);
      return true;
    case CmdOpenPalette:
      if (host.GetOpenFileName(ColourFileDialogOptions(true), palette.PaletteFileName))
        LoadPaletteFile(palette, flags, host);
      return true;
    case CmdOpenLookup:
      if (host.GetOpenFileName(ColourFileDialogOptions(true), palette.LookupFileName))
        LoadLookupFile(palette, flags, host);
      return true;
    case CmdSaveDefault:
      palette.PaletteFileName.Assign(DefaultPaletteFileName);
      palette.LookupFileName.Assign(DefaultLookupFileName);
      if (SavePaletteFile(palette, flags, host)) SaveLookupFile(palette, flags, host);
      return true;
    case CmdSavePalette: SavePaletteFile(palette, flags, host); return true;
    case CmdSaveLookup: SaveLookupFile(palette, flags, host); return true;
    case CmdSaveAsPalette:
      if (host.GetSaveFileName(ColourFileDialogOptions(false), palette.PaletteFileName))
        SavePaletteFile(palette, flags, host);
      else
        SaveCancelled(host);
      return true;
    case CmdSaveAsLookup:
      if (host.GetSaveFileName(ColourFileDialogOptions(false), palette.LookupFileName))
        SaveLookupFile(palette, flags, host);
      else
        SaveCancelled(host);
      return true;
    case CmdBrowseBasePalettes: RunBasePaletteBrowser(palette, host); return true;
    case CmdBrowseLookupTables: RunLookupBrowser(palette, host); return true;
    case CmdEditRgbValues: RunRgbEditor(palette, host); return true;
    case CmdReplacePalette: ReplaceBasePalette(palette, host); return true;
    case CmdReplaceLookup: ReplaceLookupTable(palette, host); return true;
    default: return false;
  }
}

}  // namespace tamsorix
