#include "app/CommandRouting.h"

#include "con/ConOptimiserDialog.h"
#include "editors/OptimisationProcessor.h"
#include "editors/SpriteEditor.h"
#include "editors/WallSectorEditor.h"
#include "grp/GroupManagerDialog.h"
#include "launch/ExternalFileManager.h"
#include "palette/PaletteCommands.h"
#include "patch/PatchDialog.h"
#include "resources/MenuIds.h"

namespace tamsorix {

TileContext CurrentFolderTiles(Program& program) {
  const auto& signature = program.group.signature;
  return {FolderSource("", std::string_view(signature.data(), signature.size())), program.palette,
          program.paletteHistory, program.loaded};
}

void RouteToOwner(Program& program, Host& host, int command) {
  // Each owner's entry point is called from its case.
  switch (command) {
    // The wall and sector editor (dialog 1), the sprite editor (dialog 2)
    // and the optimisation processor (dialog 3).
    // Each opening of an editor is a step of the map's history, each
    // replacement of the processor one of its own.
    case CmdWallSectorEditor:
      RunWallSectorEditor(program.map, program.loaded, CurrentFolderTiles(program), host, MainWindowId);
      break;
    case CmdSpriteEditor:
      RunSpriteEditor(program.map, program.editors, CurrentFolderTiles(program), host, MainWindowId);
      break;
    case CmdOptimisationProcessor:
      RunOptimisationProcessor(program.map.document, host, MainWindowId, &program.map.history);
      break;

    // The palette and lookup file commands, and the palette browsers and
    // replacements (the main window has already checked that the palette
    // window is shown for those).
    case CmdOpenDefault:
    case CmdOpenPalette:
    case CmdOpenLookup:
    case CmdSaveDefault:
    case CmdSavePalette:
    case CmdSaveLookup:
    case CmdSaveAsPalette:
    case CmdSaveAsLookup:
    case CmdBrowseBasePalettes:  // dialog 11
    case CmdBrowseLookupTables:  // dialog 9
    case CmdEditRgbValues:       // dialog 10
    case CmdReplacePalette:      // dialog 13
    case CmdReplaceLookup:       // dialog 12
      RunPaletteCommand(command, program.palette, program.paletteHistory, program.loaded, program.WindowMode, host);
      break;

    // The group file manager (dialog 5), the patcher (dialog 6), the CON
    // optimiser (dialog 7) and the external file manager (dialog 4).
    case CmdGroupFileManager: RunGroupManager(program.group, host, MainWindowId); break;
    case CmdCreatePatch: RunPatchDialog(host, MainWindowId); break;
    case CmdOptimiseCon: RunConOptimiser(program.con, program.conFiles, host, MainWindowId); break;
    case CmdExternalFileManager:
      RunExternalFileManager(program.launcher, program.map.document.MapFileName, host);
      break;

    default: break;
  }
}

}  // namespace tamsorix
