#pragma once
// The sprite information catalogue: for a sprite of the map, a title naming
// what its picture is in the game (and, where the game gives a picture
// several meanings, the one its palette, lotag, position or sector selects)
// and notes listing the choices. A second set of entries describes the
// sprites of the total conversion Varkhal TC; they apply only while the TC
// descriptions are switched on.
//
// The entries themselves are data (SpriteCatalogueTable.cpp); this header
// holds their shape and the functions that read them.
#include <cstdint>
#include <span>
#include <string>

#include "map/MapDocument.h"

namespace tamsorix {

class Dialog;

// What picks a row of an entry's part table from the sprite.
enum class PartKey : std::uint8_t {
  Pal,    // the sprite's pal equals the row's value
  Lotag,  // the sprite's lotag equals the row's value
  Any,    // every sprite (the "any other" row)
};

// A further test on the sector the sprite stands in (its sectnum).
enum class SectorTest : std::uint8_t {
  None,           // the row does not look at the sector
  Lotag,          // sector lotag equals sectorLotag
  LotagAndHitag,  // sector lotag equals sectorLotag and hitag equals sectorHitag
  Otherwise,      // holds whatever the sector is, but the row only means something
                  // after the sector's rows above it failed
};

// How the chosen row becomes the part.
enum class PartFill : std::uint8_t {
  Text,          // the row's text as it stands
  DoorClose,     // the row's text filled by DoorCloseText
  PanelSurface,  // the panel surface texts, chosen from the sector
};

struct PartRow {
  PartKey key = PartKey::Any;
  std::int32_t value = 0;
  SectorTest sectorTest = SectorTest::None;
  std::int16_t sectorLotag = 0;
  std::int16_t sectorHitag = 0;
  const char* text = "";
  PartFill fill = PartFill::Text;
};

constexpr PartRow Pal(std::int32_t pal, const char* text) {
  return {PartKey::Pal, pal, SectorTest::None, 0, 0, text, PartFill::Text};
}
constexpr PartRow PalSurface(std::int32_t pal) {
  return {PartKey::Pal, pal, SectorTest::None, 0, 0, "", PartFill::PanelSurface};
}
constexpr PartRow OtherPal(const char* text) { return {PartKey::Any, 0, SectorTest::None, 0, 0, text, PartFill::Text}; }
constexpr PartRow Lotag(std::int32_t lotag, const char* text) {
  return {PartKey::Lotag, lotag, SectorTest::None, 0, 0, text, PartFill::Text};
}
constexpr PartRow LotagInSector(std::int32_t lotag, std::int16_t sectorLotag, const char* text) {
  return {PartKey::Lotag, lotag, SectorTest::Lotag, sectorLotag, 0, text, PartFill::Text};
}
constexpr PartRow LotagInSector(std::int32_t lotag, std::int16_t sectorLotag, std::int16_t sectorHitag,
                                const char* text) {
  return {PartKey::Lotag, lotag, SectorTest::LotagAndHitag, sectorLotag, sectorHitag, text, PartFill::Text};
}
constexpr PartRow LotagOtherwise(std::int32_t lotag, const char* text) {
  return {PartKey::Lotag, lotag, SectorTest::Otherwise, 0, 0, text, PartFill::Text};
}
constexpr PartRow DoorClose(std::int32_t lotag, const char* format) {
  return {PartKey::Lotag, lotag, SectorTest::None, 0, 0, format, PartFill::DoorClose};
}
constexpr PartRow OtherLotag(const char* text) {
  return {PartKey::Any, 0, SectorTest::None, 0, 0, text, PartFill::Text};
}

// The surface texts of a damaging panel, tested in order on its sector. A
// plane is sloped when its flag word has the bit of value 2 set; the sprite
// is at a plane when its z equals the plane's z exactly.
enum class SurfaceTest : std::uint8_t {
  BothSloped,     // ceiling and floor sloped
  AtFlatCeiling,  // z equals ceilingz, ceiling not sloped
  AtFlatFloor,    // z equals floorz, floor not sloped
  NeitherSloped,  // neither plane sloped
  Otherwise,
};

struct SurfaceRow {
  SurfaceTest test;
  const char* text;
};

struct CatalogueEntry {
  std::uint16_t picnum = 0;
  bool varkhalTc = false;          // used only while the TC descriptions are on
  const char* title = "";          // fixed, or a format with one "%s" for the part
  std::span<const PartRow> parts;  // empty for a fixed title
  const char* notes = nullptr;     // none when null
};

constexpr CatalogueEntry Game(std::uint16_t picnum, const char* title) { return {picnum, false, title, {}, nullptr}; }
constexpr CatalogueEntry Game(std::uint16_t picnum, const char* title, std::span<const PartRow> parts,
                              const char* notes) {
  return {picnum, false, title, parts, notes};
}
constexpr CatalogueEntry Tc(std::uint16_t picnum, const char* title) { return {picnum, true, title, {}, nullptr}; }
constexpr CatalogueEntry Tc(std::uint16_t picnum, const char* title, const char* notes) {
  return {picnum, true, title, {}, notes};
}
constexpr CatalogueEntry Tc(std::uint16_t picnum, const char* title, std::span<const PartRow> parts,
                            const char* notes) {
  return {picnum, true, title, parts, notes};
}

// The catalogue in its order, and the panel surface texts.
std::span<const CatalogueEntry> SpriteCatalogue();
std::span<const SurfaceRow> PanelSurfaceTexts();

inline constexpr const char NoInformation[] = "No information";

struct SpriteInfo {
  std::string SpriteInfoTitle = NoInformation;
  std::string SpriteInfoNotes;
};

extern const char DoorCloseFormat[];

// "Door auto closes in %i seconds (hitag %i)" for an auto-closing door's
// hitag: the delay in seconds (hitag / 32, truncated toward zero) and the
// hitag itself.
std::string DoorCloseText(std::int16_t hitag);

// The texts for sprite `sprite` of the map, from its stored record and the
// sector at its sectnum. A sprite index outside the table gives "No
// information" and no notes. A part that depends on the sprite's sector is
// "No information" when sectnum is not a sector of the map (negative or not
// below numsectors); the rest of the entry stays as it is.
SpriteInfo SpriteInformation(const MapDocument& map, std::int32_t sprite, bool TcInfoEnabled);

// Computes the texts for sprite `CurrentSprite` and puts the title into the
// sprite editor's SpInfoTitle and the notes into its SpInfoNotes.
void ShowSpriteInformation(Dialog& dialog, const MapState& map, bool TcInfoEnabled);

}  // namespace tamsorix
