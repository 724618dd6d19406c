/*
 * Maps Palette menu commands to work on the two colour files, their shared history and the
 * dialogs. Opening runs in three stages: ask about unsaved changes, settle the name, then load
 * through OpenColourFile. Saving under another name keeps the old path first, so that
 * SaveColourFile can remove the autosave belonging to it. The name buffers are the state that
 * links these steps, which is why their order matters.
 */
#include "palette/PaletteCommands.h"

#include "palette/ColourFiles.h"
#include "palette/PaletteDialogs.h"
#include "palette/PaletteFiles.h"
#include "platform/DocumentQuestions.h"
#include "resources/MenuIds.h"

namespace tamsorix {
namespace {

void UseDefaultNames(PaletteData& palette) {
  // Changes the names alone; callers that need the old paths copy them beforehand.
  palette.PaletteFileName.Assign(DefaultPaletteFileName);
  palette.LookupFileName.Assign(DefaultLookupFileName);
}

// Before an opening replaces `file`: its unsaved changes saved, dropped or
// the opening cancelled (false).
bool MayReplace(PaletteData& palette, EditHistory& history, const LoadedFlags& flags, Host& host, ColourFile file) {
  // A file not loaded or not changed is replaced without a question.
  if (!ColourFileChanged(palette, history, flags, file)) return true;
  return AskToSaveChanges(host, MainWindowId, NameOf(palette, file).str(),
                          [&] { return SaveColourFile(palette, history, flags, host, file); }) != SaveAnswer::Cancelled;
}

void Open(PaletteData& palette, EditHistory& history, LoadedFlags& flags, Host& host, ColourFile file) {
  // Asked before the dialog, which is given the name buffer: a save made here must still go to the
  // old name.
  if (!MayReplace(palette, history, flags, host, file)) return;
  if (host.GetOpenFileName(ColourFileDialogOptions(true), NameOf(palette, file)))
    OpenColourFile(palette, history, flags, host, file);
}

void SaveAs(PaletteData& palette, EditHistory& history, LoadedFlags& flags, Host& host, ColourFile file) {
  // A copy, because the dialog may put the new name into the same buffer.
  const std::string previous = NameOf(palette, file).path();
  if (host.GetSaveFileName(ColourFileDialogOptions(false), NameOf(palette, file)))
    SaveColourFile(palette, history, flags, host, file, previous);
  else
    host.MessageBox(MainWindowId, CannotSavePaletteText, SaveCancelledTitle, MbButtons::Ok, MbIcon::None);
}

}  // namespace

FileDialogOptions ColourFileDialogOptions(bool forOpen) {
  return MainFileDialog({{"Data", "*.DAT"}, {"All", "*.*"}}, "DAT", forOpen);
}

bool RunPaletteCommand(int command, PaletteData& palette, EditHistory& history, LoadedFlags& flags,
                       std::uint8_t windowMode, Host& host) {
  // The range test needs the ids from CmdBrowseBasePalettes to CmdReplaceLookup to stay together.
  // A refused command still returns true, as it was handled.
  if (command >= CmdBrowseBasePalettes && command <= CmdReplaceLookup && windowMode != PaletteWindow) {
    host.MessageBox(MainWindowId, PaletteBrowserRefusalText, PaletteBrowserRefusalTitle, MbButtons::Ok, MbIcon::None);
    return true;
  }
  switch (command) {
    case CmdOpenDefault:
      // Both questions come before the names change, so cancelling at the second still leaves both
      // files open under their own names.
      for (ColourFile file : ColourFiles)
        if (!MayReplace(palette, history, flags, host, file)) return true;
      UseDefaultNames(palette);
      // The second open resets the history again but keeps the first file's mark: a palette
      // restored from its autosave still counts as changed after the lookup file loads.
      for (ColourFile file : ColourFiles) OpenColourFile(palette, history, flags, host, file);
      return true;
    case CmdOpenPalette: Open(palette, history, flags, host, ColourFile::Palette); return true;
    case CmdOpenLookup: Open(palette, history, flags, host, ColourFile::Lookup); return true;
    case CmdSaveDefault: {
      const std::string previousPalette = palette.PaletteFileName.path();
      const std::string previousLookup = palette.LookupFileName.path();
      UseDefaultNames(palette);
      // The lookup file is written only once the palette file has been saved.
      if (SaveColourFile(palette, history, flags, host, ColourFile::Palette, previousPalette))
        SaveColourFile(palette, history, flags, host, ColourFile::Lookup, previousLookup);
      return true;
    }
    case CmdSavePalette: SaveColourFile(palette, history, flags, host, ColourFile::Palette); return true;
    case CmdSaveLookup: SaveColourFile(palette, history, flags, host, ColourFile::Lookup); return true;
    case CmdSaveAsPalette: SaveAs(palette, history, flags, host, ColourFile::Palette); return true;
    case CmdSaveAsLookup: SaveAs(palette, history, flags, host, ColourFile::Lookup); return true;
    case CmdBrowseBasePalettes: RunBasePaletteBrowser(palette, host); return true;
    case CmdBrowseLookupTables: RunLookupBrowser(palette, host); return true;
    case CmdEditRgbValues: RunRgbEditor(palette, host); return true;
    case CmdReplacePalette: {
      // Created before the replacement and alive until the return, so the step spans the whole
      // change.
      ScopedStep step(history, PaletteRegions(palette), ReplacePaletteStep);
      ReplaceBasePalette(palette, host);
      return true;
    }
    case CmdReplaceLookup: {
      ScopedStep step(history, PaletteRegions(palette), ReplaceLookupStep);
      ReplaceLookupTable(palette, host);
      return true;
    }
    default: return false;
  }
}

}  // namespace tamsorix
