/*
 * Changes many map records in one pass: swaps one picture number for another, or hides and shows
 * two kinds of sprites. Each operation edits the map in place, looks only at the records below the
 * map's counts, and returns how many changes it made. The sprite operations also return the
 * message text and title for the caller to show. Hiding is just the SpriteInvisible bit in cstat,
 * so no list is kept of what an operation hid.
 */
#include "map/BulkOperations.h"

#include <array>
#include <cstddef>

#include "map/MapIndex.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

bool IsCrack(const SpriteRecord& s) { return s.picnum >= FirstCrackPicture && s.picnum <= LastCrackPicture; }
bool IsHidden(const SpriteRecord& s) { return (s.cstat & SpriteInvisible) != 0; }
// Larger SEENINE sprites are not matched, so both seenine operations leave them as they are.
bool IsSmallSeenine(const SpriteRecord& s) {
  return s.picnum == SeeninePicture && s.xrepeat <= HiddenSeenineMaxXrepeat;
}

// The bit arithmetic is done in int, hence the cast back to the field's 16 bits; the other cstat
// bits are kept.
void Hide(SpriteRecord& s) { s.cstat = static_cast<std::uint16_t>(s.cstat | SpriteInvisible); }
void Show(SpriteRecord& s) { s.cstat = static_cast<std::uint16_t>(s.cstat & ~SpriteInvisible); }

// Calls f(sprite) for every sprite below the count.
template <class F>
void ForEachSprite(MapDocument& map, F&& f) {
  const int count = SpriteCount(map);
  for (int i = 0; i < count; ++i) f(map.sprites[static_cast<std::size_t>(i)]);
}

// Among the first `count` records of `table`, stores `to` in each picture
// field that equals `from` (read as the field's own type: signed for sectors
// and walls, unsigned for sprites); the number of fields changed.
template <class Record, std::size_t Size, class Picture>
int ReplacePicture(std::array<Record, Size>& table, int count, Picture Record::*picture, std::int32_t from,
                   std::int16_t to) {
  int replaced = 0;
  for (int i = 0; i < count; ++i) {
    Record& record = table[static_cast<std::size_t>(i)];
    // Both sides are compared as int, with no wrapping: `from` 65535 can match a sprite's unsigned
    // field but never a wall's signed one, where the same bits read as -1.
    if (record.*picture != from) continue;
    record.*picture = static_cast<Picture>(to);
    ++replaced;
  }
  return replaced;
}

}  // namespace

ReplacementCounts ReplaceImageNumbers(MapDocument& map, const ImageReplacement& r) {
  ReplacementCounts counts;
  // Only the low 16 bits are stored: 65537 becomes 1. 40000 becomes -25536 here, which a signed
  // field keeps and an unsigned sprite field turns back into 40000.
  const auto to = static_cast<std::int16_t>(static_cast<std::uint16_t>(r.to & 0xFFFF));
  const int sectors = SectorCount(map), walls = WallCount(map), sprites = SpriteCount(map);
  if (r.ceilings) counts.ceilings = ReplacePicture(map.sectors, sectors, &SectorRecord::ceilingpicnum, r.from, to);
  if (r.floors) counts.floors = ReplacePicture(map.sectors, sectors, &SectorRecord::floorpicnum, r.from, to);
  // One option covers both wall pictures, but they are counted apart, so a wall that matches in
  // both adds one to each count.
  if (r.walls) {
    counts.walls = ReplacePicture(map.walls, walls, &WallRecord::picnum, r.from, to);
    counts.overwalls = ReplacePicture(map.walls, walls, &WallRecord::overpicnum, r.from, to);
  }
  if (r.sprites) counts.sprites = ReplacePicture(map.sprites, sprites, &SpriteRecord::picnum, r.from, to);
  return counts;
}

std::string ReplacementMessage(const ReplacementCounts& c, std::int32_t from, std::int32_t to) {
  return Format("Converted %i ceilings, %i floors, %i walls, %i overwals,\nand %i sprites from image %i to image %i.",
                c.ceilings, c.floors, c.walls, c.overwalls, c.sprites, from, to);
}

SpriteChange ApplySeenine(MapDocument& map) {
  int changed = 0;
  ForEachSprite(map, [&](SpriteRecord& s) {
    // Sprites already hidden are passed over, so the count holds only real changes and a second
    // run in a row reports 0.
    if (IsSmallSeenine(s) && !IsHidden(s)) {
      Hide(s);
      ++changed;
    }
  });
  return {changed, {SeenineHiddenText, FinishedTitle}};
}

SpriteChange RemoveSeenine(MapDocument& map) {
  int changed = 0;
  ForEachSprite(map, [&](SpriteRecord& s) {
    // Shows every small one that is hidden, including those that were hidden before ApplySeenine
    // ran.
    if (IsSmallSeenine(s) && IsHidden(s)) {
      Show(s);
      ++changed;
    }
  });
  return {changed, {SeenineShownText, FinishedTitle}};
}

SpriteChange ApplyCracks(MapDocument& map, CrackHiding which) {
  int changed = 0;
  ForEachSprite(map, [&](SpriteRecord& s) {
    // Leaving already hidden cracks alone also protects their palette from the change below.
    if (!IsCrack(s) || IsHidden(s)) return;
    // Palettes 0 and 1 count as not paletted here; 2 and above are hidden.
    if (which == CrackHiding::PalettedOnly && s.pal < 2) return;
    Hide(s);
    // Applies to both modes. A crack with palette 2 is hidden as 1, while one with palette 5 keeps
    // 5.
    if (s.pal == 2) s.pal = 1;
    ++changed;
  });
  return {changed, {which == CrackHiding::All ? CracksHiddenText : PalettedCracksHiddenText, FinishedTitle}};
}

SpriteChange RemoveCracks(MapDocument& map, CrackShowing how) {
  int changed = 0;
  ForEachSprite(map, [&](SpriteRecord& s) {
    if (!IsCrack(s) || !IsHidden(s)) return;
    Show(s);
    // The counterpart of the 2 to 1 change in ApplyCracks. A palette 1 that was there before
    // hiding is not told apart and becomes 2 as well; with the other choice palettes stay as they
    // are.
    if (how == CrackShowing::Palette2 && s.pal == 1) s.pal = 2;
    ++changed;
  });
  return {changed, {how == CrackShowing::Palette2 ? CracksShownPalette2Text : CracksShownText, FinishedTitle}};
}

}  // namespace tamsorix
