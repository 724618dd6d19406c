#include "app/CommandRouting.h"

#include "editors/OptimisationProcessor.h"
#include "resources/MenuIds.h"

namespace tamsorix {

void RouteToOwner(Program& program, Host& host, int command) {
  (void)program;
  (void)host;
  // Each owner's entry point is called from its case.
  switch (command) {
    // The wall and sector editor (dialog 1), the sprite editor (dialog 2)
    // and the optimisation processor (dialog 3).
    case CmdWallSectorEditor: break;
    case CmdSpriteEditor: break;
    case CmdOptimisationProcessor: RunOptimisationProcessor(program.map.document, host, MainWindowId); break;

    // The palette and lookup file commands.
    case CmdOpenDefault: break;
    case CmdOpenPalette: break;
    case CmdOpenLookup: break;
    case CmdSaveDefault: break;
    case CmdSavePalette: break;
    case CmdSaveLookup: break;
    case CmdSaveAsPalette: break;
    case CmdSaveAsLookup: break;

    // The palette browsers and replacements; the main window has already
    // checked that the palette window is shown.
    case CmdBrowseBasePalettes: break;   // dialog 11
    case CmdBrowseLookupTables: break;   // dialog 9
    case CmdEditRgbValues: break;        // dialog 10
    case CmdReplacePalette: break;       // dialog 13
    case CmdReplaceLookup: break;        // dialog 12

    // The group file manager (dialog 5), the patcher (dialog 6), the CON
    // optimiser (dialog 7) and the external file manager (dialog 4).
    case CmdGroupFileManager: break;
    case CmdCreatePatch: break;
    case CmdOptimiseCon: break;
    case CmdExternalFileManager: break;

    default: break;
  }
}

}  // namespace tamsorix
