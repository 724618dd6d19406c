#pragma once
// The one program state: everything the tool holds for the whole run. Each
// subsystem keeps its own part, so a test of one builds only what it uses;
// functions take the parts they use by reference.
#include <cstdint>
#include <memory>

#include "app/AutosaveState.h"
#include "app/DragState.h"
#include "art/TileWindow.h"
#include "con/ConOptimiserDialog.h"
#include "con/ConState.h"
#include "editors/EditorFlags.h"
#include "grp/GroupState.h"
#include "launch/LauncherSettings.h"
#include "map/MapDocument.h"
#include "palette/PaletteData.h"
#include "palette/PaletteView.h"
#include "platform/EditHistory.h"
#include "platform/ProgramFlags.h"
#include "views/RandomGenerator.h"
#include "views/TexturedMode.h"
#include "views/ViewState.h"

namespace tamsorix {

struct Program {
  MapState map;
  EditorFlags editors;  // TcInfoEnabled, AutoUpdateEnabled
  LoadedFlags loaded;
  std::uint8_t WindowMode = TestWindow;
  PaletteData palette;
  EditHistory paletteHistory;  // the colour files' (palette/PaletteHistory.h)
  ViewState views;
  DragState drag;
  RandomGenerator random;
  GroupState group;
  ConState con;
  ConOptimiserFiles conFiles;  // the optimiser dialog's file-name buffers
  PaletteViewState paletteView;
  LauncherSettings launcher;
  TexturedMode textured;  // the 3D map window's textured mode
  TileWindowData tileWindow;
  AutosaveState autosave;
};

// Program is large (fixed tables): it lives on the heap.
inline std::unique_ptr<Program> MakeProgram() { return std::make_unique<Program>(); }

}  // namespace tamsorix
