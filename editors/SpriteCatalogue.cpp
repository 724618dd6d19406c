/*
 * Finds the title and notes that the sprite editor shows for a sprite. ShowSpriteInformation asks
 * SpriteInformation, which walks the catalogue for the sprite's picture number. An entry with
 * parts goes on to ChoosePart, which tests rows on the sprite's pal or lotag and, for some rows,
 * on its sector. The map is only read, and a lookup that finds nothing falls back to
 * NoInformation.
 */
#include "editors/SpriteCatalogue.h"

#include <cstddef>
#include <optional>

#include "editors/TextFill.h"
#include "map/MapIndex.h"
#include "platform/Dialog.h"
#include "resources/SpriteEditorTemplate.h"

namespace tamsorix {
namespace {

bool KeyHolds(const PartRow& row, const SpriteRecord& sprite) {
  switch (row.key) {
    case PartKey::Pal: return sprite.pal == row.value;
    case PartKey::Lotag: return sprite.lotag == row.value;
    case PartKey::Any: return true;
  }
  return false;
}

// Otherwise passes just as None does; they differ in ChoosePart, where Otherwise demands a valid
// sector and None does not.
bool SectorTestHolds(const PartRow& row, const SectorRecord& sector) {
  switch (row.sectorTest) {
    case SectorTest::None:
    case SectorTest::Otherwise: return true;
    case SectorTest::Lotag: return sector.lotag == row.sectorLotag;
    case SectorTest::LotagAndHitag: return sector.lotag == row.sectorLotag && sector.hitag == row.sectorHitag;
  }
  return false;
}

// With a sloped floor, a flat ceiling and the sprite's z at neither plane, the first four tests
// fail and Otherwise is left.
bool SurfaceTestHolds(SurfaceTest test, const SpriteRecord& sprite, const SectorRecord& sector) {
  const bool ceilingSloped = (sector.ceilingstat & PlaneSloped) != 0;
  const bool floorSloped = (sector.floorstat & PlaneSloped) != 0;
  switch (test) {
    case SurfaceTest::BothSloped: return ceilingSloped && floorSloped;
    case SurfaceTest::AtFlatCeiling: return sprite.z == sector.ceilingz && !ceilingSloped;
    case SurfaceTest::AtFlatFloor: return sprite.z == sector.floorz && !floorSloped;
    case SurfaceTest::NeitherSloped: return !ceilingSloped && !floorSloped;
    case SurfaceTest::Otherwise: return true;
  }
  return false;
}

std::string PanelSurfaceText(const SpriteRecord& sprite, const SectorRecord& sector) {
  for (const SurfaceRow& row : PanelSurfaceTexts())
    if (SurfaceTestHolds(row.test, sprite, sector)) return row.text;
  return NoInformation;
}

// The part of an entry's title for a sprite; `sector` is null when the
// sprite's sectnum names no sector of the map.
std::string ChoosePart(std::span<const PartRow> parts, const SpriteRecord& sprite, const SectorRecord* sector) {
  for (const PartRow& row : parts) {
    if (!KeyHolds(row, sprite)) continue;
    const bool needsSector = row.sectorTest != SectorTest::None || row.fill == PartFill::PanelSurface;
    // A row whose key holds but whose sector is absent ends the search, so later rows, even a
    // catch-all, are not tried.
    if (needsSector && !sector) return NoInformation;
    if (sector && !SectorTestHolds(row, *sector)) continue;
    switch (row.fill) {
      case PartFill::Text: return row.text;
      case PartFill::DoorClose:
        // Whole-number division: hitag 100 shows as 3 seconds.
        return FillText(row.text, {std::to_string(sprite.hitag / 32), std::to_string(sprite.hitag)});
      // The dereference relies on needsSector above, which has already returned for a null sector.
      case PartFill::PanelSurface: return PanelSurfaceText(sprite, *sector);
    }
  }
  return NoInformation;
}

}  // namespace

std::string DoorCloseText(std::int16_t hitag) {
  return FillText(DoorCloseFormat, {std::to_string(hitag / 32), std::to_string(hitag)});
}

SpriteInfo SpriteInformation(const MapDocument& map, std::int32_t sprite, bool TcInfoEnabled) {
  SpriteInfo info;
  if (sprite < 0 || sprite >= MaxSprites) return info;
  const SpriteRecord& record = map.sprites[static_cast<std::size_t>(sprite)];
  const SectorRecord* sector =
      IsValidSector(map, record.sectnum) ? &map.sectors[static_cast<std::size_t>(record.sectnum)] : nullptr;
  for (const CatalogueEntry& entry : SpriteCatalogue()) {
    if (entry.picnum != record.picnum) continue;
    // Skips instead of stopping, so that a later game entry for the same picture can still match.
    if (entry.varkhalTc && !TcInfoEnabled) continue;
    info.SpriteInfoTitle =
        entry.parts.empty() ? entry.title : FillText(entry.title, {ChoosePart(entry.parts, record, sector)});
    // Assigning a null pointer to a std::string is undefined, so an entry without notes leaves the
    // string empty.
    if (entry.notes) info.SpriteInfoNotes = entry.notes;
    break;
  }
  return info;
}

void ShowSpriteInformation(Dialog& dialog, const MapState& map, bool TcInfoEnabled) {
  const SpriteInfo info = SpriteInformation(map.document, map.CurrentSprite, TcInfoEnabled);
  dialog.SetDlgItemText(SpInfoTitle, info.SpriteInfoTitle);
  // Set even when empty, which clears the notes of the sprite shown before.
  dialog.SetDlgItemText(SpInfoNotes, info.SpriteInfoNotes);
}

}  // namespace tamsorix
