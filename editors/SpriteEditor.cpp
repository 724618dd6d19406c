/*
 * Edits one sprite record of the map in place through a modal dialog. RunSpriteEditor opens the
 * tiles and a history step, then passes dialog messages to SpriteEditorProc, which fills the
 * controls at the start and hands button clicks to Command. The map's CurrentSprite is the shared
 * state: both showing and storing find their record through it. So typed text has to be stored
 * before CurrentSprite moves, or it would land in the next sprite. Text not yet stored exists in
 * the boxes alone.
 */
#include "editors/SpriteEditor.h"

#include "art/TileChooser.h"
#include "art/TilePictures.h"
#include "editors/FlagBoxes.h"
#include "editors/MapFields.h"
#include "editors/SpriteCatalogue.h"
#include "map/MapFlags.h"
#include "map/MapHistory.h"
#include "map/MapIndex.h"
#include "platform/DialogHelp.h"
#include "resources/SpriteEditorTemplate.h"

namespace tamsorix {
namespace {

// Read both ways: ShowFlagBoxes ticks the boxes from cstat and FlagsFromBoxes builds cstat back,
// so one new pair here covers showing and storing. The orientation bits stay out because a single
// three-state box holds them.
constexpr FlagBox SpriteFlagBoxes[] = {
    {SpriteBlocking, SpBlocking},   {SpriteTranslucent, SpTranslucent},
    {SpriteXFlip, SpXFlipped},      {SpriteYFlip, SpYFlipped},
    {SpriteOneSided, SpOneSided},   {SpriteRealCentred, SpRealCentred},
    {SpriteHitscan, SpHitscan},     {SpriteTranslucentReversing, SpReversing},
    {SpriteInvisible, SpInvisible},
};

constexpr HelpPair HelpPairs[] = {
    {SpX, 100},
    {SpY, 101},
    {SpZ, 102},
    {SpBlocking, 103},
    {SpTranslucent, 104},
    {SpReversing, 105},
    {SpHitscan, 106},
    {SpXFlipped, 107},
    {SpYFlipped, 108},
    {SpOrientation, 109},
    {SpOneSided, 110},
    {SpRealCentred, 111},
    {SpInvisible, 112},
    {SpImage, 113},
    {SpShade, 114},
    {SpPalette, 115},
    {SpClipping, 116},
    {SpXRepeat, 117},
    {SpYRepeat, 118},
    {SpXOffset, 119},
    {SpYOffset, 120},
    {SpSectorBox, 121},
    {SpAutoUpdate, 122},
    {SpUpdate, 123},
    {SpLast, 124},
    {SpNext, 125},
    {SpLastTen, 126},
    {SpNextTen, 127},
    {SpCurrentSprite, 128},
    {SpCurrentSpriteBox, 129},
    {SpTcInfo, 130},
    {SpInfoTitle, 131},
    {SpInfoNotes, 132},
    {SpStatus, 133},
    {SpAngle, 134},
    {SpXVelocity, 135},
    {SpYVelocity, 136},
    {SpZVelocity, 137},
    {SpOwner, 138},
    {SpExtra, 139},
    {SpLotag, 140},
    {SpHitag, 141},
    {SpSector, 142},
    {SpTilePicture, 143},
    {SpTileText, 144},
    {0, 0},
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

// The inverse of OrientationState. A record with both bits set shows an empty box, so storing it
// untouched clears the two bits.
std::uint16_t OrientationBits(int state) {
  if (state == ButtonChecked) return SpriteWallAligned;
  if (state == ButtonIndeterminate) return SpriteFloorAligned;
  return 0;
}

// May change CurrentSprite as well as read it. The reference points into the document, so writing
// through it edits the map.
SpriteRecord& CurrentSpriteRecord(MapState& map) {
  // The test is against the table size, not the number of sprites: an index past the last sprite
  // in use but below MaxSprites is kept.
  if (map.CurrentSprite < 0 || map.CurrentSprite >= MaxSprites)
    map.CurrentSprite = WrapSelection(map.CurrentSprite, SpriteCount(map.document));
  return map.document.sprites[static_cast<std::size_t>(map.CurrentSprite)];
}

void Refresh(Dialog& dialog, MapState& map, const EditorFlags& flags, const SpriteTiles& tiles) {
  ShowSpriteFields(dialog, map, flags);
  ShowSpriteInformation(dialog, map, flags.TcInfoEnabled);
  // The cast makes the number non-negative: a picnum of -1 is looked up as tile 65535.
  ShowSpriteTile(dialog, static_cast<std::uint16_t>(CurrentSpriteRecord(map).picnum), tiles);
}

// Storing comes first because StoreSpriteFields writes to whichever sprite CurrentSprite names at
// that moment.
void Step(Dialog& dialog, MapState& map, const EditorFlags& flags, const SpriteTiles& tiles, int by) {
  StoreSpriteFields(dialog, map);
  // Widened to 64 bits so that the sum cannot overflow before it is wrapped. From sprite 3, a step
  // of -10 hands -7 to WrapSelection.
  map.CurrentSprite = WrapSelection(std::int64_t{map.CurrentSprite} + by, SpriteCount(map.document));
  Refresh(dialog, map, flags, tiles);
}

// The text names what the next click does, so it is the opposite of the present state.
void ShowAutoUpdate(Dialog& dialog, const EditorFlags& flags) {
  dialog.SetDlgItemText(SpAutoUpdate, flags.AutoUpdateEnabled ? DisableAutoUpdateText : EnableAutoUpdateText);
}

// Returns false for an id it has no case for, and SpriteEditorProc passes that on as "not
// handled".
bool Command(Dialog& dialog, int id, MapState& map, EditorFlags& flags, const SpriteTiles& tiles) {
  switch (id) {
    case IdOk:
      StoreSpriteFields(dialog, map);
      dialog.EndDialog(IdOk);
      return true;
    // Undoes nothing: what earlier steps between sprites stored stays in the map.
    case IdCancel: dialog.EndDialog(IdCancel); return true;
    case SpNext: Step(dialog, map, flags, tiles, 1); return true;
    case SpLast: Step(dialog, map, flags, tiles, -1); return true;
    case SpNextTen: Step(dialog, map, flags, tiles, 10); return true;
    case SpLastTen: Step(dialog, map, flags, tiles, -10); return true;
    case SpCurrentSprite:
      // Moves without storing: what was typed is dropped.
      map.CurrentSprite =
          WrapSelection(dialog.GetDlgItemInt(SpCurrentSpriteBox, nullptr, true), SpriteCount(map.document));
      // Also rewrites the number box, which then shows the wrapped number instead of the typed
      // one.
      Refresh(dialog, map, flags, tiles);
      return true;
    case SpSector:
      // The sprite's sector becomes the selected sector; the dialog stays on the sprite.
      StoreSpriteFields(dialog, map);
      // Read after the store, so a sector number just typed is the one that counts.
      map.CurrentSector = WrapSelection(CurrentSpriteRecord(map).sectnum, SectorCount(map.document));
      return true;
    case SpTcInfo:
      flags.TcInfoEnabled = !flags.TcInfoEnabled;
      dialog.SetDlgItemText(SpTcInfo, flags.TcInfoEnabled ? DisableTcInfoText : EnableTcInfoText);
      // Refills the information and leaves the field boxes alone, so text not yet stored survives
      // the switch.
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
  // Fetched before the number box is filled, because the fetch may correct CurrentSprite.
  const SpriteRecord& sprite = CurrentSpriteRecord(map);
  dialog.SetDlgItemInt(SpCurrentSpriteBox, map.CurrentSprite, true);
  for (const FieldSpec& f : SpriteFields())
    if (f.box != NoBox) dialog.SetDlgItemText(f.box, FieldText(&sprite, f));
  ShowFlagBoxes(dialog, sprite.cstat, SpriteFlagBoxes);
  dialog.CheckDlgButton(SpOrientation, OrientationState(sprite.cstat));
}

void StoreSpriteFields(const Dialog& dialog, MapState& map) {
  SpriteRecord& sprite = CurrentSpriteRecord(map);
  // Fields without a box are skipped, so their values in the record stay as they were.
  for (const FieldSpec& f : SpriteFields())
    if (f.box != NoBox) StoreFieldText(&sprite, f, dialog.GetDlgItemText(f.box));
  sprite.cstat = static_cast<std::uint16_t>(FlagsFromBoxes(dialog, SpriteFlagBoxes) |
                                            OrientationBits(dialog.IsDlgButtonChecked(SpOrientation)));
}

// Takes the number as an argument instead of reading the record, so that a tile just chosen can be
// shown before it is stored.
void ShowSpriteTile(Dialog& dialog, int number, const SpriteTiles& tiles) {
  // With no tile file there is nothing to draw: the old picture is emptied and the palette is not
  // looked at.
  if (!tiles.tiles.AnyTileFile()) {
    dialog.SetDlgItemPicture(SpTilePicture, 0, 0, {});
    dialog.SetDlgItemText(SpTileText, "No tiles found");
    return;
  }
  const ShownColours colours = ColoursToShow(tiles.context);
  std::string problem;
  RgbaImage image =
      TilePicture(tiles.tiles, number, colours.colours, dialog.GetDlgItemPixelSize(SpTilePicture), &problem);
  dialog.SetDlgItemPicture(SpTilePicture, image.width, image.height, std::move(image.pixels));
  // The reason in `problem` is not shown, just the fact that there is one. An unreadable tile 42
  // without a palette gives "Tile 42 cannot be read" and "no palette found" below it.
  std::string text = problem.empty() ? TileSizeText(number, tiles.tiles.Tile(number))
                                     : "Tile " + std::to_string(number) + " cannot be read";
  if (!colours.paletteFound) text += "\nno palette found";
  dialog.SetDlgItemText(SpTileText, text);
}

bool SpriteEditorProc(Dialog& dialog, const DialogMessage& message, MapState& map, EditorFlags& flags,
                      const SpriteTiles& tiles) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog:
      Refresh(dialog, map, flags, tiles);
      // Refresh does not touch this button, so its first text is set here.
      ShowAutoUpdate(dialog, flags);
      return true;
    case DialogMessageKind::Command:
      // Tested before the click check below, since a request for the chooser comes from the Image
      // box and is not a button click.
      if (message.id == SpImage && AsksForChooser(message)) {
        // The picture follows the number chosen, before it is stored.
        if (ChooseTileForBox(dialog, SpImage, tiles.context))
          ShowSpriteTile(dialog, static_cast<int>(dialog.GetDlgItemInt(SpImage, nullptr, true)), tiles);
        return true;
      }
      // Other notifications, such as those an edit box sends while text is typed, stop here and do
      // not reach Command.
      return message.notification == BnClicked && Command(dialog, message.id, map, flags, tiles);
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, SpriteEditorHelp());
  }
  return false;
}

std::intptr_t RunSpriteEditor(MapState& map, EditorFlags& flags, const TileContext& tiles, Host& host, WindowId owner) {
  // Opened once and used for the whole run. It keeps a reference to `tiles`, and the lambda below
  // refers to it, so both must outlive RunModal.
  const SpriteTiles shown{tiles, TileSet::Open(tiles.source)};
  // What the opening stores is one step of the map's history.
  BeginMapStep(map, SpriteEditorStep);
  const std::intptr_t result = host.RunModal(
      SpriteEditorTemplate(),
      [&map, &flags, &shown](Dialog& dialog, const DialogMessage& message) {
        return SpriteEditorProc(dialog, message, map, flags, shown);
      },
      owner);
  // Closed after Cancel too, because steps between sprites may already have stored something.
  EndMapStep(map);
  return result;
}

}  // namespace tamsorix
