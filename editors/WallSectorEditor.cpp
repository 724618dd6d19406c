#include "editors/WallSectorEditor.h"

#include "editors/FlagBoxes.h"
#include "editors/MapFields.h"
#include "editors/OptimisationProcessor.h"
#include "editors/SectorTypes.h"
#include "map/BulkOperations.h"
#include "map/MapCommands.h"
#include "map/MapFile.h"
#include "map/MapFlags.h"
#include "map/MapIndex.h"
#include "platform/DialogHelp.h"
#include "resources/WallSectorEditorTemplate.h"

namespace tamsorix {
namespace {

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
constexpr int FloorBoxes[] = {WsFloorZ,       WsFloorSlope,   WsFloorTexture, WsFloorShade,
                              WsFloorPalette, WsFloorXOffset, WsFloorYOffset};
constexpr int CeilingBoxes[] = {WsCeilingZ,       WsCeilingSlope,   WsCeilingTexture, WsCeilingShade,
                                WsCeilingPalette, WsCeilingXOffset, WsCeilingYOffset};
constexpr int WallTagBoxes[] = {WsWallLotag, WsWallHitag, WsWallExtra};
constexpr int OtherWallBoxes[] = {
    WsWallX,       WsWallY,           WsAdjacentWallBox, WsJoiningWallBox, WsJoiningSectorBox,
    WsWallTexture, WsWallMaskTexture, WsWallShade,       WsWallPalette,    WsWallXRepeat,
    WsWallYRepeat, WsWallXPanning,    WsWallYPanning};

constexpr HelpPair HelpPairs[] = {
    // Floor and ceiling share their topics.
    {103, 300},
    {122, 301},
    {109, 302},
    {108, 303},
    {110, 304},
    {111, 305},
    {112, 306},
    {116, 307},
    {134, 308},
    {118, 309},
    {121, 310},
    {124, 311},
    {117, 312},
    {119, 313},
    {123, 300},
    {141, 301},
    {126, 302},
    {125, 303},
    {127, 304},
    {128, 305},
    {129, 306},
    {144, 307},
    {135, 308},
    {132, 309},
    {137, 310},
    {131, 311},
    {142, 312},
    {143, 313},
    // Sector column and its buttons.
    {101, 314},
    {166, 315},
    {102, 316},
    {214, 317},
    {115, 318},
    {140, 319},
    {133, 320},
    {138, 321},
    {139, 322},
    {163, 323},
    {162, 324},
    {164, 325},
    {165, 326},
    {154, 327},
    {153, 328},
    {155, 329},
    // Wall group.
    {114, 400},
    {167, 401},
    {171, 402},
    {172, 403},
    {173, 404},
    {175, 405},
    {174, 406},
    {176, 407},
    {177, 408},
    {178, 409},
    {179, 410},
    {180, 411},
    {181, 412},
    {201, 413},
    {202, 414},
    {203, 415},
    {205, 416},
    {206, 417},
    {213, 418},
    {182, 419},
    {183, 420},
    {168, 421},
    {185, 422},
    {169, 423},
    {186, 424},
    {170, 425},
    {187, 426},
    {204, 427},
    {209, 428},
    {207, 429},
    {208, 430},
    {243, 431},
    {242, 432},
    {244, 433},
    {245, 434},
    // Files, player, optimisation and information.
    {105, 500},
    {159, 501},
    {194, 502},
    {189, 503},
    {156, 504},
    {184, 505},
    {198, 506},
    {188, 507},
    {106, 508},
    {104, 509},
    {160, 510},
    {199, 511},
    {218, 512},
    {246, 513},
    {220, 514},
    {151, 515},
    {0, 0},
};

void ShowBoxes(Dialog& dialog, const void* record, std::span<const FieldSpec> fields, std::span<const int> boxes) {
  for (int box : boxes)
    if (const FieldSpec* f = FieldForBox(fields, box)) dialog.SetDlgItemText(box, FieldText(record, *f));
}

void StoreBoxes(const Dialog& dialog, void* record, std::span<const FieldSpec> fields, std::span<const int> boxes) {
  for (int box : boxes)
    if (const FieldSpec* f = FieldForBox(fields, box)) StoreFieldText(record, *f, dialog.GetDlgItemText(box));
}

// A selection outside its table names no record: it is wrapped into the
// map's records first (0 when there are none).
void KeepInTables(MapState& map) {
  if (map.CurrentSector < 0 || map.CurrentSector >= MaxSectors)
    map.CurrentSector = WrapSelection(map.CurrentSector, SectorCount(map.document));
  if (map.CurrentWall < 0 || map.CurrentWall >= MaxWalls)
    map.CurrentWall = WrapSelection(map.CurrentWall, WallCount(map.document));
}

SectorRecord& CurrentSectorRecord(MapState& map) {
  KeepInTables(map);
  return map.document.sectors[static_cast<std::size_t>(map.CurrentSector)];
}

WallRecord& CurrentWallRecord(MapState& map) {
  KeepInTables(map);
  return map.document.walls[static_cast<std::size_t>(map.CurrentWall)];
}

// A whole number from a box that shows a selection (0 when it is none).
std::int64_t BoxNumber(const Dialog& dialog, int box) { return dialog.GetDlgItemInt(box, nullptr, true); }

void Store(const Dialog& dialog, MapState& map) {
  StoreSectorFields(dialog, map);
  StoreWallFields(dialog, map);
}

void MoveSector(Dialog& dialog, MapState& map, std::int64_t to) {
  map.CurrentSector = WrapSelection(to, SectorCount(map.document));
  ShowEditorFields(dialog, map);
}

void MoveWall(Dialog& dialog, MapState& map, std::int64_t to) {
  map.CurrentWall = WrapSelection(to, WallCount(map.document));
  ShowEditorFields(dialog, map);
}

void NewSector(Dialog& dialog, MapState& map) {
  MapDocument& doc = map.document;
  if (doc.numsectors >= MaxSectors) {
    dialog.host().MessageBox(dialog.Window(), SectorTableFullText, TableFullTitle, MbButtons::Ok, MbIcon::Exclamation);
    return;
  }
  map.CurrentSector = SectorCount(doc);
  doc.numsectors = map.CurrentSector + 1;
  ShowEditorFields(dialog, map);
}

void NewWall(Dialog& dialog, MapState& map) {
  MapDocument& doc = map.document;
  if (doc.numwalls >= MaxWalls) {
    dialog.host().MessageBox(dialog.Window(), WallTableFullText, TableFullTitle, MbButtons::Ok, MbIcon::Exclamation);
    return;
  }
  map.CurrentWall = WallCount(doc);
  doc.numwalls = map.CurrentWall + 1;
  ShowEditorFields(dialog, map);
}

void NewMap(Dialog& dialog, MapState& map) {
  if (dialog.host().MessageBox(NoOwner, NewMapQuestion, NewMapTitle, MbButtons::YesNo) != MbAnswer::Yes) return;
  EmptyMap(map);
  ShowEditorFields(dialog, map);
}

void OpenMap(Dialog& dialog, MapState& map, LoadedFlags& loaded) {
  Host& host = dialog.host();
  if (!host.GetOpenFileName(MapFileDialog(dialog.Window(), true), map.document.MapFileName)) return;
  if (LoadMapFile(map, loaded, host) != 0) {
    host.MessageBox(MainWindowId, CannotOpenMapText, ErrorWhileLoadingTitle);
    return;
  }
  map.CurrentSector = 0;
  // Sector 0's first wall, brought into the wall table whatever it holds.
  map.CurrentWall = WrapSelection(map.document.sectors[0].wallptr, WallCount(map.document));
  ShowEditorFields(dialog, map);
}

void SaveMapAs(Dialog& dialog, MapState& map) {
  Host& host = dialog.host();
  if (!host.GetSaveFileName(MapFileDialog(dialog.Window(), false), map.document.MapFileName)) {
    host.MessageBox(MainWindowId, CannotSaveMapText, ErrorWhileSavingTitle);
    return;
  }
  Store(dialog, map);
  (void)SaveMapFile(map.document, host);
}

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
      Store(dialog, map);
      MoveSector(dialog, map, BoxNumber(dialog, WsCurrentSectorBox));
      return true;
    case WsSectorNext:
      Store(dialog, map);
      MoveSector(dialog, map, std::int64_t{map.CurrentSector} + 1);
      return true;
    case WsSectorPrevious:
      Store(dialog, map);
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
      MoveWall(dialog, map, CurrentSectorRecord(map).wallptr);
      return true;
    case WsCurrentWall:
      Store(dialog, map);
      MoveWall(dialog, map, BoxNumber(dialog, WsCurrentWallBox));
      return true;
    case WsAdjacentWall:
      Store(dialog, map);
      MoveWall(dialog, map, CurrentWallRecord(map).point2);
      return true;
    case WsJoiningWall:
      Store(dialog, map);
      MoveWall(dialog, map, CurrentWallRecord(map).nextwall);
      return true;
    case WsJoiningSector:
      Store(dialog, map);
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
      RunOptimisationProcessor(doc, dialog.host(), dialog.Window());
      ShowEditorFields(dialog, map);
      return true;

    case WsSave:
      Store(dialog, map);
      (void)SaveMapFile(doc, dialog.host());
      return true;
    case WsSaveAs: SaveMapAs(dialog, map); return true;

    case WsSeenineApply: ApplySeenine(doc, dialog.host()); return true;
    case WsSeenineRemove: RemoveSeenine(doc, dialog.host()); return true;
    case WsCracksApply: ApplyCracks(doc, dialog.host()); return true;
    case WsCracksRemove: RemoveCracks(doc, dialog.host()); return true;
    default: return false;
  }
}

}  // namespace

HelpTable WallSectorEditorHelp() { return HelpPairs; }

void ShowEditorFields(Dialog& dialog, MapState& map) {
  KeepInTables(map);
  const SectorRecord& sector = CurrentSectorRecord(map);
  const WallRecord& wall = CurrentWallRecord(map);
  DescribeSectorType(dialog, map);
  for (const FieldSpec& f : PlayerFields()) dialog.SetDlgItemText(f.box, FieldText(&map.document.header, f));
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

void StoreSectorFields(const Dialog& dialog, MapState& map) {
  SectorRecord& sector = CurrentSectorRecord(map);
  StoreBoxes(dialog, &sector, SectorFields(), SectorColumnBoxes);
  StoreBoxes(dialog, &sector, SectorFields(), FloorBoxes);
  StoreBoxes(dialog, &sector, SectorFields(), CeilingBoxes);
  for (const FieldSpec& f : PlayerFields()) StoreFieldText(&map.document.header, f, dialog.GetDlgItemText(f.box));
  sector.floorstat = FlagsFromBoxes(dialog, FloorFlagBoxes);
  sector.ceilingstat = FlagsFromBoxes(dialog, CeilingFlagBoxes);
}

void StoreWallFields(const Dialog& dialog, MapState& map) {
  WallRecord& wall = CurrentWallRecord(map);
  StoreBoxes(dialog, &wall, WallFields(), WallTagBoxes);
  StoreBoxes(dialog, &wall, WallFields(), OtherWallBoxes);
  wall.cstat = FlagsFromBoxes(dialog, WallFlagBoxes);
}

bool WallSectorEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, LoadedFlags& loaded) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog: ShowEditorFields(dialog, map); return true;
    case DialogMessageKind::Command:
      return message.notification == BnClicked && Command(dialog, message.id, map, loaded);
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, WallSectorEditorHelp());
  }
  return false;
}

std::intptr_t RunWallSectorEditor(MapState& map, LoadedFlags& loaded, Host& host, WindowId owner) {
  return host.RunModal(
      WallSectorEditorTemplate(),
      [&map, &loaded](Dialog& dialog, const DialogMessage& message) {
        return WallSectorEditorProc(dialog, message, map, loaded);
      },
      owner);
}

}  // namespace tamsorix
