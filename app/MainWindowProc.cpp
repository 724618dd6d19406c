/*
 * Turns each window message into work on the Program and asks the host for a redraw where the
 * picture may have changed. Paint and Size go straight to the views with the GL context;
 * everything else passes through Handle, where the tile window gets the first look, and afterwards
 * the Undo and Redo items are brought up to date. Menu commands arrive as Command messages and
 * reach RunMenuCommand, which carries out the map file, view and history commands and passes
 * others to RouteToOwner.
 */
#include "app/MainWindowProc.h"

#include "app/AboutDialog.h"
#include "app/Autosaving.h"
#include "app/CommandRouting.h"
#include "app/Navigation.h"
#include "app/RenderFrame.h"
#include "app/TexturedMap3D.h"
#include "app/TileWindowMode.h"
#include "app/UndoRedo.h"
#include "app/UnsavedChanges.h"
#include "map/MapIndex.h"
#include "platform/Help.h"
#include "resources/MenuIds.h"
#include "views/Projection.h"

namespace tamsorix {
namespace {

void NewMap(Program& program, Host& host) {
  // Both checks must agree before EmptyMap runs: MayReplaceMap can stop the command first, and
  // then any answer but Yes does.
  if (!MayReplaceMap(program.map, host, MainWindowId)) return;
  if (host.MessageBox(NoOwner, NewMapQuestion, NewMapTitle, MbButtons::YesNo) != MbAnswer::Yes) return;
  EmptyMap(program.map);
  host.RequestRedraw();
}

void OpenMap(Program& program, Host& host) {
  if (!MayReplaceMap(program.map, host, MainWindowId)) return;
  MapDocument& map = program.map.document;
  // The dialog is given the document's own MapFileName, and LoadMapFile gets no other name to go
  // by, so the choice has to be stored before the load.
  if (!host.GetOpenFileName(MapOpenOptions(), map.MapFileName)) return;
  // Zero means loaded; any other result leaves here, before the current sector and wall are reset.
  if (LoadMapFile(program.map, program.loaded, host) != 0) {
    host.MessageBox(MainWindowId, CannotOpenMapText, ErrorWhileLoadingTitle);
    return;
  }
  program.map.CurrentSector = 0;
  // The current wall is sector 0's first wall when that is a wall of the map.
  std::int32_t wall = 0;
  // The sector test must come first, since sectors[0] may be read only when sector 0 exists. A map
  // without sectors keeps wall 0, and so does one whose first wallptr is out of range, say 12 in a
  // map of 8 walls.
  if (IsValidSector(map, 0) && IsValidWall(map, map.sectors[0].wallptr)) wall = map.sectors[0].wallptr;
  program.map.CurrentWall = wall;
  // A map from another folder brings its own tiles, or none.
  SayWhyNoTextures(program, host);
  host.RequestRedraw();
}

void SaveMapAs(Program& program, Host& host) {
  MapDocument& map = program.map.document;
  // Taken before the dialog, which may change MapFileName. SaveMap then has the new name in the
  // document and the old path beside it.
  const std::string previous = map.MapFileName.path();
  if (!host.GetSaveFileName(MapSaveOptions(), map.MapFileName)) {
    host.MessageBox(MainWindowId, CannotSaveMapText, ErrorWhileSavingTitle);
    return;
  }
  SaveMap(program.map, host, previous);
}

void Exit(Program& program, Host& host) {
  if (!AskBeforeExit(program, host)) return;
  // Stopped only once the user has agreed to leave, so a refused exit keeps the autosaves going.
  host.SetTimer(0);
  host.PostQuit(0);
}

void SwitchToMapView(Program& program, Host& host, std::uint8_t mode) {
  // Serves the plan and the 3D map alike; with no map loaded, WindowMode stays as it was.
  if (program.loaded.Has(MapLoaded))
    program.WindowMode = mode;
  else
    host.MessageBox(MainWindowId, LoadMapFirstText, CannotChangeWindowsTitle);
  host.RequestRedraw();
}

void SwitchToPaletteWindow(Program& program, Host& host) {
  const bool palette = program.loaded.Has(PaletteLoaded);
  const bool lookup = program.loaded.Has(LookupLoaded);
  // The window needs both files, and the message names just what is lacking: with a palette but no
  // lookup table it is LoadLookupFirstText.
  if (palette && lookup)
    program.WindowMode = PaletteWindow;
  else if (palette)
    host.MessageBox(MainWindowId, LoadLookupFirstText, CannotChangeWindowsTitle);
  else if (lookup)
    host.MessageBox(MainWindowId, LoadPaletteFirstText, CannotChangeWindowsTitle);
  else
    host.MessageBox(MainWindowId, LoadBothFirstText, CannotChangeWindowsTitle);
  host.RequestRedraw();
}

// The browsers and replacements work on what the palette window shows.
void PaletteWindowCommand(Program& program, Host& host, int command) {
  if (program.WindowMode != PaletteWindow) {
    host.MessageBox(MainWindowId, NotInPaletteWindowText, CannotUseBrowserTitle);
    return;
  }
  RouteToOwner(program, host, command);
}

}  // namespace

FileDialogOptions MapOpenOptions() { return MapFileDialog(MainWindowId, true); }

bool MenuItemChecked(const Program& program, int command) {
  // Only the textures item can carry a check mark; every other command gives false.
  return command == CmdTextures3D && program.textured.Enabled;
}

FileDialogOptions MapSaveOptions() { return MapFileDialog(MainWindowId, false); }

void RunMenuCommand(Program& program, Host& host, int command) {
  switch (command) {
    case CmdNew: NewMap(program, host); break;
    case CmdOpen: OpenMap(program, host); break;
    case CmdSave: SaveMap(program.map, host); break;
    case CmdSaveAs: SaveMapAs(program, host); break;
    case CmdExit: Exit(program, host); break;

    case CmdUndo: UndoShown(program, host); break;
    case CmdRedo: RedoShown(program, host); break;

    case CmdSwitchTest:
      program.WindowMode = TestWindow;
      host.RequestRedraw();
      break;
    case CmdSwitchMap: SwitchToMapView(program, host, MapWindow); break;
    case CmdSwitch3D:
      SwitchToMapView(program, host, Map3DWindow);
      SayWhyNoTextures(program, host);
      break;
    case CmdSwitchPalette: SwitchToPaletteWindow(program, host); break;
    case CmdSwitchTiles: SwitchToTileWindow(program, host); break;
    case CmdTextures3D: ToggleTextures3D(program, host); break;

    // Kept apart from the default case so that the palette window check comes before RouteToOwner;
    // through the default these would skip it.
    case CmdBrowseBasePalettes:
    case CmdBrowseLookupTables:
    case CmdEditRgbValues:
    case CmdReplacePalette:
    case CmdReplaceLookup: PaletteWindowCommand(program, host, command); break;

    case CmdHelpTopics: host.WinHelp(MainWindowId, HelpFileName, HelpCommand::Contents); break;
    case CmdAbout: (void)ShowAboutDialog(host); break;

    default:
      // Commands without a case above, such as opening a palette file, go to their owners when
      // they lie in the menu's range, both ends included.
      if (command >= FirstMenuCommand && command <= LastMenuCommand) RouteToOwner(program, host, command);
      break;
  }
}

void WindowCreated(Program& program, Host& host) {
  ShowUndoRedoItems(program, host);
  StartAutosaveTimer(program, host);
}

namespace {

void Handle(Program& program, Host& host, const WindowMessage& message) {
  // True means the message is used up and nothing below sees it, so a message the whole window
  // depends on, such as Close or Timer, has to come back false.
  if (TileWindowMessage(program, host, message)) return;
  switch (message.kind) {
    case WindowMessageKind::Char: CharacterKey(program, host, message.character); break;
    case WindowMessageKind::KeyDown:
      // Home acts only while the 3D map window shows textures, because it places the textured
      // view's eye; the wire frame has a camera of its own.
      if (message.key == WindowKey::Home && program.WindowMode == Map3DWindow && ShowsTextures(program)) {
        PutEyeAtPlayerStart(program);
        host.RequestRedraw();
      }
      break;
    case WindowMessageKind::LButtonDown:
      PointerButtonDown(program, host, PointerButton::Left, message.x, message.y);
      break;
    case WindowMessageKind::RButtonDown:
      PointerButtonDown(program, host, PointerButton::Right, message.x, message.y);
      break;
    case WindowMessageKind::LButtonUp: PointerButtonUp(program, host, PointerButton::Left, message.x, message.y); break;
    case WindowMessageKind::RButtonUp:
      PointerButtonUp(program, host, PointerButton::Right, message.x, message.y);
      break;
    case WindowMessageKind::MouseMove: PointerMove(program, host, message.x, message.y); break;
    case WindowMessageKind::Command: RunMenuCommand(program, host, message.command); break;
    case WindowMessageKind::Close: Exit(program, host); break;
    // Quits without a question: the window is already going, and unsaved changes are asked about
    // in Exit, which Close and the Exit command share.
    case WindowMessageKind::Destroy: host.PostQuit(0); break;
    case WindowMessageKind::Timer: AutosaveTick(program, host); break;
    default: break;
  }
}

}  // namespace

std::intptr_t MainWindowProc(Program& program, Host& host, Gl& gl, const WindowMessage& message) {
  switch (message.kind) {
    // Paint and Size return before ShowUndoRedoItems, so drawing and resizing leave the menu
    // alone.
    case WindowMessageKind::Paint: RenderFrame(program, gl); return 0;
    case WindowMessageKind::Size:
      ResizeView(program.views, gl, message.width, message.height);
      host.RequestRedraw();
      return 0;
    default:
      Handle(program, host, message);
      // What the message did may have changed what Undo and Redo would take
      // (a step, a load, another window shown).
      ShowUndoRedoItems(program, host);
      return 0;
  }
  return 0;
}

}  // namespace tamsorix
