/*
 * Checks the tables that give names to the map's flag bits, and the masks the editors apply to
 * them. One test looks at the shape of each table, one compares every named value with a list
 * written out by hand, and one pins the masks as plain numbers. The second test looks entries up
 * by table and name, because names such as "x-flip" have different values in different tables.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string_view>

#include "map/MapFlags.h"

namespace tamsorix {
namespace {

// Every table: bits in ascending order, each value its bit, names unique,
// and no two entries sharing a bit.
void ExpectWellFormed(std::span<const FlagBit> table) {
  std::set<std::string_view> names;
  // Starts below bit 0 so the first entry may use it. The strict comparison then also rules out
  // two entries with the same bit.
  int last = -1;
  for (const FlagBit& f : table) {
    SCOPED_TRACE(f.name);
    EXPECT_GT(f.bit, last);
    EXPECT_EQ(f.value, 1u << f.bit);
    EXPECT_FALSE(f.name.empty());
    EXPECT_TRUE(names.insert(f.name).second);
    last = f.bit;
  }
}

std::uint16_t ValueOf(std::span<const FlagBit> table, std::string_view name) {
  for (const FlagBit& f : table)
    if (f.name == name) return f.value;
  // No flag has the value 0, so a missing or renamed entry fails the comparison in the caller.
  return 0;
}

TEST(MapFlags, TablesAreWellFormed) {
  ExpectWellFormed(PlaneFlagBits);
  ExpectWellFormed(WallFlagBits);
  ExpectWellFormed(SpriteFlagBits);
}

// The values of the published map format, written out independently of the
// constants, so a renumbered constant shows up here.
TEST(MapFlags, ValuesAreTheFormatsOwn) {
  struct Row {
    std::span<const FlagBit> table;
    std::string_view name;
    std::uint16_t value;
  };
  const Row rows[] = {
      {PlaneFlagBits, "parallax", 1},
      {PlaneFlagBits, "sloped", 2},
      {PlaneFlagBits, "swap x and y", 4},
      {PlaneFlagBits, "smooth", 8},
      {PlaneFlagBits, "x-flip", 16},
      {PlaneFlagBits, "y-flip", 32},
      {PlaneFlagBits, "align to first wall", 64},
      {PlaneFlagBits, "masked", 128},
      {PlaneFlagBits, "translucent", 256},
      {WallFlagBits, "blocking", 1},
      {WallFlagBits, "bottom swapped", 2},
      {WallFlagBits, "aligned to bottom", 4},
      {WallFlagBits, "x-flip", 8},
      {WallFlagBits, "masked", 16},
      {WallFlagBits, "one way", 32},
      {WallFlagBits, "hitscan", 64},
      {WallFlagBits, "translucent", 128},
      {WallFlagBits, "y-flip", 256},
      {WallFlagBits, "translucence reversing", 512},
      {SpriteFlagBits, "blocking", 1},
      {SpriteFlagBits, "translucent", 2},
      {SpriteFlagBits, "x-flip", 4},
      {SpriteFlagBits, "y-flip", 8},
      {SpriteFlagBits, "wall sprite", 16},
      {SpriteFlagBits, "floor sprite", 32},
      {SpriteFlagBits, "one sided", 64},
      {SpriteFlagBits, "real centred", 128},
      {SpriteFlagBits, "hitscan", 256},
      {SpriteFlagBits, "translucence reversing", 512},
      {SpriteFlagBits, "invisible", 32768},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ValueOf(r.table, r.name), r.value);
  }
  // The rows number 9 + 10 + 11 = 30. Equal totals catch an entry added to a table without a row
  // here.
  EXPECT_EQ(std::size(rows), PlaneFlagBits.size() + WallFlagBits.size() + SpriteFlagBits.size());
}

// The editors' check boxes cover these bits; storing clears every other one.
TEST(MapFlags, EditorMasksHoldTheBoxedBits) {
  // 127 is bits 0 to 6 and 1023 bits 0 to 9, without gaps.
  EXPECT_EQ(PlaneEditorBits, 127);
  EXPECT_EQ(WallEditorBits, 1023);
  EXPECT_EQ(SpriteEditorBits | SpriteOrientationMask, 1023 | 32768);
  // The orientation bits are kept apart from the boxed ones; only together do they cover every
  // named sprite flag.
  EXPECT_EQ(SpriteEditorBits & SpriteOrientationMask, 0);
  // 384 is 128 + 256, the masked and translucent bits, which the plane boxes leave out.
  EXPECT_EQ(PlaneMaskingMask, 384);
  EXPECT_EQ(PlaneEditorBits & PlaneMaskingMask, 0);
}

}  // namespace
}  // namespace tamsorix
