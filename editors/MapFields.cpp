/*
 * Describes each editable field of the map's records as a row of name, kind, byte offset and box,
 * and converts between the raw bytes and the text of a box. A caller picks a table, finds a row by
 * name or box, then passes that row with a pointer to the matching record to FieldText or
 * StoreFieldText. The record pointer is untyped, so a row from one table must never be used with
 * another kind of record. The kind alone decides how many bytes are touched and how they are read.
 */
#include "editors/MapFields.h"

#include <cstring>

#include "platform/NumberText.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/WallSectorEditorTemplate.h"

namespace tamsorix {
namespace {

// The editors read a 32-bit box through one text buffer of 260 characters.
constexpr std::size_t LongBufferSize = 260;

// The member's name becomes both the lookup text and the offset. The kind is not checked against
// the member's type, so it must be chosen to match its width: Long32 on a 16-bit member would
// overwrite the two bytes after it.
#define TAMSORIX_FIELD(Record, name, kind, box) \
  FieldSpec { #name, FieldKind::kind, offsetof(Record, name), box }

// The two flag words have no box, so they are reached by name only and FieldForBox never returns
// them.
constexpr FieldSpec SectorTable[] = {
    TAMSORIX_FIELD(SectorRecord, wallptr, Signed16, WsFirstWallBox),
    TAMSORIX_FIELD(SectorRecord, wallnum, Signed16, WsNumberOfWalls),
    TAMSORIX_FIELD(SectorRecord, ceilingz, Long32, WsCeilingZ),
    TAMSORIX_FIELD(SectorRecord, floorz, Long32, WsFloorZ),
    TAMSORIX_FIELD(SectorRecord, ceilingstat, Flags16, NoBox),
    TAMSORIX_FIELD(SectorRecord, floorstat, Flags16, NoBox),
    TAMSORIX_FIELD(SectorRecord, ceilingpicnum, Signed16, WsCeilingTexture),
    TAMSORIX_FIELD(SectorRecord, ceilingheinum, Signed16, WsCeilingSlope),
    TAMSORIX_FIELD(SectorRecord, ceilingshade, Signed8, WsCeilingShade),
    TAMSORIX_FIELD(SectorRecord, ceilingpal, Signed8, WsCeilingPalette),
    TAMSORIX_FIELD(SectorRecord, ceilingxpanning, Signed8, WsCeilingXOffset),
    TAMSORIX_FIELD(SectorRecord, ceilingypanning, Signed8, WsCeilingYOffset),
    TAMSORIX_FIELD(SectorRecord, floorpicnum, Signed16, WsFloorTexture),
    TAMSORIX_FIELD(SectorRecord, floorheinum, Signed16, WsFloorSlope),
    TAMSORIX_FIELD(SectorRecord, floorshade, Signed8, WsFloorShade),
    TAMSORIX_FIELD(SectorRecord, floorpal, Signed8, WsFloorPalette),
    TAMSORIX_FIELD(SectorRecord, floorxpanning, Signed8, WsFloorXOffset),
    TAMSORIX_FIELD(SectorRecord, floorypanning, Signed8, WsFloorYOffset),
    TAMSORIX_FIELD(SectorRecord, visibility, Signed8, WsVisibility),
    TAMSORIX_FIELD(SectorRecord, lotag, Signed16, WsSectorLotag),
    TAMSORIX_FIELD(SectorRecord, hitag, Signed16, WsSectorHitag),
    TAMSORIX_FIELD(SectorRecord, extra, Signed16, WsSectorExtra),
};

// Repeats are signed here but unsigned in the sprite table: a byte of 200 shows as -56 for a wall
// and as 200 for a sprite.
constexpr FieldSpec WallTable[] = {
    TAMSORIX_FIELD(WallRecord, x, Long32, WsWallX),
    TAMSORIX_FIELD(WallRecord, y, Long32, WsWallY),
    TAMSORIX_FIELD(WallRecord, point2, Signed16, WsAdjacentWallBox),
    TAMSORIX_FIELD(WallRecord, nextwall, Signed16, WsJoiningWallBox),
    TAMSORIX_FIELD(WallRecord, nextsector, Signed16, WsJoiningSectorBox),
    TAMSORIX_FIELD(WallRecord, cstat, Flags16, NoBox),
    TAMSORIX_FIELD(WallRecord, picnum, Signed16, WsWallTexture),
    TAMSORIX_FIELD(WallRecord, overpicnum, Signed16, WsWallMaskTexture),
    TAMSORIX_FIELD(WallRecord, shade, Signed8, WsWallShade),
    TAMSORIX_FIELD(WallRecord, pal, Signed8, WsWallPalette),
    TAMSORIX_FIELD(WallRecord, xrepeat, Signed8, WsWallXRepeat),
    TAMSORIX_FIELD(WallRecord, yrepeat, Signed8, WsWallYRepeat),
    TAMSORIX_FIELD(WallRecord, xpanning, Signed8, WsWallXPanning),
    TAMSORIX_FIELD(WallRecord, ypanning, Signed8, WsWallYPanning),
    TAMSORIX_FIELD(WallRecord, lotag, Signed16, WsWallLotag),
    TAMSORIX_FIELD(WallRecord, hitag, Signed16, WsWallHitag),
    TAMSORIX_FIELD(WallRecord, extra, Signed16, WsWallExtra),
};

// picnum is unsigned here and signed for walls and sectors, so the same 16 bits show as 40000 here
// and as -25536 there.
constexpr FieldSpec SpriteTable[] = {
    TAMSORIX_FIELD(SpriteRecord, x, Long32, SpX),
    TAMSORIX_FIELD(SpriteRecord, y, Long32, SpY),
    TAMSORIX_FIELD(SpriteRecord, z, Long32, SpZ),
    TAMSORIX_FIELD(SpriteRecord, cstat, Flags16, NoBox),
    TAMSORIX_FIELD(SpriteRecord, picnum, Unsigned16, SpImage),
    TAMSORIX_FIELD(SpriteRecord, shade, Signed8, SpShade),
    TAMSORIX_FIELD(SpriteRecord, pal, Signed8, SpPalette),
    TAMSORIX_FIELD(SpriteRecord, clipdist, Signed8, SpClipping),
    TAMSORIX_FIELD(SpriteRecord, xrepeat, Unsigned8, SpXRepeat),
    TAMSORIX_FIELD(SpriteRecord, yrepeat, Unsigned8, SpYRepeat),
    TAMSORIX_FIELD(SpriteRecord, xoffset, Signed8, SpXOffset),
    TAMSORIX_FIELD(SpriteRecord, yoffset, Signed8, SpYOffset),
    TAMSORIX_FIELD(SpriteRecord, sectnum, Signed16, SpSectorBox),
    TAMSORIX_FIELD(SpriteRecord, statnum, Signed16, SpStatus),
    TAMSORIX_FIELD(SpriteRecord, ang, Signed16, SpAngle),
    TAMSORIX_FIELD(SpriteRecord, owner, Signed16, SpOwner),
    TAMSORIX_FIELD(SpriteRecord, xvel, Signed16, SpXVelocity),
    TAMSORIX_FIELD(SpriteRecord, yvel, Signed16, SpYVelocity),
    TAMSORIX_FIELD(SpriteRecord, zvel, Signed16, SpZVelocity),
    TAMSORIX_FIELD(SpriteRecord, lotag, Signed16, SpLotag),
    TAMSORIX_FIELD(SpriteRecord, hitag, Signed16, SpHitag),
    TAMSORIX_FIELD(SpriteRecord, extra, Signed16, SpExtra),
};

// ang and cursectnum take four bytes in the header, unlike the sprite's 16-bit ang, and a text
// that is no whole number stores 0 in them.
constexpr FieldSpec PlayerTable[] = {
    TAMSORIX_FIELD(MapHeader, posx, Long32, WsPlayerX),
    TAMSORIX_FIELD(MapHeader, posy, Long32, WsPlayerY),
    TAMSORIX_FIELD(MapHeader, posz, Long32, WsPlayerZ),
    TAMSORIX_FIELD(MapHeader, ang, Whole32, WsPlayerAngle),
    TAMSORIX_FIELD(MapHeader, cursectnum, Whole32, WsPlayerSector),
};

#undef TAMSORIX_FIELD

// Copying the bytes works at any offset, aligned or not, and avoids reading the record through a
// pointer of another type.
template <class T>
T Load(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
  return v;
}

// T sets how many bytes are written, so callers name it outright instead of leaving it to the
// argument's type.
template <class T>
void Put(void* record, std::size_t offset, T v) {
  std::memcpy(static_cast<unsigned char*>(record) + offset, &v, sizeof v);
}

}  // namespace

// The spans view constant tables that last for the whole run, so row pointers found in them stay
// valid.
std::span<const FieldSpec> SectorFields() { return SectorTable; }
std::span<const FieldSpec> WallFields() { return WallTable; }
std::span<const FieldSpec> SpriteFields() { return SpriteTable; }
std::span<const FieldSpec> PlayerFields() { return PlayerTable; }

std::span<const FieldSpec> FieldsOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Sector: return SectorTable;
    case RecordKind::Wall: return WallTable;
    case RecordKind::Sprite: return SpriteTable;
    case RecordKind::Player: return PlayerTable;
  }
  // Reached only by a value outside the enumerators; the empty span makes every lookup in it
  // return null.
  return {};
}

// The match is exact, including upper and lower case.
const FieldSpec* FindField(std::span<const FieldSpec> fields, std::string_view name) {
  for (const FieldSpec& f : fields)
    if (name == f.name) return &f;
  return nullptr;
}

// NoBox is ruled out because flag rows carry it: asking for box 0 would otherwise return the first
// flag word.
const FieldSpec* FieldForBox(std::span<const FieldSpec> fields, int box) {
  for (const FieldSpec& f : fields)
    if (f.box == box && box != NoBox) return &f;
  return nullptr;
}

// 64 bits hold every kind's range with its sign: the byte 0xFF gives -1 as Signed8 and 255 as
// Unsigned8.
std::int64_t FieldValue(const void* record, const FieldSpec& field) {
  switch (field.kind) {
    case FieldKind::Signed8: return Load<std::int8_t>(record, field.offset);
    case FieldKind::Unsigned8: return Load<std::uint8_t>(record, field.offset);
    case FieldKind::Signed16: return Load<std::int16_t>(record, field.offset);
    case FieldKind::Unsigned16:
    case FieldKind::Flags16: return Load<std::uint16_t>(record, field.offset);
    case FieldKind::Long32:
    case FieldKind::Whole32: return Load<std::int32_t>(record, field.offset);
  }
  return 0;
}

std::string FieldText(const void* record, const FieldSpec& field) {
  if (field.kind == FieldKind::Long32)
    return Format("%li", static_cast<long>(Load<std::int32_t>(record, field.offset)));
  return Format("%lld", static_cast<long long>(FieldValue(record, field)));
}

// The text is not validated here; a caller that wants to refuse bad input asks IsFieldNumber
// first.
void StoreFieldText(void* record, const FieldSpec& field, std::string_view text) {
  if (field.kind == FieldKind::Long32) {
    // The cut leaves room for the terminator that the 260-character buffer would need; shorter
    // texts pass whole.
    Put<std::int32_t>(record, field.offset, ReadLong32(text.substr(0, LongBufferSize - 1)));
    return;
  }
  // What GetDlgItemInt with sign yields: a 32-bit whole number, or 0.
  const auto value = static_cast<std::uint32_t>(ParseDlgInt(text, true).value_or(0));
  // Signed and unsigned kinds share a case because the stored bits are the same and only
  // FieldValue tells them apart. Narrowing drops the high bits: "300" in an 8-bit field stores 44,
  // "70000" in a 16-bit field stores 4464, and "-1" sets every bit.
  switch (field.kind) {
    case FieldKind::Signed8:
    case FieldKind::Unsigned8: Put<std::uint8_t>(record, field.offset, static_cast<std::uint8_t>(value)); break;
    case FieldKind::Signed16:
    case FieldKind::Unsigned16:
    case FieldKind::Flags16: Put<std::uint16_t>(record, field.offset, static_cast<std::uint16_t>(value)); break;
    case FieldKind::Whole32: Put<std::uint32_t>(record, field.offset, value); break;
    // Long32 has already returned above.
    case FieldKind::Long32: break;
  }
}

// Stricter than storing for Long32: "12abc" is refused here, though StoreFieldText would take the
// 12 it begins with.
bool IsFieldNumber(const FieldSpec& field, std::string_view text) {
  if (field.kind != FieldKind::Long32) return ParseDlgInt(text, true).has_value();
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Catches both an empty text and a sign with no digits after it.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace tamsorix
