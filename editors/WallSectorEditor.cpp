/*
 * Edits the map's sectors, walls and player start in place through one modal dialog.
 * RunWallSectorEditor opens a history step and passes messages to WallSectorEditorProc, which
 * sends picture requests to the tile chooser and button clicks to Command. Two selections in the
 * map, CurrentSector and CurrentWall, decide which records are shown and stored. Moving follows a
 * fixed order: store the boxes, change a selection, refill the whole dialog. A refill overwrites
 * the text in the boxes, so whatever skips the store drops what was typed.
 */
#include "editors/WallSectorEditor.h"

#include <algorithm>

#include "art/TileChooser.h"
#include "editors/FlagBoxes.h"
#include "editors/MapCommands.h"
#include "editors/MapFields.h"
#include "editors/OptimisationProcessor.h"
#include "editors/SectorTypes.h"
#include "map/MapFlags.h"
#include "map/MapHistory.h"
#include "map/MapIndex.h"
#include "platform/DialogHelp.h"
#include "resources/WallSectorEditorTemplate.h"

namespace tamsorix {
namespace {

// Floor and ceiling use the same Plane bits with different boxes. This table belongs to floorstat,
// the next one to ceilingstat, and each serves both showing and storing.
constexpr FlagBox FloorFlagBoxes[] = {
    {PlaneParallax, WsFloorParallax}, {PlaneSloped, WsFloorSloped}, {PlaneSwapXY, WsFloorSwap},
    {PlaneSmooth, WsFloorSmooth},     {PlaneXFlip, WsFloorXFlip},   {PlaneYFlip, WsFloorYFlip},
    {PlaneAlign, WsFloorAlign},
};
constexpr FlagBox CeilingFlagBoxes[] = {
    {PlaneParallax, WsCeilingParallax}, {PlaneSloped, WsCeilingSloped}, {PlaneSwapXY, WsCeilingSwap},
    {PlaneSmooth, WsCeilingSmooth},     {PlaneXFlip, WsCeilingXFlip},   {PlaneYFlip, WsCeilingYFlip},
    {PlaneAlign, WsCeilingAlign},
};
// A wall bit that gets a box needs its pair here and nowhere else: ShowEditorFields and
// StoreWallFields both work from this table.
constexpr FlagBox WallFlagBoxes[] = {
    {WallBlocking, WsWallClip},       {WallSwapBottom, WsWallSwapped},
    {WallAlignBottom, WsWallAligned}, {WallXFlip, WsWallXFlipped},
    {WallMasked, WsWallMasked},       {WallOneWay, WsWallOneWay},
    {WallHitscan, WsWallHitscan},     {WallTranslucent, WsWallTranslucence},
    {WallYFlip, WsWallYFlipped},      {WallTranslucentReversing, WsWallReversing},
};

// The boxes in the order they are filled.
constexpr int SectorColumnBoxes[] = {WsFirstWallBox, WsNumberOfWalls, WsVisibility,
                                     WsSectorLotag,  WsSectorHitag,   WsSectorExtra};
// A box listed here must also have a field in SectorFields; without one, ShowBoxes and StoreBoxes
// pass over it silently.
constexpr int FloorBoxes[] = {WsFloorZ,       WsFloorSlope,   WsFloorTexture, WsFloorShade,
                              WsFloorPalette, WsFloorXOffset, WsFloorYOffset};
constexpr int CeilingBoxes[] = {WsCeilingZ,       WsCeilingSlope,   WsCeilingTexture, WsCeilingShade,
                                WsCeilingPalette, WsCeilingXOffset, WsCeilingYOffset};
// The boxes of picture numbers: each opens the tile chooser.
constexpr int TextureBoxes[] = {WsFloorTexture, WsCeilingTexture, WsWallTexture, WsWallMaskTexture};
// Kept apart from the other wall boxes because ShowEditorFields fills the wall flags between the
// two lists.
constexpr int WallTagBoxes[] = {WsWallLotag, WsWallHitag, WsWallExtra};
constexpr int OtherWallBoxes[] = {
    WsWallX,       WsWallY,           WsAdjacentWallBox, WsJoiningWallBox, WsJoiningSectorBox,
    WsWallTexture, WsWallMaskTexture, WsWallShade,       WsWallPalette,    WsWallXRepeat,
    WsWallYRepeat, WsWallXPanning,    WsWallYPanning};

constexpr HelpPair HelpPairs[] = {
    // Floor and ceiling share their topics.
    {WsFloorParallax, 300},
    {WsFloorSloped, 301},
    {WsFloorSwap, 302},
    {WsFloorSmooth, 303},
    {WsFloorXFlip, 304},
    {WsFloorYFlip, 305},
    {WsFloorAlign, 306},
    {WsFloorZ, 307},
    {WsFloorSlope, 308},
    {WsFloorTexture, 309},
    {WsFloorShade, 310},
    {WsFloorPalette, 311},
    {WsFloorXOffset, 312},
    {WsFloorYOffset, 313},
    {WsCeilingParallax, 300},
    {WsCeilingSloped, 301},
    {WsCeilingSwap, 302},
    {WsCeilingSmooth, 303},
    {WsCeilingXFlip, 304},
    {WsCeilingYFlip, 305},
    {WsCeilingAlign, 306},
    {WsCeilingZ, 307},
    {WsCeilingSlope, 308},
    {WsCeilingTexture, 309},
    {WsCeilingShade, 310},
    {WsCeilingPalette, 311},
    {WsCeilingXOffset, 312},
    {WsCeilingYOffset, 313},
    // Sector column and its buttons.
    {WsCurrentSectorBox, 314},
    {WsCurrentSector, 315},
    {WsFirstWallBox, 316},
    {WsFirstWall, 317},
    {WsNumberOfWalls, 318},
    {WsVisibility, 319},
    {WsSectorLotag, 320},
    {WsSectorHitag, 321},
    {WsSectorExtra, 322},
    {WsSectorPrevious, 323},
    {WsSectorNext, 324},
    {WsSectorPreviousTen, 325},
    {WsSectorNextTen, 326},
    {WsNewWall, 327},
    {WsNewSector, 328},
    {WsNewMap, 329},
    // Wall group.
    {WsWallX, 400},
    {WsWallY, 401},
    {WsWallTexture, 402},
    {WsWallMaskTexture, 403},
    {WsWallShade, 404},
    {WsWallPalette, 405},
    {WsWallXRepeat, 406},
    {WsWallYRepeat, 407},
    {WsWallXPanning, 408},
    {WsWallYPanning, 409},
    {WsWallLotag, 410},
    {WsWallHitag, 411},
    {WsWallExtra, 412},
    {WsWallClip, 413},
    {WsWallSwapped, 414},
    {WsWallAligned, 415},
    {WsWallMasked, 416},
    {WsWallHitscan, 417},
    {WsWallOneWay, 418},
    {WsCurrentWallBox, 419},
    {WsCurrentWall, 420},
    {WsAdjacentWallBox, 421},
    {WsAdjacentWall, 422},
    {WsJoiningWallBox, 423},
    {WsJoiningWall, 424},
    {WsJoiningSectorBox, 425},
    {WsJoiningSector, 426},
    {WsWallXFlipped, 427},
    {WsWallYFlipped, 428},
    {WsWallTranslucence, 429},
    {WsWallReversing, 430},
    {WsWallPrevious, 431},
    {WsWallNext, 432},
    {WsWallPreviousTen, 433},
    {WsWallNextTen, 434},
    // Files, player, optimisation and information.
    {WsOpen, 500},
    {WsSave, 501},
    {WsSaveAs, 502},
    {WsPlayerX, 503},
    {WsPlayerY, 504},
    {WsPlayerZ, 505},
    {WsPlayerAngle, 506},
    {WsPlayerSector, 507},
    {WsSeenineApply, 508},
    {WsSeenineRemove, 509},
    {WsCracksApply, 510},
    {WsCracksRemove, 511},
    {WsReplacement, 512},
    {WsSectorTypeLegend, 513},
    {WsSectorTypeLine, 514},
    {WsFirstAddress, 515},
    {0, 0},
};

// `record` has no type, so the caller must pair it with the matching fields: a wall given with
// SectorFields would compile and read the wrong bytes.
void ShowBoxes(Dialog& dialog, const void* record, std::span<const FieldSpec> fields, std::span<const int> boxes) {
  for (int box : boxes)
    if (const FieldSpec* f = FieldForBox(fields, box)) dialog.SetDlgItemText(box, FieldText(record, *f));
}

// The mirror of ShowBoxes, with the same demand on `record` and `fields`. Sharing the box lists
// keeps what is shown and what is stored in step.
void StoreBoxes(const Dialog& dialog, void* record, std::span<const FieldSpec> fields, std::span<const int> boxes) {
  for (int box : boxes)
    if (const FieldSpec* f = FieldForBox(fields, box)) StoreFieldText(record, *f, dialog.GetDlgItemText(box));
}

// A selection outside its table names no record: it is wrapped into the
// map's records first (0 when there are none).
void KeepInTables(MapState& map) {
  // The limit is the table size, not the number of sectors in use, so an index between the two is
  // left alone.
  if (map.CurrentSector < 0 || map.CurrentSector >= MaxSectors)
    map.CurrentSector = WrapSelection(map.CurrentSector, SectorCount(map.document));
  if (map.CurrentWall < 0 || map.CurrentWall >= MaxWalls)
    map.CurrentWall = WrapSelection(map.CurrentWall, WallCount(map.document));
}

// The reference points into the document, so writes through it change the map at once.
SectorRecord& CurrentSectorRecord(MapState& map) {
  KeepInTables(map);
  return map.document.sectors[static_cast<std::size_t>(map.CurrentSector)];
}

// Goes through KeepInTables too, so asking for the wall may also correct CurrentSector.
WallRecord& CurrentWallRecord(MapState& map) {
  KeepInTables(map);
  return map.document.walls[static_cast<std::size_t>(map.CurrentWall)];
}

// A whole number from a box that shows a selection (0 when it is none).
std::int64_t BoxNumber(const Dialog& dialog, int box) { return dialog.GetDlgItemInt(box, nullptr, true); }

// Stores both halves even when just one selection is about to move, because the refill after the
// move rewrites both and would drop text typed in the other. Must run while the selections still
// name the records on screen.
void Store(const Dialog& dialog, MapState& map) {
  StoreSectorFields(dialog, map);
  StoreWallFields(dialog, map);
}

// Takes 64 bits so that callers can add to a selection or pass a typed number without overflow
// before the wrap. CurrentWall stays where it is, even if that wall belongs to another sector.
void MoveSector(Dialog& dialog, MapState& map, std::int64_t to) {
  map.CurrentSector = WrapSelection(to, SectorCount(map.document));
  ShowEditorFields(dialog, map);
}

// The counterpart for walls: CurrentSector is left alone, so the wall shown need not belong to the
// sector shown.
void MoveWall(Dialog& dialog, MapState& map, std::int64_t to) {
  map.CurrentWall = WrapSelection(to, WallCount(map.document));
  ShowEditorFields(dialog, map);
}

void NewSector(Dialog& dialog, MapState& map) {
  MapDocument& doc = map.document;
  // Refused before anything changes. With 1023 sectors one more fits, at index 1023; with 1024 the
  // message appears and the boxes keep their text.
  if (doc.numsectors >= MaxSectors) {
    dialog.host().MessageBox(dialog.Window(), SectorTableFullText, TableFullTitle, MbButtons::Ok, MbIcon::Exclamation);
    return;
  }
  // Records count from 0, so the old count is the new index: with 5 sectors the new one is sector
  // 5 and the count becomes 6.
  map.CurrentSector = SectorCount(doc);
  doc.numsectors = map.CurrentSector + 1;
  ShowEditorFields(dialog, map);
}

void NewWall(Dialog& dialog, MapState& map) {
  MapDocument& doc = map.document;
  // The same refusal as for sectors, against the wall table's own limit.
  if (doc.numwalls >= MaxWalls) {
    dialog.host().MessageBox(dialog.Window(), WallTableFullText, TableFullTitle, MbButtons::Ok, MbIcon::Exclamation);
    return;
  }
  // As in NewSector, the old count is the index of the new wall. The current sector is not
  // altered, so tying the wall to a sector is left to the user.
  map.CurrentWall = WallCount(doc);
  doc.numwalls = map.CurrentWall + 1;
  ShowEditorFields(dialog, map);
}

void NewMap(Dialog& dialog, MapState& map) {
  // Asked first, since it covers changes not yet saved; the question below then confirms the new
  // map itself. A refusal of either leaves the map's records and the typed text alone.
  if (!MayReplaceMap(map, dialog.host(), dialog.Window())) return;
  if (dialog.host().MessageBox(NoOwner, NewMapQuestion, NewMapTitle, MbButtons::YesNo) != MbAnswer::Yes) return;
  EmptyMap(map);
  ShowEditorFields(dialog, map);
}

void OpenMap(Dialog& dialog, MapState& map, LoadedFlags& loaded) {
  Host& host = dialog.host();
  if (!MayReplaceMap(map, host, dialog.Window())) return;
  if (!host.GetOpenFileName(MapFileDialog(dialog.Window(), true), map.document.MapFileName)) return;
  // Any result but 0 is a failure. It returns before the selections are reset and the boxes
  // refilled.
  if (LoadMapFile(map, loaded, host) != 0) {
    host.MessageBox(MainWindowId, CannotOpenMapText, ErrorWhileLoadingTitle);
    return;
  }
  // The old selections belonged to the map just replaced, so editing starts again at the first
  // sector.
  map.CurrentSector = 0;
  // Sector 0's first wall, brought into the wall table whatever it holds.
  map.CurrentWall = WrapSelection(map.document.sectors[0].wallptr, WallCount(map.document));
  ShowEditorFields(dialog, map);
}

void SaveMapAs(Dialog& dialog, MapState& map) {
  Host& host = dialog.host();
  // Copied before the file dialog, which writes the chosen name into MapFileName; afterwards the
  // old path could no longer be read there.
  const std::string previous = map.document.MapFileName.path();
  // Comes before the store, so giving up on a name leaves the boxes' text out of the map.
  if (!host.GetSaveFileName(MapFileDialog(dialog.Window(), false), map.document.MapFileName)) {
    host.MessageBox(MainWindowId, CannotSaveMapText, ErrorWhileSavingTitle);
    return;
  }
  Store(dialog, map);
  SaveMap(map, host, previous);
}

// A bulk button's change as a step of the map's history of its own.
template <class Change>
void AsStep(MapState& map, const char* name, Change change) {
  // Must be a named local: it then lives until the function returns, so the change runs within its
  // lifetime. A temporary would be gone before change() is called.
  MapStep step(map, name);
  change();
}

// Returns whether the id was one of the buttons handled here; the dialog procedure passes the
// answer on.
bool Command(Dialog& dialog, int id, MapState& map, LoadedFlags& loaded) {
  MapDocument& doc = map.document;
  switch (id) {
    case IdOk:
      Store(dialog, map);
      dialog.EndDialog(IdOk);
      return true;
    case IdCancel: dialog.EndDialog(IdCancel); return true;

    // Steps: store what is on screen, move, refill.
    case WsCurrentSector:
      // The store goes to the sector still selected, not to the one typed. With sector 3 on screen
      // and 7 in the number box, the boxes are written to sector 3, then sector 7 is shown.
      Store(dialog, map);
      MoveSector(dialog, map, BoxNumber(dialog, WsCurrentSectorBox));
      return true;
    case WsSectorNext:
      Store(dialog, map);
      MoveSector(dialog, map, std::int64_t{map.CurrentSector} + 1);
      return true;
    case WsSectorPrevious:
      Store(dialog, map);
      // At sector 0 this hands -1 to WrapSelection, which turns it into an index the table holds.
      MoveSector(dialog, map, std::int64_t{map.CurrentSector} - 1);
      return true;
    case WsSectorNextTen:
      Store(dialog, map);
      MoveSector(dialog, map, std::int64_t{map.CurrentSector} + 10);
      return true;
    case WsSectorPreviousTen:
      Store(dialog, map);
      MoveSector(dialog, map, std::int64_t{map.CurrentSector} - 10);
      return true;
    case WsFirstWall:
      Store(dialog, map);
      // Read after the store, so the jump follows the first wall the record holds once the boxes
      // are in it.
      MoveWall(dialog, map, CurrentSectorRecord(map).wallptr);
      return true;
    case WsCurrentWall:
      Store(dialog, map);
      MoveWall(dialog, map, BoxNumber(dialog, WsCurrentWallBox));
      return true;
    case WsAdjacentWall:
      Store(dialog, map);
      // The link is taken from the wall just stored, before CurrentWall changes; repeated clicks
      // walk from wall to wall along point2.
      MoveWall(dialog, map, CurrentWallRecord(map).point2);
      return true;
    case WsJoiningWall:
      Store(dialog, map);
      // nextwall is passed on whatever its value; MoveWall wraps even a negative one into the
      // table.
      MoveWall(dialog, map, CurrentWallRecord(map).nextwall);
      return true;
    case WsJoiningSector:
      Store(dialog, map);
      // Starts from the wall but moves the sector: the wall stays selected while the sector part
      // of the dialog changes.
      MoveSector(dialog, map, CurrentWallRecord(map).nextsector);
      return true;
    case WsWallNext:
      Store(dialog, map);
      MoveWall(dialog, map, std::int64_t{map.CurrentWall} + 1);
      return true;
    case WsWallPrevious:
      Store(dialog, map);
      MoveWall(dialog, map, std::int64_t{map.CurrentWall} - 1);
      return true;
    case WsWallNextTen:
      Store(dialog, map);
      MoveWall(dialog, map, std::int64_t{map.CurrentWall} + 10);
      return true;
    case WsWallPreviousTen:
      Store(dialog, map);
      MoveWall(dialog, map, std::int64_t{map.CurrentWall} - 10);
      return true;

    // These drop what was typed since the last store.
    case WsNewWall: NewWall(dialog, map); return true;
    case WsNewSector: NewSector(dialog, map); return true;
    case WsNewMap: NewMap(dialog, map); return true;
    case WsOpen: OpenMap(dialog, map, loaded); return true;
    case WsReplacement:
      // Gets the history itself rather than being wrapped in AsStep, because its runs are steps of
      // their own.
      RunOptimisationProcessor(doc, dialog.host(), dialog.Window(), &map.history);
      // The run may have changed the records on screen, so the boxes are filled again from the
      // map.
      ShowEditorFields(dialog, map);
      return true;

    case WsSave:
      // SaveMap writes the document, not the dialog, so typed text has to be in the map first.
      Store(dialog, map);
      SaveMap(map, dialog.host());
      return true;
    case WsSaveAs: SaveMapAs(dialog, map); return true;

    // Each a step of its own, between the editor's.
    case WsSeenineApply: AsStep(map, SeenineStep, [&] { ApplySeenine(doc, dialog.host()); }); return true;
    case WsSeenineRemove: AsStep(map, SeenineStep, [&] { RemoveSeenine(doc, dialog.host()); }); return true;
    case WsCracksApply: AsStep(map, CracksStep, [&] { ApplyCracks(doc, dialog.host()); }); return true;
    case WsCracksRemove: AsStep(map, CracksStep, [&] { RemoveCracks(doc, dialog.host()); }); return true;
    default: return false;
  }
}

}  // namespace

HelpTable WallSectorEditorHelp() { return HelpPairs; }

void ShowEditorFields(Dialog& dialog, MapState& map) {
  // Both selections are corrected before a record is fetched or a number shown, so the number
  // boxes and the fields agree.
  KeepInTables(map);
  const SectorRecord& sector = CurrentSectorRecord(map);
  const WallRecord& wall = CurrentWallRecord(map);
  DescribeSectorType(dialog, map);
  // The player start lies in the map's header, so these boxes do not depend on either selection.
  for (const FieldSpec& f : PlayerFields()) dialog.SetDlgItemText(f.box, FieldText(&map.document.header, f));
  // Filled from the selection and not read back by the store functions; it serves to show the
  // sector and as the target for the "Current Sector" button.
  dialog.SetDlgItemInt(WsCurrentSectorBox, map.CurrentSector, true);
  ShowBoxes(dialog, &sector, SectorFields(), SectorColumnBoxes);
  ShowFlagBoxes(dialog, sector.floorstat, FloorFlagBoxes);
  ShowBoxes(dialog, &sector, SectorFields(), FloorBoxes);
  ShowFlagBoxes(dialog, sector.ceilingstat, CeilingFlagBoxes);
  ShowBoxes(dialog, &sector, SectorFields(), CeilingBoxes);
  dialog.SetDlgItemInt(WsCurrentWallBox, map.CurrentWall, true);
  ShowBoxes(dialog, &wall, WallFields(), WallTagBoxes);
  ShowFlagBoxes(dialog, wall.cstat, WallFlagBoxes);
  ShowBoxes(dialog, &wall, WallFields(), OtherWallBoxes);
}

// Fetches the record once, so the sector column, floor, ceiling and both flag words go to the same
// sector.
void StoreSectorFields(const Dialog& dialog, MapState& map) {
  SectorRecord& sector = CurrentSectorRecord(map);
  StoreBoxes(dialog, &sector, SectorFields(), SectorColumnBoxes);
  StoreBoxes(dialog, &sector, SectorFields(), FloorBoxes);
  StoreBoxes(dialog, &sector, SectorFields(), CeilingBoxes);
  // Belongs to no sector, but is stored here so that a Store for any reason also keeps the player
  // start.
  for (const FieldSpec& f : PlayerFields()) StoreFieldText(&map.document.header, f, dialog.GetDlgItemText(f.box));
  sector.floorstat = FlagsFromBoxes(dialog, FloorFlagBoxes);
  sector.ceilingstat = FlagsFromBoxes(dialog, CeilingFlagBoxes);
}

void StoreWallFields(const Dialog& dialog, MapState& map) {
  WallRecord& wall = CurrentWallRecord(map);
  StoreBoxes(dialog, &wall, WallFields(), WallTagBoxes);
  StoreBoxes(dialog, &wall, WallFields(), OtherWallBoxes);
  // Replaced as a whole, not merged with the old value: an unticked box clears its bit.
  wall.cstat = FlagsFromBoxes(dialog, WallFlagBoxes);
}

bool WallSectorEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, LoadedFlags& loaded,
                          const TileContext& tiles) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog: ShowEditorFields(dialog, map); return true;
    case DialogMessageKind::Command:
      // A request from a box outside TextureBoxes falls through to the click test below.
      if (AsksForChooser(message) && std::ranges::find(TextureBoxes, message.id) != std::end(TextureBoxes)) {
        // The result is not needed, as this dialog has no picture to redraw. A chosen number waits
        // in its box for the next store.
        ChooseTileForBox(dialog, message.id, tiles);
        return true;
      }
      // Command runs for clicks alone, so typing in a box does not set off a store or a move.
      return message.notification == BnClicked && Command(dialog, message.id, map, loaded);
    // Closing the window ends the dialog as Cancel does, without storing the boxes.
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, WallSectorEditorHelp());
  }
  return false;
}

std::intptr_t RunWallSectorEditor(MapState& map, LoadedFlags& loaded, const TileContext& tiles, Host& host,
                                  WindowId owner) {
  // What the opening stores is one step of the map's history.
  BeginMapStep(map, WallSectorEditorStep);
  // The lambda refers to the caller's objects instead of copying them, so edits reach the map
  // directly. This relies on RunModal returning after the dialog has ended.
  const std::intptr_t result = host.RunModal(
      WallSectorEditorTemplate(),
      [&map, &loaded, &tiles](Dialog& dialog, const DialogMessage& message) {
        return WallSectorEditorProc(dialog, message, map, loaded, tiles);
      },
      owner);
  // Reached after Cancel as well, since moves and saves may have stored changes that belong to
  // this step.
  EndMapStep(map);
  return result;
}

}  // namespace tamsorix
