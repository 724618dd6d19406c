#include "editors/MapFields.h"

#include <cstring>

#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// The editors read a 32-bit box through one text buffer of 260 characters.
constexpr std::size_t LongBufferSize = 260;

#define TAMSORIX_FIELD(Record, name, kind, box) \
  FieldSpec { #name, FieldKind::kind, offsetof(Record, name), box }

constexpr FieldSpec SectorTable[] = {
    TAMSORIX_FIELD(SectorRecord, wallptr, Signed16, 102),
    TAMSORIX_FIELD(SectorRecord, wallnum, Signed16, 115),
    TAMSORIX_FIELD(SectorRecord, ceilingz, Long32, 144),
    TAMSORIX_FIELD(SectorRecord, floorz, Long32, 116),
    TAMSORIX_FIELD(SectorRecord, ceilingstat, Flags16, 0),
    TAMSORIX_FIELD(SectorRecord, floorstat, Flags16, 0),
    TAMSORIX_FIELD(SectorRecord, ceilingpicnum, Signed16, 132),
    TAMSORIX_FIELD(SectorRecord, ceilingheinum, Signed16, 135),
    TAMSORIX_FIELD(SectorRecord, ceilingshade, Signed8, 137),
    TAMSORIX_FIELD(SectorRecord, ceilingpal, Signed8, 131),
    TAMSORIX_FIELD(SectorRecord, ceilingxpanning, Signed8, 142),
    TAMSORIX_FIELD(SectorRecord, ceilingypanning, Signed8, 143),
    TAMSORIX_FIELD(SectorRecord, floorpicnum, Signed16, 118),
    TAMSORIX_FIELD(SectorRecord, floorheinum, Signed16, 134),
    TAMSORIX_FIELD(SectorRecord, floorshade, Signed8, 121),
    TAMSORIX_FIELD(SectorRecord, floorpal, Signed8, 124),
    TAMSORIX_FIELD(SectorRecord, floorxpanning, Signed8, 117),
    TAMSORIX_FIELD(SectorRecord, floorypanning, Signed8, 119),
    TAMSORIX_FIELD(SectorRecord, visibility, Signed8, 140),
    TAMSORIX_FIELD(SectorRecord, lotag, Signed16, 133),
    TAMSORIX_FIELD(SectorRecord, hitag, Signed16, 138),
    TAMSORIX_FIELD(SectorRecord, extra, Signed16, 139),
};

constexpr FieldSpec WallTable[] = {
    TAMSORIX_FIELD(WallRecord, x, Long32, 114),
    TAMSORIX_FIELD(WallRecord, y, Long32, 167),
    TAMSORIX_FIELD(WallRecord, point2, Signed16, 168),
    TAMSORIX_FIELD(WallRecord, nextwall, Signed16, 169),
    TAMSORIX_FIELD(WallRecord, nextsector, Signed16, 170),
    TAMSORIX_FIELD(WallRecord, cstat, Flags16, 0),
    TAMSORIX_FIELD(WallRecord, picnum, Signed16, 171),
    TAMSORIX_FIELD(WallRecord, overpicnum, Signed16, 172),
    TAMSORIX_FIELD(WallRecord, shade, Signed8, 173),
    TAMSORIX_FIELD(WallRecord, pal, Signed8, 175),
    TAMSORIX_FIELD(WallRecord, xrepeat, Signed8, 174),
    TAMSORIX_FIELD(WallRecord, yrepeat, Signed8, 176),
    TAMSORIX_FIELD(WallRecord, xpanning, Signed8, 177),
    TAMSORIX_FIELD(WallRecord, ypanning, Signed8, 178),
    TAMSORIX_FIELD(WallRecord, lotag, Signed16, 179),
    TAMSORIX_FIELD(WallRecord, hitag, Signed16, 180),
    TAMSORIX_FIELD(WallRecord, extra, Signed16, 181),
};

constexpr FieldSpec SpriteTable[] = {
    TAMSORIX_FIELD(SpriteRecord, x, Long32, 111),          TAMSORIX_FIELD(SpriteRecord, y, Long32, 112),
    TAMSORIX_FIELD(SpriteRecord, z, Long32, 113),          TAMSORIX_FIELD(SpriteRecord, cstat, Flags16, 0),
    TAMSORIX_FIELD(SpriteRecord, picnum, Unsigned16, 114), TAMSORIX_FIELD(SpriteRecord, shade, Signed8, 115),
    TAMSORIX_FIELD(SpriteRecord, pal, Signed8, 116),       TAMSORIX_FIELD(SpriteRecord, clipdist, Signed8, 117),
    TAMSORIX_FIELD(SpriteRecord, xrepeat, Unsigned8, 118), TAMSORIX_FIELD(SpriteRecord, yrepeat, Unsigned8, 119),
    TAMSORIX_FIELD(SpriteRecord, xoffset, Signed8, 120),   TAMSORIX_FIELD(SpriteRecord, yoffset, Signed8, 121),
    TAMSORIX_FIELD(SpriteRecord, sectnum, Signed16, 122),  TAMSORIX_FIELD(SpriteRecord, statnum, Signed16, 123),
    TAMSORIX_FIELD(SpriteRecord, ang, Signed16, 124),      TAMSORIX_FIELD(SpriteRecord, owner, Signed16, 165),
    TAMSORIX_FIELD(SpriteRecord, xvel, Signed16, 125),     TAMSORIX_FIELD(SpriteRecord, yvel, Signed16, 126),
    TAMSORIX_FIELD(SpriteRecord, zvel, Signed16, 127),     TAMSORIX_FIELD(SpriteRecord, lotag, Signed16, 128),
    TAMSORIX_FIELD(SpriteRecord, hitag, Signed16, 129),    TAMSORIX_FIELD(SpriteRecord, extra, Signed16, 130),
};

constexpr FieldSpec PlayerTable[] = {
    TAMSORIX_FIELD(MapHeader, posx, Long32, 189),        TAMSORIX_FIELD(MapHeader, posy, Long32, 156),
    TAMSORIX_FIELD(MapHeader, posz, Long32, 184),        TAMSORIX_FIELD(MapHeader, ang, Whole32, 198),
    TAMSORIX_FIELD(MapHeader, cursectnum, Whole32, 188),
};

#undef TAMSORIX_FIELD

template <class T>
T Load(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
  return v;
}

template <class T>
void Put(void* record, std::size_t offset, T v) {
  std::memcpy(static_cast<unsigned char*>(record) + offset, &v, sizeof v);
}

}  // namespace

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
  return {};
}

const FieldSpec* FindField(std::span<const FieldSpec> fields, std::string_view name) {
  for (const FieldSpec& f : fields)
    if (name == f.name) return &f;
  return nullptr;
}

const FieldSpec* FieldForBox(std::span<const FieldSpec> fields, int box) {
  for (const FieldSpec& f : fields)
    if (f.box == box && box != 0) return &f;
  return nullptr;
}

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

void StoreFieldText(void* record, const FieldSpec& field, std::string_view text) {
  if (field.kind == FieldKind::Long32) {
    Put<std::int32_t>(record, field.offset, ReadLong32(text.substr(0, LongBufferSize - 1)));
    return;
  }
  // What GetDlgItemInt with sign yields: a 32-bit whole number, or 0.
  const auto value = static_cast<std::uint32_t>(ParseDlgInt(text, true).value_or(0));
  switch (field.kind) {
    case FieldKind::Signed8:
    case FieldKind::Unsigned8: Put<std::uint8_t>(record, field.offset, static_cast<std::uint8_t>(value)); break;
    case FieldKind::Signed16:
    case FieldKind::Unsigned16:
    case FieldKind::Flags16: Put<std::uint16_t>(record, field.offset, static_cast<std::uint16_t>(value)); break;
    case FieldKind::Whole32: Put<std::uint32_t>(record, field.offset, value); break;
    case FieldKind::Long32: break;
  }
}

bool IsFieldNumber(const FieldSpec& field, std::string_view text) {
  if (field.kind != FieldKind::Long32) return ParseDlgInt(text, true).has_value();
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace tamsorix
