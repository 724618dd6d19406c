/*
 * Checks how a sector's lotag becomes the description line of the wall and sector editor, and pins
 * the legend shown beside it. The parameterised cases go straight to the text for a lotag, the
 * legend test compares one constant, and the last two tests start from the selected sector of a
 * map, one of them through a dialog. Line and legend are separate texts, so a change to one
 * doesn't carry over to the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editors/SectorTypes.h"
#include "platform/Dialog.h"
#include "resources/WallSectorEditorTemplate.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

struct TypeCase {
  // Written unsigned, 0 to 65535, in the way the legend gives the numbers.
  int lotag;  // as stored in the map (16 bits)
  const char* line;
};

// Sound lotags run from 10000 to 32766, and the sound is the lotag less 10000: 32766 gives 22766.
// 32767 is the secret room and not sound 22767. Numbers from 32768 up are negative once stored; of
// the two tried besides 65535, both are unknown.
const TypeCase TypeCases[] = {
    {0, "Sector type - Normal"},
    {1, "Sector type - Water - above surface"},
    {2, "Sector type - Water - below surface"},
    {9, "Sector type - Sliding Star Trek door"},
    {15, "Sector type - Elevator transport"},
    {16, "Sector type - Elevator platform down"},
    {17, "Sector type - Elevator platform up"},
    {18, "Sector type - Elevator down"},
    {19, "Sector type - Elevator up"},
    {20, "Sector type - Ceiling door"},
    {21, "Sector type - Floor door"},
    {22, "Sector type - Split door"},
    {23, "Sector type - Swinging door"},
    {25, "Sector type - Sliding door"},
    {26, "Sector type - Split Star Trek door"},
    {27, "Sector type - Bridge"},
    {28, "Sector type - Drop floor"},
    {29, "Sector type - Teeth floor"},
    {30, "Sector type - Rotating and rising bridge"},
    {31, "Sector type - Two way train"},
    {10003, "Sector type - Plays sound 3 once"},
    {10000, "Sector type - Plays sound 0 once"},
    {32766, "Sector type - Plays sound 22766 once"},
    {32767, "Sector type - Secret room"},
    {65535, "Sector type - End level"},
    {65534, "Sector type - Unknown"},
    {24, "Sector type - Unknown"},
    {9999, "Sector type - Unknown"},
    {3, "Sector type - Unknown"},
    {32768, "Sector type - Unknown"},
};

class SectorTypeLines : public ::testing::TestWithParam<TypeCase> {};

TEST_P(SectorTypeLines, NameFollowsTheSignedLotag) {
  const TypeCase& c = GetParam();
  // Goes through 16 unsigned bits to the signed type a map record holds, so 65535 arrives as -1
  // and 65534 as -2.
  EXPECT_EQ(SectorTypeLine(static_cast<std::int16_t>(static_cast<std::uint16_t>(c.lotag))), c.line);
}

// Makes each row a test of its own, so one wrong text doesn't hide the others.
INSTANTIATE_TEST_SUITE_P(Lotags, SectorTypeLines, ::testing::ValuesIn(TypeCases));

TEST(SectorTypeLegend, TwentyTwoLinesWithNoBreakAfterTheLast) {
  const std::string legend = SectorTypeLegend;
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(legend.rfind(" 1   - Water - above surface\r\n 2   - Water - below surface\r\n", 0), 0u);
  EXPECT_NE(legend.find("\r\n 10000+S - Plays sound S once\r\n 32767     - Secret room\r\n"), std::string::npos);
  EXPECT_TRUE(legend.ends_with("\r\n 65535     - End level"));
  std::size_t breaks = 0;
  // Steps over both characters of a break. Twenty-two lines with nothing after the last give 21
  // breaks.
  for (std::size_t at = legend.find("\r\n"); at != std::string::npos; at = legend.find("\r\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 21u);
  // The first line feed must belong to the first \r\n, which rules out a bare one before it.
  EXPECT_EQ(legend.find('\n'), legend.find("\r\n") + 1);
  EXPECT_EQ(legend,
            " 1   - Water - above surface\r\n"
            " 2   - Water - below surface\r\n"
            " 9   - Sliding Star Trek door\r\n"
            " 15  - Elevator transport (SE 17)\r\n"
            " 16  - Elevator platform down\r\n"
            " 17  - Elevator platform up\r\n"
            " 18  - Elevator down\r\n"
            " 19  - Elevator up\r\n"
            " 20  - Ceiling door\r\n"
            " 21  - Floor door\r\n"
            " 22  - Split door\r\n"
            " 23  - Swinging door\r\n"
            " 25  - Sliding door\r\n"
            " 26  - Split Star Trek door\r\n"
            " 27  - Bridge (SE 21)\r\n"
            " 28  - Drop floor (SE 21)\r\n"
            " 29  - Teeth door (SE 22)\r\n"
            " 30  - Rotating and rising bridge\r\n"
            " 31  - Two way train\r\n"
            " 10000+S - Plays sound S once\r\n"
            " 32767     - Secret room\r\n"
            " 65535     - End level");
}

// Holds just the two controls that DescribeSectorType fills, so the test doesn't depend on the
// layout of the real editor.
DialogTemplate EditorTemplate() {
  DialogTemplate t;
  t.id = WallSectorEditorTemplateId;
  t.controls = {{WsSectorTypeLine, ControlKind::Static, "", 0, 0, 0, 0, StyleNone},
                {WsSectorTypeLegend, ControlKind::Edit, "", 0, 0, 0, 0, StyleMultiline | StyleReadOnly}};
  return t;
}

TEST(DescribeSectorType, FillsTheLineFromTheStoredLotagAndTheLegend) {
  auto map = std::make_unique<MapState>();
  map->document.numsectors = 3;
  map->document.sectors[2].lotag = -1;  // 65535 in the file
  map->CurrentSector = 2;
  ScriptedHost host;
  const DialogTemplate t = EditorTemplate();
  // Built directly and not run as a modal dialog, so no script is needed and the texts can be read
  // right after the call.
  Dialog dialog(t, nullptr, host, 100, NoOwner);
  DescribeSectorType(dialog, *map);
  EXPECT_EQ(dialog.GetDlgItemText(WsSectorTypeLine), "Sector type - End level");
  EXPECT_EQ(dialog.GetDlgItemText(WsSectorTypeLegend), SectorTypeLegend);
}

// The limit is the size of the sector table, not the sector count: record 0 is read even with a
// count of 0, whereas -1 and MaxSectors, the first index past the table, give the unknown line.
TEST(DescribeSectorType, SelectionOutsideTheValidSectors) {
  auto map = std::make_unique<MapState>();
  map->document.numsectors = 0;  // after "New Map": record 0 is still read
  map->document.sectors[0].lotag = 10010;
  map->CurrentSector = 0;
  EXPECT_EQ(CurrentSectorTypeLine(*map), "Sector type - Plays sound 10 once");
  for (int s : {-1, MaxSectors, 70000}) {
    map->CurrentSector = s;
    EXPECT_EQ(CurrentSectorTypeLine(*map), "Sector type - Unknown") << s;
  }
}

}  // namespace
}  // namespace tamsorix
