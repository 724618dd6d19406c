#pragma once
// The fields of the map's records as the editors show and store them: one
// table per kind of record (in the record's own order, with the record's own
// field names), each field with its conversion and the box that shows it.
// The dialogs and `tamsorix-cli map show` / `map set` share these rules.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "map/MapDocument.h"

namespace tamsorix {

enum class FieldKind : std::uint8_t {
  Signed8,     // shown signed (-128..127) whatever the byte holds; low 8 bits stored
  Unsigned8,   // shown 0..255; low 8 bits stored
  Signed16,    // shown signed; low 16 bits stored
  Unsigned16,  // shown 0..65535; low 16 bits stored
  Long32,      // "%li"; read as a base-10 long clamped to 32 bits
  Whole32,     // shown signed; read as a whole number (0 when it is none)
  Flags16,     // a flag word: a number, all 16 bits kept
};

enum class RecordKind : std::uint8_t { Sector, Wall, Sprite, Player };

// The box of a field that a dialog shows otherwise (a flag word's boxes).
inline constexpr int NoBox = 0;

struct FieldSpec {
  const char* name;
  FieldKind kind;
  std::size_t offset;  // in the record
  int box;             // the editor's box (its template's name), or NoBox
};

std::span<const FieldSpec> SectorFields();  // the wall and sector editor's boxes
std::span<const FieldSpec> WallFields();    // the wall and sector editor's boxes
std::span<const FieldSpec> SpriteFields();  // the sprite editor's boxes
std::span<const FieldSpec> PlayerFields();  // the header's player start, in the wall and sector editor
std::span<const FieldSpec> FieldsOf(RecordKind kind);

// The field with that name or box, null when there is none.
const FieldSpec* FindField(std::span<const FieldSpec> fields, std::string_view name);
const FieldSpec* FieldForBox(std::span<const FieldSpec> fields, int box);

// The field's value as its box shows it.
std::string FieldText(const void* record, const FieldSpec& field);

// Stores a box's text into the field by the field's rule: a 16-bit or 8-bit
// field or a whole number stores 0 for a text that is not a whole number and
// keeps the low bits of one that is; a 32-bit field stores the number the
// text (at most 259 characters) begins with, clamped to 32 bits, or 0.
void StoreFieldText(void* record, const FieldSpec& field, std::string_view text);

// Whether `text` is a number the field takes from the command line: a whole
// number for the 8-bit, 16-bit and whole-number fields, an optionally signed
// run of digits (of any length: it saturates) for a 32-bit field.
bool IsFieldNumber(const FieldSpec& field, std::string_view text);

// The value in a field, widened as its kind reads it.
std::int64_t FieldValue(const void* record, const FieldSpec& field);

}  // namespace tamsorix
