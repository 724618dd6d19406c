// The editors' conversions, kind by kind: what a box shows for a stored
// value and what a typed text stores.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "editors/MapFields.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/WallSectorEditorTemplate.h"

namespace tamsorix {
namespace {

// Finds a field by name in the table of its record kind. The result is a reference into that
// table, so the name has to be one the table holds; the failure message prints it.
const FieldSpec& Field(RecordKind kind, const char* name) {
  const FieldSpec* f = FindField(FieldsOf(kind), name);
  EXPECT_NE(f, nullptr) << name;
  return *f;
}

struct ShowCase {
  RecordKind kind;
  const char* field;
  std::int64_t stored;  // the bits put into the record
  const char* shown;
};

// The same bits read differently by field: 200 in a signed byte is 200 - 256 = -56, and 40000 in a
// signed 16-bit field is 40000 - 65536 = -25536.
TEST(MapFields, WhatABoxShows) {
  const ShowCase cases[] = {
      {RecordKind::Wall, "pal", 200, "-56"},      // 8-bit fields show signed
      {RecordKind::Wall, "xrepeat", 200, "-56"},  // even the wall's repeats
      {RecordKind::Sector, "visibility", 255, "-1"},
      {RecordKind::Sector, "floorshade", 127, "127"},
      {RecordKind::Sprite, "pal", 200, "-56"},
      {RecordKind::Sprite, "xrepeat", 200, "200"},  // sprite sizes are unsigned
      {RecordKind::Sprite, "yrepeat", 255, "255"},
      {RecordKind::Sprite, "picnum", 65535, "65535"},  // sprite picnum is unsigned
      {RecordKind::Wall, "picnum", 65535, "-1"},       // wall and sector pictures are not
      {RecordKind::Sector, "lotag", 40000, "-25536"},
      {RecordKind::Sector, "floorz", -2147483648LL, "-2147483648"},
      {RecordKind::Wall, "x", 2147483647, "2147483647"},
      {RecordKind::Sector, "floorstat", 0x8001, "32769"},  // flag words as numbers
      {RecordKind::Player, "ang", 65535, "65535"},         // header values as loaded
  };
  for (const ShowCase& c : cases) {
    // Plain aligned bytes stand in for a record of whichever kind the case names, since FieldText
    // reaches the value through the field's offset alone.
    alignas(8) unsigned char record[64] = {};
    const FieldSpec& f = Field(c.kind, c.field);
    const std::uint64_t bits = static_cast<std::uint64_t>(c.stored);
    // Copies the low four of the eight bytes, enough for the widest field. This relies on
    // little-endian order: the low byte comes first, where an 8-bit or 16-bit field looks for it.
    std::memcpy(record + f.offset, &bits, 4);
    EXPECT_EQ(FieldText(record, f), c.shown) << c.field;
  }
}

struct StoreCase {
  RecordKind kind;
  const char* field;
  const char* typed;
  std::int64_t value;  // as the field reads it afterwards
};

// Two readings are pinned. The 8-bit and 16-bit fields want a whole number within 32 bits, else
// they store 0, and then keep the low bits: 70000 - 65536 = 4464. The 32-bit fields take the
// number the text begins with and stop at the limits of the type.
TEST(MapFields, WhatATypedTextStores) {
  const StoreCase cases[] = {
      {RecordKind::Wall, "pal", "-56", -56},
      {RecordKind::Wall, "pal", "200", -56},  // the same byte
      {RecordKind::Wall, "pal", "300", 44},   // low 8 bits
      {RecordKind::Sprite, "xrepeat", "200", 200},
      {RecordKind::Sprite, "xrepeat", "-56", 200},
      {RecordKind::Sprite, "picnum", "-1", 65535},
      {RecordKind::Sprite, "picnum", "70000", 4464},  // low 16 bits
      {RecordKind::Sector, "lotag", "65535", -1},
      {RecordKind::Sector, "lotag", "abc", 0},  // not a whole number
      {RecordKind::Sector, "lotag", "12abc", 0},
      {RecordKind::Sector, "lotag", "", 0},
      {RecordKind::Sector, "lotag", "  7", 7},
      {RecordKind::Sector, "lotag", "99999999999", 0},  // beyond 32 bits: no number
      {RecordKind::Sector, "floorz", "12abc", 12},      // 32-bit: the number it begins with
      {RecordKind::Sector, "floorz", "abc", 0},
      {RecordKind::Sector, "floorz", "  -40", -40},
      {RecordKind::Sector, "floorz", "+40", 40},
      {RecordKind::Sector, "floorz", "99999999999", 2147483647},  // saturates
      {RecordKind::Sector, "floorz", "-99999999999", -2147483648LL},
      {RecordKind::Wall, "y", "4294967296", 2147483647},  // not the low bits
      {RecordKind::Player, "posz", "-3000000000", -2147483648LL},
      {RecordKind::Player, "ang", "-1", -1},
      {RecordKind::Player, "cursectnum", "x", 0},
      {RecordKind::Sprite, "cstat", "65535", 65535},
  };
  for (const StoreCase& c : cases) {
    alignas(8) unsigned char record[64];
    // A non-zero filler shows stray writes next to the field. It also proves that texts which are
    // no number really store 0, because an untouched field would still read as 0x5A bytes.
    std::memset(record, 0x5A, sizeof record);
    const FieldSpec& f = Field(c.kind, c.field);
    StoreFieldText(record, f, c.typed);
    // Reads back through the field's own signedness, which is why typing -56 into a sprite's
    // xrepeat is expected to give 200.
    EXPECT_EQ(FieldValue(record, f), c.value) << c.field << " <- '" << c.typed << "'";
    // Nothing beside the field changes.
    const std::size_t width = f.kind == FieldKind::Signed8 || f.kind == FieldKind::Unsigned8 ? 1
                              : f.kind == FieldKind::Long32 || f.kind == FieldKind::Whole32  ? 4
                                                                                             : 2;
    for (std::size_t i = 0; i < sizeof record; ++i)
      if (i < f.offset || i >= f.offset + width) {
        // Stops at the first changed byte instead of reporting each one of the record.
        ASSERT_EQ(record[i], 0x5A) << c.field << " byte " << i;
      }
  }
}

// With 258 blanks the 7 is character 259 and still counts. With 259 blanks it is character 260 and
// is cut off, so only blanks remain and 0 replaces the 7 stored before.
TEST(MapFields, ALongTextIsReadAsItsFirst259Characters) {
  SectorRecord s{};
  const FieldSpec& f = Field(RecordKind::Sector, "floorz");
  StoreFieldText(&s, f, std::string(258, ' ') + "7");
  EXPECT_EQ(s.floorz, 7);
  StoreFieldText(&s, f, std::string(259, ' ') + "7");
  EXPECT_EQ(s.floorz, 0);
}

// Compares each pair of fields within a kind, so a name, offset or box entered twice is caught,
// and the fixed counts catch a field left out.
TEST(MapFields, TablesCoverEveryFieldButTheFillersOnce) {
  EXPECT_EQ(SectorFields().size(), 22u);
  EXPECT_EQ(WallFields().size(), 17u);
  EXPECT_EQ(SpriteFields().size(), 22u);
  EXPECT_EQ(PlayerFields().size(), 5u);
  for (RecordKind kind : {RecordKind::Sector, RecordKind::Wall, RecordKind::Sprite, RecordKind::Player}) {
    auto fields = FieldsOf(kind);
    for (std::size_t i = 0; i < fields.size(); ++i)
      for (std::size_t j = i + 1; j < fields.size(); ++j) {
        EXPECT_STRNE(fields[i].name, fields[j].name);
        EXPECT_NE(fields[i].offset, fields[j].offset) << fields[i].name;
        // Fields without a box share one value, so only fields that have a box are compared.
        if (fields[i].box) {
          EXPECT_NE(fields[i].box, fields[j].box) << fields[i].name;
        }
      }
  }
  EXPECT_EQ(FindField(SectorFields(), "filler"), nullptr);
  EXPECT_EQ(FindField(SpriteFields(), "nosuch"), nullptr);
}

// Each field with a box names an edit box of its own editor, and no box of
// the wall and sector editor shows two fields; only the flag words have none.
TEST(MapFields, EveryBoxIsAnEditBoxOfItsEditor) {
  // Sector, wall and player fields share one dialog; sprites have their own. The rows hold
  // references to the templates, not copies, which the address comparison below depends on.
  const struct {
    RecordKind kind;
    const DialogTemplate& editor;
  } tables[] = {{RecordKind::Sector, WallSectorEditorTemplate()},
                {RecordKind::Wall, WallSectorEditorTemplate()},
                {RecordKind::Player, WallSectorEditorTemplate()},
                {RecordKind::Sprite, SpriteEditorTemplate()}};
  // Declared outside the loop so that it collects box ids across the three kinds sharing the
  // dialog.
  std::set<int> wallSectorBoxes;
  for (const auto& t : tables)
    for (const FieldSpec& f : FieldsOf(t.kind)) {
      if (f.box == NoBox) {
        EXPECT_EQ(f.kind, FieldKind::Flags16) << f.name;
        continue;
      }
      const ControlTemplate* c = t.editor.Find(f.box);
      ASSERT_NE(c, nullptr) << f.name;
      EXPECT_EQ(c->kind, ControlKind::Edit) << f.name;
      EXPECT_FALSE(c->Has(StyleReadOnly)) << f.name;
      if (&t.editor == &WallSectorEditorTemplate()) {
        // insert reports false in second when the id is already there, meaning that two fields
        // would show in one box.
        EXPECT_TRUE(wallSectorBoxes.insert(f.box).second) << f.name;
      }
    }
}

// Stricter than typing into a box: floorz would store 12 for "12abc", but here that text is
// refused, as is a leading blank. The width still matters: 99999999999 passes for the 32-bit
// floorz, which saturates, and fails for the 8-bit pal.
TEST(MapFields, CommandLineNumbers) {
  const FieldSpec& z = Field(RecordKind::Sector, "floorz");
  const FieldSpec& pal = Field(RecordKind::Wall, "pal");
  for (const char* ok : {"0", "-5", "+5", "99999999999"}) EXPECT_TRUE(IsFieldNumber(z, ok)) << ok;
  for (const char* bad : {"", "-", "12abc", "abc", " 1"}) EXPECT_FALSE(IsFieldNumber(z, bad)) << bad;
  for (const char* ok : {"200", "-56", "-2147483648"}) EXPECT_TRUE(IsFieldNumber(pal, ok)) << ok;
  for (const char* bad : {"", "x", "1.5", "99999999999"}) EXPECT_FALSE(IsFieldNumber(pal, bad)) << bad;
}

}  // namespace
}  // namespace tamsorix
