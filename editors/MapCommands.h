#pragma once
// What the main window's File commands and the wall and sector editor's map
// buttons share: their messages, the settings of their file dialogs, the
// emptying of the map, and the commands that run the map's file and bulk
// operations and show what those report.
#include "map/BulkOperations.h"
#include "map/MapDocument.h"
#include "map/MapFile.h"
#include "map/MapHistory.h"
#include "map/MapReport.h"
#include "platform/Host.h"
#include "platform/ProgramFlags.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr const char* NewMapQuestion = "Are you sure that you wish to create a new map?";
inline constexpr const char* NewMapTitle = "New Map";
inline constexpr const char* UntitledMapName = "untitled.map";
inline constexpr const char* CannotOpenMapText = "Cannot open map!";
inline constexpr const char* ErrorWhileLoadingTitle = "Error While Loading";
inline constexpr const char* CannotSaveMapText = "Cannot save map!";
inline constexpr const char* ErrorWhileSavingTitle = "Error While Saving";

// The questions of the crack buttons (question icon, Yes and No).
inline constexpr const char* HideCracksTitle = "Hide cracks";
inline constexpr const char* HideCracksQuestion =
    "Do you wish to make all cracks invisible?\nOtherwise I will change only paletted (2 or greater) "
    "sprites.\nPalettes of 2 will create "
    "multiplayer variants.";
inline constexpr const char* ShowCracksQuestion =
    "Do you wish to make invisible multiplayer cracks to palette 2?\nOtherwise they will remain as the standard "
    "multiplayer palette.";

// The file dialogs of map Open and Save As ("Maps" *.MAP and "All" *.*,
// extension "MAP"), owned by `owner`.
inline FileDialogOptions MapFileDialog(WindowId owner, bool forOpen) {
  FileDialogOptions o = MainFileDialog({{"Maps", "*.MAP"}, {"All", "*.*"}}, "MAP", forOpen);
  o.owner = owner;
  return o;
}

// New Map after a Yes: no sprites, sectors or walls (the records stay as
// they are), both selections 0, the name "untitled.map" and a new history.
inline void EmptyMap(MapState& state) {
  state.document.numsprites = 0;
  state.document.numsectors = 0;
  state.document.numwalls = 0;
  state.CurrentSector = 0;
  state.CurrentWall = 0;
  state.document.MapFileName.Assign(UntitledMapName);
  NewMapHistory(state);
}

// Shows a report that is not empty: a message box owned by `owner` with an
// OK button, the exclamation mark on a warning.
void ShowMapReport(Host& host, WindowId owner, const MapReport& report);

// Loads the file named in MapFileName and shows why it failed (owned by the
// main window): 0 when a map was read, 1 otherwise. An autosave of that
// file newer than it is offered first; restored, it is the map (which then
// counts as changed, the file on disk as it was).
int LoadMapFile(MapState& state, LoadedFlags& flags, Host& host);

// Saves to MapFileName and shows a failure or a notice (owned by the main
// window).
Result<void> SaveMapFile(const MapDocument& map, Host& host);

// File, Save (and the editor's Save): SaveMapFile, and once saved the map
// counts as unchanged and its autosave goes (the autosave of the file
// `previousPath` too, when a Save As gave the map a new name).
bool SaveMap(MapState& state, Host& host, const std::string& previousPath = {});

// Before New or Open replaces the map: "Save changes to FILE?" (owned by
// `owner`) when it has unsaved changes; false when the answer was Cancel or
// the save failed.
bool MayReplaceMap(MapState& state, Host& host, WindowId owner);

// The wall and sector editor's C-9 and crack buttons: the crack buttons ask
// their question first (Yes: all cracks, or palette 2 for the multiplayer
// ones; any other answer: the other choice); each changes the map, shows
// its "Finished" report with no owner and returns how many sprites changed.
int ApplySeenine(MapDocument& map, Host& host);
int RemoveSeenine(MapDocument& map, Host& host);
int ApplyCracks(MapDocument& map, Host& host);
int RemoveCracks(MapDocument& map, Host& host);

}  // namespace tamsorix
