#pragma once
// What the main window's File commands and the wall and sector editor's map
// buttons share: their messages, the settings of their file dialogs and the
// emptying of the map.
#include "map/MapDocument.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* NewMapQuestion = "Are you sure that you wish to create a new map?";
inline constexpr const char* NewMapTitle = "New Map";
inline constexpr const char* UntitledMapName = "untitled.map";
inline constexpr const char* CannotOpenMapText = "Cannot open map!";
inline constexpr const char* ErrorWhileLoadingTitle = "Error While Loading";
inline constexpr const char* CannotSaveMapText = "Cannot save map!";
inline constexpr const char* ErrorWhileSavingTitle = "Error While Saving";

// The file dialogs of map Open and Save As ("Maps" *.MAP and "All" *.*,
// extension "MAP"), owned by `owner`.
inline FileDialogOptions MapFileDialog(WindowId owner, bool forOpen) {
  FileDialogOptions o = MainFileDialog({{"Maps", "*.MAP"}, {"All", "*.*"}}, "MAP", forOpen);
  o.owner = owner;
  return o;
}

// New Map after a Yes: no sprites, sectors or walls (the records stay as
// they are), both selections 0 and the name "untitled.map".
inline void EmptyMap(MapState& state) {
  state.document.numsprites = 0;
  state.document.numsectors = 0;
  state.document.numwalls = 0;
  state.CurrentSector = 0;
  state.CurrentWall = 0;
  state.document.MapFileName.Assign(UntitledMapName);
}

}  // namespace tamsorix
