#include "editors/SpriteEditor.h"

#include "editors/FlagBoxes.h"
#include "editors/MapFields.h"
#include "editors/SpriteCatalogue.h"
#include "map/MapFlags.h"
#include "map/MapIndex.h"
#include "platform/DialogHelp.h"
#include "resources/SpriteEditorTemplate.h"

namespace tamsorix {
namespace {

constexpr FlagBox SpriteFlagBoxes[] = {
    {SpriteBlocking, SpBlocking},   {SpriteTranslucent, SpTranslucent},
    {SpriteXFlip, SpXFlipped},      {SpriteYFlip, SpYFlipped},
    {SpriteOneSided, SpOneSided},   {SpriteRealCentred, SpRealCentred},
    {SpriteHitscan, SpHitscan},     {SpriteTranslucentReversing, SpReversing},
    {SpriteInvisible, SpInvisible},
};

constexpr HelpPair HelpPairs[] = {
    {111, 100}, {112, 101}, {113, 102}, {101, 103}, {102, 104}, {109, 105}, {108, 106}, {103, 107}, {104, 108},
    {105, 109}, {106, 110}, {107, 111}, {110, 112}, {114, 113}, {115, 114}, {116, 115}, {117, 116}, {118, 117},
    {119, 118}, {120, 119}, {121, 120}, {122, 121}, {167, 122}, {166, 123}, {158, 124}, {159, 125}, {140, 126},
    {160, 127}, {147, 128}, {146, 129}, {164, 130}, {168, 131}, {161, 132}, {123, 133}, {124, 134}, {125, 135},
    {126, 136}, {127, 137}, {165, 138}, {130, 139}, {128, 140}, {129, 141}, {157, 142}, {0, 0},
};

// The orientation box: ticked for a wall sprite, indeterminate for a floor
// sprite, empty for a face sprite (and for the unused pair of both bits).
int OrientationState(std::uint16_t cstat) {
  switch (cstat & SpriteOrientationMask) {
    case SpriteWallAligned: return ButtonChecked;
    case SpriteFloorAligned: return ButtonIndeterminate;
    default: return ButtonUnchecked;
  }
}

std::uint16_t OrientationBits(int state) {
  if (state == ButtonChecked) return SpriteWallAligned;
  if (state == ButtonIndeterminate) return SpriteFloorAligned;
  return 0;
}

SpriteRecord& CurrentSpriteRecord(MapState& map) {
  if (map.CurrentSprite < 0 || map.CurrentSprite >= MaxSprites)
    map.CurrentSprite = WrapSelection(map.CurrentSprite, SpriteCount(map.document));
  return map.document.sprites[static_cast<std::size_t>(map.CurrentSprite)];
}

void Refresh(Dialog& dialog, MapState& map, const EditorFlags& flags) {
  ShowSpriteFields(dialog, map, flags);
  ShowSpriteInformation(dialog, map, flags.TcInfoEnabled);
}

void Step(Dialog& dialog, MapState& map, const EditorFlags& flags, int by) {
  StoreSpriteFields(dialog, map);
  map.CurrentSprite = WrapSelection(std::int64_t{map.CurrentSprite} + by, SpriteCount(map.document));
  Refresh(dialog, map, flags);
}

void ShowAutoUpdate(Dialog& dialog, const EditorFlags& flags) {
  dialog.SetDlgItemText(SpAutoUpdate, flags.AutoUpdateEnabled ? DisableAutoUpdateText : EnableAutoUpdateText);
}

bool Command(Dialog& dialog, int id, MapState& map, EditorFlags& flags) {
  switch (id) {
    case IdOk:
      StoreSpriteFields(dialog, map);
      dialog.EndDialog(IdOk);
      return true;
    case IdCancel: dialog.EndDialog(IdCancel); return true;
    case SpNext: Step(dialog, map, flags, 1); return true;
    case SpLast: Step(dialog, map, flags, -1); return true;
    case SpNextTen: Step(dialog, map, flags, 10); return true;
    case SpLastTen: Step(dialog, map, flags, -10); return true;
    case SpCurrentSprite:
      // Moves without storing: what was typed is dropped.
      map.CurrentSprite =
          WrapSelection(dialog.GetDlgItemInt(SpCurrentSpriteBox, nullptr, true), SpriteCount(map.document));
      Refresh(dialog, map, flags);
      return true;
    case SpSector:
      // The sprite's sector becomes the selected sector; the dialog stays on the sprite.
      StoreSpriteFields(dialog, map);
      map.CurrentSector = WrapSelection(CurrentSpriteRecord(map).sectnum, SectorCount(map.document));
      return true;
    case SpTcInfo:
      flags.TcInfoEnabled = !flags.TcInfoEnabled;
      dialog.SetDlgItemText(SpTcInfo, flags.TcInfoEnabled ? DisableTcInfoText : EnableTcInfoText);
      ShowSpriteInformation(dialog, map, flags.TcInfoEnabled);
      return true;
    case SpAutoUpdate:
      flags.AutoUpdateEnabled = !flags.AutoUpdateEnabled;
      ShowAutoUpdate(dialog, flags);
      return true;
    case SpUpdate:
      // The information for the record as stored, whatever the boxes hold.
      ShowSpriteInformation(dialog, map, flags.TcInfoEnabled);
      return true;
    default: return false;
  }
}

}  // namespace

HelpTable SpriteEditorHelp() { return HelpPairs; }

void ShowSpriteFields(Dialog& dialog, MapState& map, const EditorFlags& flags) {
  dialog.SetDlgItemText(SpTcInfo, flags.TcInfoEnabled ? DisableTcInfoText : EnableTcInfoText);
  const SpriteRecord& sprite = CurrentSpriteRecord(map);
  dialog.SetDlgItemInt(SpCurrentSpriteBox, map.CurrentSprite, true);
  for (const FieldSpec& f : SpriteFields())
    if (f.box != 0) dialog.SetDlgItemText(f.box, FieldText(&sprite, f));
  ShowFlagBoxes(dialog, sprite.cstat, SpriteFlagBoxes);
  dialog.CheckDlgButton(SpOrientation, OrientationState(sprite.cstat));
}

void StoreSpriteFields(const Dialog& dialog, MapState& map) {
  SpriteRecord& sprite = CurrentSpriteRecord(map);
  for (const FieldSpec& f : SpriteFields())
    if (f.box != 0) StoreFieldText(&sprite, f, dialog.GetDlgItemText(f.box));
  sprite.cstat = static_cast<std::uint16_t>(FlagsFromBoxes(dialog, SpriteFlagBoxes) |
                                            OrientationBits(dialog.IsDlgButtonChecked(SpOrientation)));
}

bool SpriteEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, EditorFlags& flags) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog:
      Refresh(dialog, map, flags);
      ShowAutoUpdate(dialog, flags);
      return true;
    case DialogMessageKind::Command:
      return message.notification == BnClicked && Command(dialog, message.id, map, flags);
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, SpriteEditorHelp());
  }
  return false;
}

std::intptr_t RunSpriteEditor(MapState& map, EditorFlags& flags, Host& host, WindowId owner) {
  return host.RunModal(
      SpriteEditorTemplate(),
      [&map, &flags](Dialog& dialog, const DialogMessage& message) {
        return SpriteEditorProc(dialog, message, map, flags);
      },
      owner);
}

}  // namespace tamsorix
