#pragma once
// The "Wall and sector editor" dialog: sector CurrentSector, wall
// CurrentWall and the player start of the map, field by field. It keeps no
// copy: every step to another record, OK, "Save" and a confirmed "Save As"
// first store the boxes on screen into the map; Cancel stores nothing, but
// what was stored stays. What one opening stores is one step of the map's
// history; each bulk button (Replacement's each run, Seenine, Cracks) is a
// step of its own between the editor's, and New Map and Open begin a new
// history after asking to save the map's unsaved changes.
#include <cstdint>

#include "art/ShownColours.h"
#include "map/MapDocument.h"
#include "platform/Dialog.h"
#include "platform/Help.h"
#include "platform/Host.h"
#include "platform/ProgramFlags.h"

namespace tamsorix {

// Control id -> help context id, ended by (0, 0).
HelpTable WallSectorEditorHelp();

// Refusals of "New Sector" and "New Wall" when the tables are full.
inline constexpr const char* SectorTableFullText =
    "The map already has 1024 sectors, as many as a map can hold. No sector was added.";
inline constexpr const char* WallTableFullText =
    "The map already has 8192 walls, as many as a map can hold. No wall was added.";
inline constexpr const char* TableFullTitle = "Error";

// Fills every control from the document: the sector type, the player
// start, the current sector (its box, the column, the floor and ceiling),
// the current wall (its box, its tags, its flags and the rest). A selection
// outside its table is first brought into it by WrapSelection.
void ShowEditorFields(Dialog& dialog, MapState& map);

// The boxes of the sector column, floor and ceiling into sector
// CurrentSector, the player boxes into the header, then floorstat and
// ceilingstat rebuilt from their boxes (bits without a box become 0).
void StoreSectorFields(const Dialog& dialog, MapState& map);

// The wall group's boxes into wall CurrentWall, then its cstat rebuilt from
// the ten wall flag boxes.
void StoreWallFields(const Dialog& dialog, MapState& map);

// The dialog procedure. `loaded` gets MapLoaded when "Open" reads a map. A
// double click or Ctrl+T in a texture box (floor, ceiling, wall, mask)
// opens the tile chooser on the tiles of `tiles`.
bool WallSectorEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, LoadedFlags& loaded,
                          const TileContext& tiles);

// Runs the dialog modally, owned by `owner` (the main window from the Edit menu).
std::intptr_t RunWallSectorEditor(MapState& map, LoadedFlags& loaded, const TileContext& tiles, Host& host,
                                  WindowId owner);

}  // namespace tamsorix
