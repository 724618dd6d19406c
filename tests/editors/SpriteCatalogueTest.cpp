/*
 * Checks the title and notes the sprite editor shows for a sprite, which depend on its picture,
 * the Varkhal TC switch, its palette or lotag, and sometimes the sector it lies in. Example rows
 * are turned into small maps by MapFor and passed to SpriteInformation. Another test works the
 * other way, walking the catalogue and building for each row a sprite that should reach it. Pinned
 * lists hold the catalogue's order, titles and sector effector texts, so a deliberate change to
 * the catalogue has to be repeated here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "editors/SpriteCatalogue.h"
#include "platform/Dialog.h"
#include "resources/SpriteEditorTemplate.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

// Expected for a purchase sprite of any palette, valid or not: the notes list the choices, and
// only the title depends on the palette.
constexpr const char PurchaseNotes[] =
    " pal 10 - Assault rifle\r\n pal 11 - Shells\r\n pal 12 - Grenades\r\n pal 13 - Lascannon\r\n pal 14 - Battery\r\n "
    "pal 15 - Clip\r\n pal 16 - "
    "Flamethrower\r\n pal 17 - Pipebombs\r\n pal 18 - Armour";
// The starred rows match titles such as "Red flag*", where the star is part of the expected text.
constexpr const char PanelNotes[] =
    " pal 0  - Wall damaging - damaged by area of effect weapons\r\n pal 2  - Surface damaging (floor and ceiling) - "
    "damaged by area of effect "
    "weapons\r\n pal 10 - Ladder\r\n pal 11 - Blue flag*\r\n pal 12 - Damagable wall panel\r\n pal 13 - Red flag*\r\n "
    "pal 14 - Blue team*\r\n pal 15 - "
    "Red team*\r\n\r\n(*) These are used for capture the flag maps.";
// Compared byte for byte. The breaks are not uniform (\r\n, a single \n, and \n\r before
// "Uniformed"), so tidying them here makes the rifle cases fail.
constexpr const char RifleNotes[] =
    " pal 13 - Operative (assault rifle)\r\n pal 9 - Operative (flame thrower)\r\n other  - Non-uniformed "
    "operative\r\n\nnote: un-uniformed operatives "
    "carry assault rifles and do not drop ammunition, weaponry and access cards.\n\rUniformed operatives carry access "
    "cards.";
constexpr const char PlayerStartNotes[] = "lotag 1 - co-operative\r\nother   - dukematch";
// Works as a marker: TitleAndNotes recognises it by address and then checks only how the real
// notes begin.
constexpr const char SeNotes[] = "(sector effector notes)";  // compared in their own test

// The sector the sprite lies in, as far as titles depend on it. Heights grow downwards, so the
// ceiling has the smaller number. The default lotag 0 meets none of the sector conditions.
struct Plane {
  std::int16_t lotag = 0, hitag = 0;
  std::int32_t ceilingz = -8192, floorz = 8192;
  std::uint16_t ceilingstat = 0, floorstat = 0;
};

// One sprite with its sector and the texts expected for it. The rows below fill the fields by
// position, so a new field in the middle would shift their values.
struct InfoCase {
  const char* name;
  std::uint16_t picnum;
  bool tc;
  std::int8_t pal = 0;
  std::int16_t lotag = 0;
  std::int16_t hitag = 0;
  std::int32_t z = 0;
  Plane sector{};
  // Matches the record MapFor fills from sector. Other values are for sprites whose sector number
  // names none of the map's sectors.
  std::int16_t sectnum = 1;
  const char* title = "";
  // An empty text means the notes must be empty, whereas a null pointer means they aren't checked.
  const char* notes = "";
};

// Bit 1 of a ceiling or floor flag word, which marks that surface as sloped.
constexpr std::uint16_t Sloped = 2;

// Turns a case into a map with sprite 0 and two sectors, the described one being sector 1. The
// sprite's sectnum is taken from the case unchecked, so it may point elsewhere.
std::unique_ptr<MapDocument> MapFor(const InfoCase& c) {
  auto m = std::make_unique<MapDocument>();
  // Makes 2 the first number past the count, although record 2 is filled in below. Case
  // se_elevator_past_count uses this to show that the count decides, not the size of the table.
  m->numsectors = 2;
  m->numsprites = 1;
  SectorRecord& s = m->sectors[1];
  s.lotag = c.sector.lotag;
  s.hitag = c.sector.hitag;
  s.ceilingz = c.sector.ceilingz;
  s.floorz = c.sector.floorz;
  s.ceilingstat = c.sector.ceilingstat;
  s.floorstat = c.sector.floorstat;
  // Sector 0 and the record past the count say something else, so a test
  // that reads the wrong sector fails.
  m->sectors[0].lotag = 15;
  // For an elevator sprite (lotag 17), reading sector 0 by mistake gives the top floor text.
  m->sectors[0].hitag = 1;
  m->sectors[2].lotag = 15;
  // Reading record 2 would give the bottom floor text where "No information" is expected.
  m->sectors[2].hitag = 0;
  SpriteRecord& p = m->sprites[0];
  p.picnum = c.picnum;
  p.pal = c.pal;
  p.lotag = c.lotag;
  p.hitag = c.hitag;
  p.z = c.z;
  p.sectnum = c.sectnum;
  return m;
}

// The panel rows with palette 2 fix an order of tests. Two sloped surfaces give the gradient
// warning even at z 8192, exactly on the floor. Next comes an exact match with a flat surface:
// 8192 is on the floor, 8191 is already too far. Off both surfaces, the text then depends on
// whether one of them is sloped. The pairs ending in _tc and _game show the same picture with the
// switch on and off.
const InfoCase InfoCases[] = {
    {"purchase_pal19_tc", 2200, true, 19, 0, 0, 0, {}, 1, "Purchase (2200) - Invalid palette", PurchaseNotes},
    {"purchase_pal19_game", 2200, false, 19, 0, 0, 0, {}, 1, "No information", ""},
    {"purchase_pal14_tc", 2200, true, 14, 0, 0, 0, {}, 1, "Purchase (2200) - Battery", PurchaseNotes},
    {"respawn_tc", 9, true, 0, 0, 0, 0, {}, 1, "Respawn (9) - Respawn doesn't seem to work with Varkhal TC", ""},
    {"respawn_game", 9, false, 0, 0, 0, 0, {}, 1, "Respawn (9)", ""},
    {"panel_both_sloped",
     487,
     true,
     2,
     0,
     0,
     8192,
     {0, 0, -8192, 8192, Sloped, Sloped},
     1,
     "Panel (487) - \nSurface damaging - warning: do not use on gradient",
     PanelNotes},
    {"panel_both_sloped_elsewhere",
     487,
     true,
     2,
     0,
     0,
     5,
     {0, 0, -8192, 8192, Sloped, Sloped},
     1,
     "Panel (487) - \nSurface damaging - warning: do not use on gradient",
     PanelNotes},
    {"panel_flat_floor",
     487,
     true,
     2,
     0,
     0,
     8192,
     {0, 0, -8192, 8192, Sloped, 0},
     1,
     "Panel (487) - \nFloor surface damaging",
     PanelNotes},
    {"panel_flat_ceiling",
     487,
     true,
     2,
     0,
     0,
     -8192,
     {0, 0, -8192, 8192, 0, Sloped},
     1,
     "Panel (487) - \nCeiling surface damaging",
     PanelNotes},
    {"panel_near_flat",
     487,
     true,
     2,
     0,
     0,
     8191,
     {0, 0, -8192, 8192, 0, 0},
     1,
     "Panel (487) - \nSurface damaging - warning: appears to far from surface",
     PanelNotes},
    {"panel_near_sloped_floor",
     487,
     true,
     2,
     0,
     0,
     8193,
     {0, 0, -8192, 8192, 0, Sloped},
     1,
     "Panel (487) - \nSurface damaging - warning: on a gradient or to far from surface",
     PanelNotes},
    {"panel_wall", 487, true, 0, 0, 0, 0, {}, 1, "Panel (487) - \nWall damaging", PanelNotes},
    {"panel_ladder", 487, true, 10, 0, 0, 0, {}, 1, "Panel (487) - Ladder", PanelNotes},
    {"panel_game", 487, false, 2, 0, 0, 0, {}, 1, "No information", ""},
    {"rifle_flame", 1715, true, 9, 0, 0, 0, {}, 1, "Delayed person (1715) - Operative (flame thrower)", RifleNotes},
    {"people_target", 489, true, 10, 0, 0, 0, {}, 1, "People (489) - Personnel acquistion target", nullptr},
    {"people_civilian", 489, true, 3, 0, 0, 0, {}, 1, "People (489) - Civilian", nullptr},
    {"people_pistol",
     489,
     true,
     14,
     0,
     0,
     0,
     {},
     1,
     "People (489) - Operative (pistol)",
     " pal 9  - Operative (flame thrower)\r\n pal 10 - Personnel acquisition target\r\n pal 13 - Operative (assault "
     "rifle)\r\n pal 14 - "
     "Operative (pistol)\r\n other  - Civilian"},
    {"pistol_operative",
     1680,
     true,
     14,
     0,
     0,
     0,
     {},
     1,
     "Delayed person (1680) - Operative (pistol)",
     " pal 14 - Operative (pistol)\r\n other  - Non-uniformed operative\r\n\nnote: un-uniformed operatives carry "
     "pistols and do not drop "
     "ammunition and weaponry"},
    {"pistol_other", 1680, true, 13, 0, 0, 0, {}, 1, "Delayed person (1680) - Non-uniformed (pistol)", nullptr},
    {"rifle_other",
     1715,
     true,
     14,
     0,
     0,
     0,
     {},
     1,
     "Delayed person (1715) - Non-uniformed (assault rifle)",
     RifleNotes},
    {"glass_sugar",
     3400,
     true,
     2,
     0,
     0,
     0,
     {},
     1,
     "Glass (3400) - Sugar glass",
     " pal 2  - Sugar glass\r\n pal 10 - Glass (normal reflection)\r\n pal 11 - Glass (strong reflection)"},
    {"glass_strong", 3400, true, 11, 0, 0, 0, {}, 1, "Glass (3400) - Glass (strong reflection)", nullptr},
    {"glass_invalid", 3400, true, 12, 0, 0, 0, {}, 1, "Glass (3400) - Invalid palette", nullptr},
    {"drop_zone",
     60,
     true,
     0,
     0,
     0,
     0,
     {},
     1,
     "Personnel acquisition drop zone (60)",
     "Used with blue lock, with sprite 55 (drop zone) of pal 10 and sprite 60 (drop zone)."},
    {"drop_zone_game", 60, false, 0, 0, 0, 0, {}, 1, "No information", ""},
    {"sign", 71, true, 0, 0, 0, 0, {}, 1, "Sign (71) - \"Flamethrower\"", ""},
    {"persuadatron",
     55,
     true,
     0,
     0,
     0,
     0,
     {},
     1,
     "Persuadatron (55)",
     "Used for personnel acquisition missions with sprite 489 (human) of pal 10 and sprite 60 (drop zone)."},
    {"canister_tc", 1247, true, 0, 0, 0, 0, {}, 1, "C-9 canister (1247)", ""},
    {"canister_game", 1247, false, 0, 0, 0, 0, {}, 1, "C-9 canister (1247)", ""},
    {"vent_panel", 342, false, 0, 0, 0, 0, {}, 1, "Vent panel (342) - un damaged", ""},
    {"se_door_100",
     1,
     false,
     0,
     10,
     100,
     0,
     {},
     1,
     "Sector effector (1) - Door auto closes in 3 seconds (hitag 100)",
     SeNotes},
    {"se_door_minus33",
     1,
     false,
     0,
     10,
     -33,
     0,
     {},
     1,
     "Sector effector (1) - Door auto closes in -1 seconds (hitag -33)",
     SeNotes},
    {"se_elevator_bottom",
     1,
     false,
     0,
     17,
     0,
     0,
     {15, 0},
     1,
     "Sector effector (1) - Elevator transport - bottom floor",
     SeNotes},
    {"se_elevator_top",
     1,
     false,
     0,
     17,
     0,
     0,
     {15, 1},
     1,
     "Sector effector (1) - Elevator transport - top floor",
     SeNotes},
    {"se_elevator_hitag2",
     1,
     false,
     0,
     17,
     0,
     0,
     {15, 2},
     1,
     "Sector effector (1) - Elevator transport - unknown hitag",
     SeNotes},
    {"se_elevator_st16",
     1,
     false,
     0,
     17,
     0,
     0,
     {16, 0},
     1,
     "Sector effector (1) - Elevator transport - needs ST 15",
     SeNotes},
    {"se_water_below",
     1,
     false,
     0,
     7,
     0,
     0,
     {2, 0},
     1,
     "Sector effector (1) - Water transport - below surface",
     SeNotes},
    {"se_transport", 1, false, 0, 7, 0, 0, {3, 0}, 1, "Sector effector (1) - Transport", SeNotes},
    {"se_lotag5", 1, false, 0, 5, 0, 0, {}, 1, "Sector effector (1) - Unknown", SeNotes},
    {"se_negative", 1, true, 0, -1, 0, 0, {}, 1, "Sector effector (1) - Unknown", SeNotes},
    {"start_lotag0", 1405, false, 0, 0, 0, 0, {}, 1, "A player start (1405) - Dukematch", PlayerStartNotes},
    {"start_lotag1", 1405, false, 0, 1, 0, 0, {}, 1, "A player start (1405) - Co-operative", PlayerStartNotes},
    {"start_lotag2", 1405, true, 0, 2, 0, 0, {}, 1, "A player start (1405) - Co-operative", PlayerStartNotes},
    {"picnum0", 0, true, 0, 0, 0, 0, {}, 1, "No information", ""},
    // A sectnum that names no sector of the map: the sector-dependent part is
    // "No information"; whatever else the entry says stays.
    {"se_elevator_no_sector", 1, false, 0, 17, 0, 0, {}, -1, "Sector effector (1) - No information", SeNotes},
    {"se_elevator_past_count", 1, false, 0, 17, 0, 0, {}, 2, "Sector effector (1) - No information", SeNotes},
    {"se_transport_far_sector", 1, false, 0, 7, 0, 0, {}, 30000, "Sector effector (1) - No information", SeNotes},
    {"se_rotating_no_sector", 1, false, 0, 0, 0, 0, {}, -1, "Sector effector (1) - Rotating sector", SeNotes},
    {"se_door_no_sector",
     1,
     false,
     0,
     10,
     64,
     0,
     {},
     -5,
     "Sector effector (1) - Door auto closes in 2 seconds (hitag 64)",
     SeNotes},
    {"panel_surface_no_sector", 487, true, 2, 0, 0, 0, {}, -1, "Panel (487) - No information", PanelNotes},
    {"panel_red_flag_no_sector", 487, true, 13, 0, 0, 0, {}, 2, "Panel (487) - Red flag*", PanelNotes},
};

// GoogleTest lists the parameterised cases as Examples/Catalogue, so the plain Catalogue tests
// below form a suite of their own and don't use this class.
class Catalogue : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Catalogue, TitleAndNotes) {
  const InfoCase& c = GetParam();
  auto map = MapFor(c);
  // MapFor puts the case's sprite at index 0.
  const SpriteInfo info = SpriteInformation(*map, 0, c.tc);
  EXPECT_EQ(info.SpriteInfoTitle, c.title);
  // Compares addresses, not text: each sector effector row points to the same array. This has to
  // come before the exact comparison, which would hold the real notes against the marker.
  if (c.notes == SeNotes) {
    EXPECT_TRUE(info.SpriteInfoNotes.starts_with("Lotags\r\n 0  - Rotating sector\r\n")) << info.SpriteInfoNotes;
  } else if (c.notes) {
    EXPECT_EQ(info.SpriteInfoNotes, c.notes);
  }
}

// Names each test after its row. GoogleTest wants these names unique and made of letters, digits
// and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Examples, Catalogue, ::testing::ValuesIn(InfoCases),
                         [](const ::testing::TestParamInfo<InfoCase>& i) { return std::string(i.param.name); });

TEST(Catalogue, SectorEffectorNotes) {
  // Picture 1 with the switch off; the fields left out keep their defaults, so the lotag is 0.
  InfoCase c{"se", 1, false};
  auto map = MapFor(c);
  const std::string notes = SpriteInformation(*map, 0, false).SpriteInfoNotes;
  EXPECT_TRUE(notes.starts_with("Lotags\r\n 0  - Rotating sector\r\n 1  - Pivot point for SE 0\r\n"));
  EXPECT_NE(notes.find("\r\n 17 - Elevator transport (ST 15, SHT 1/0)\r\n 19 - Shot touchplate ceiling down\r\n"),
            std::string::npos);
  EXPECT_TRUE(notes.ends_with("\r\n 33 - Earthquakes debris\r\n 34 - Shooting sector"));
  // Starts at 1 because the last line has no break after it. The 31 lines are the heading and 30
  // lotags.
  std::size_t lines = 1;
  for (std::size_t at = notes.find("\r\n"); at != std::string::npos; at = notes.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 31u);
  EXPECT_EQ(notes,
            "Lotags\r\n"
            " 0  - Rotating sector\r\n"
            " 1  - Pivot point for SE 0\r\n"
            " 2  - Earthquake\r\n"
            " 3  - Random lights after shot out\r\n"
            " 4  - Random lights\r\n"
            " 6  - Train\r\n"
            " 7  - Transport (water with ST 1 and 2)\r\n"
            " 8  - Up open door lights\r\n"
            " 9  - Down open door lights\r\n"
            " 10 - Door auto close (hitag=delay)\r\n"
            " 11 - Rotate sector door (ST 23)\r\n"
            " 12 - Light switch\r\n"
            " 13 - C-9 explosion\r\n"
            " 14 - Train car\r\n"
            " 15 - Sliding door (ST 25)\r\n"
            " 16 - Rotate reactor sector\r\n"
            " 17 - Elevator transport (ST 15, SHT 1/0)\r\n"
            " 19 - Shot touchplate ceiling down\r\n"
            " 20 - Bridge (ST 27)\r\n"
            " 21 - Drop floor (ST 28)\r\n"
            " 22 - Prong (ST 29)\r\n"
            " 24 - Convairbelt\r\n"
            " 25 - Engine\r\n"
            " 27 - Camera for playback\r\n"
            " 29 - Float sector\r\n"
            " 30 - Two way train (ST 31)\r\n"
            " 31 - Floor rise\r\n"
            " 32 - Ceiling lower\r\n"
            " 33 - Earthquakes debris\r\n"
            " 34 - Shooting sector");
}

// The limit is the size of the sprite table, not the sprite count, just as for sectors in the
// sector type tests.
TEST(Catalogue, SpriteOutsideTheTableReadsNothing) {
  auto map = std::make_unique<MapDocument>();
  map->numsprites = 0;
  map->sprites[0].picnum = 1247;  // past the count but in the table: read as stored
  EXPECT_EQ(SpriteInformation(*map, 0, false).SpriteInfoTitle, "C-9 canister (1247)");
  // One below the table, the first index past it, and one far beyond.
  for (int index : {-1, MaxSprites, 1 << 20}) {
    const SpriteInfo info = SpriteInformation(*map, index, true);
    EXPECT_EQ(info.SpriteInfoTitle, "No information") << index;
    EXPECT_EQ(info.SpriteInfoNotes, "") << index;
  }
}

// The sprite is in sector 1 with lotag 16, so the title asks for ST 15. If the selected sector 2
// were used by mistake, its lotag 15 and hitag 1 would give the top floor text.
TEST(ShowSpriteInformation, FillsTitleAndNotesFromTheSpritesOwnSector) {
  auto state = std::make_unique<MapState>();
  MapDocument& m = state->document;
  m.numsectors = 3;
  m.numsprites = 4;
  m.sectors[1].lotag = 16;
  m.sectors[2].lotag = 15;
  m.sectors[2].hitag = 1;
  m.sprites[3].picnum = 1;
  m.sprites[3].lotag = 17;
  m.sprites[3].sectnum = 1;
  state->CurrentSprite = 3;
  state->CurrentSector = 2;  // the editor's selected sector plays no part
  DialogTemplate t;
  t.id = SpriteEditorTemplateId;
  // The notes control starts with a text of its own, so the check shows that it is replaced and
  // not added to.
  t.controls = {{SpInfoTitle, ControlKind::Static, "", 0, 0, 0, 0, StyleNone},
                {SpInfoNotes, ControlKind::Edit, "old", 0, 0, 0, 0, StyleMultiline | StyleReadOnly}};
  ScriptedHost host;
  Dialog dialog(t, nullptr, host, 100, NoOwner);
  ShowSpriteInformation(dialog, *state, false);
  EXPECT_EQ(dialog.GetDlgItemText(SpInfoTitle), "Sector effector (1) - Elevator transport - needs ST 15");
  EXPECT_TRUE(dialog.GetDlgItemText(SpInfoNotes).starts_with("Lotags\r\n"));

  // No entry has picture 0. The second call must clear the notes left by the first, not just
  // change the title.
  m.sprites[3].picnum = 0;
  ShowSpriteInformation(dialog, *state, true);
  EXPECT_EQ(dialog.GetDlgItemText(SpInfoTitle), "No information");
  EXPECT_EQ(dialog.GetDlgItemText(SpInfoNotes), "");
}

// Every entry, every row of its part table and every panel surface text can
// be reached by some sprite.
TEST(Catalogue, EveryEntrysTextsAreReachable) {
  // Filled across all entries and counted at the end, so a surface text that no panel row reaches
  // would show up.
  std::set<std::string> surfacesSeen;
  int entries = 0;
  for (const CatalogueEntry& entry : SpriteCatalogue()) {
    ++entries;
    // Adds the entry's title to each failure message, as the checks sit in a helper shared by all
    // entries.
    SCOPED_TRACE(entry.title);
    const std::string title = entry.title;
    // An entry may have no notes; the sprite information then gives an empty text.
    const std::string notes = entry.notes ? entry.notes : "";
    // Gives the prepared sprite the entry's picture and compares the result with the entry's own
    // texts. Callers set up only what the row depends on: palette, lotag, hitag, height or sector.
    auto check = [&](MapDocument& m, const std::string& part) {
      m.sprites[0].picnum = entry.picnum;
      // Uses the entry's own switch. Picture 9 has two entries, and this is what tells them apart.
      const SpriteInfo info = SpriteInformation(m, 0, entry.varkhalTc);
      std::string want = title;
      // The part takes the place of the two characters %s, so "Glass (3400) - %s" with "Sugar
      // glass" becomes "Glass (3400) - Sugar glass".
      if (!entry.parts.empty()) want.replace(want.find("%s"), 2, part);
      EXPECT_EQ(info.SpriteInfoTitle, want);
      EXPECT_EQ(info.SpriteInfoNotes, notes);
      return info.SpriteInfoTitle;
    };
    // A new map for each row, so no palette, lotag or sector value is left over from the row
    // before. The sprite lies in the map's only sector.
    auto fresh = [] {
      auto m = std::make_unique<MapDocument>();
      m->numsectors = 1;
      m->numsprites = 1;
      // Rows without a sector condition stay reachable this way, since an earlier row that does
      // have one can't match first.
      m->sectors[0].lotag = -999;  // matches no sector test
      m->sectors[0].hitag = -999;
      m->sprites[0].sectnum = 0;
      return m;
    };
    if (entry.parts.empty()) {
      auto m = fresh();
      check(*m, "");
      continue;
    }
    // Without the placeholder there would be nowhere to put the part.
    EXPECT_NE(title.find("%s"), std::string::npos);
    // A row that an earlier one hides is caught here: the title would carry the earlier row's
    // text.
    for (const PartRow& row : entry.parts) {
      auto m = fresh();
      SpriteRecord& s = m->sprites[0];
      SectorRecord& sector = m->sectors[0];
      // The key says which sprite field the row is matched against; the other one keeps its 0.
      if (row.key == PartKey::Pal) s.pal = static_cast<std::int8_t>(row.value);
      if (row.key == PartKey::Lotag) s.lotag = static_cast<std::int16_t>(row.value);
      // Such a row is the fallback for values no other row names, so both fields get values
      // outside the tables.
      if (row.key == PartKey::Any) {
        s.pal = 100;     // no palette of the tables
        s.lotag = 5000;  // no lotag of the tables
      }
      if (row.sectorTest == SectorTest::Lotag || row.sectorTest == SectorTest::LotagAndHitag)
        sector.lotag = row.sectorLotag;
      // The hitag is set only if the row tests it; otherwise it stays at -999, which suits a row
      // for an unknown hitag.
      if (row.sectorTest == SectorTest::LotagAndHitag) sector.hitag = row.sectorHitag;
      if (row.fill == PartFill::Text) check(*m, row.text);
      if (row.fill == PartFill::DoorClose) {
        // A multiple of 32, so the text reads 3 seconds. The division itself is pinned in
        // DoorCloseTextTruncatesTowardZero, as this check takes its text from the same function.
        s.hitag = 96;
        check(*m, DoorCloseText(96));
      }
      if (row.fill == PartFill::PanelSurface) {
        // The surface texts share one map, so heights, slopes and the sprite's position are set
        // again for each of them.
        for (const SurfaceRow& surface : PanelSurfaceTexts()) {
          sector.ceilingz = -100;
          sector.floorz = 100;
          sector.ceilingstat = sector.floorstat = 0;
          // Halfway between ceiling and floor, touching neither, unless a case below moves the
          // sprite.
          s.z = 0;
          // Each case must miss the tests for the other texts. For the two exact matches the
          // opposite surface is sloped, which rules out both "both sloped" and "neither sloped".
          // The last case has one slope with the sprite touching nothing, so only the remaining
          // text fits.
          switch (surface.test) {
            case SurfaceTest::BothSloped: sector.ceilingstat = sector.floorstat = Sloped; break;
            case SurfaceTest::AtFlatCeiling:
              s.z = -100;
              sector.floorstat = Sloped;
              break;
            case SurfaceTest::AtFlatFloor:
              s.z = 100;
              sector.ceilingstat = Sloped;
              break;
            case SurfaceTest::NeitherSloped: break;
            case SurfaceTest::Otherwise: sector.ceilingstat = Sloped; break;
          }
          check(*m, surface.text);
          surfacesSeen.insert(surface.text);
        }
      }
    }
  }
  // 22 entries for Varkhal TC, 88 game entries with fixed titles, and the 2 game entries with
  // parts, player start and sector effector. A new entry needs this sum changed as well as a row
  // in CatalogueTitles.
  EXPECT_EQ(entries, 22 + 88 + 2);
  // One for each case of the switch above.
  EXPECT_EQ(surfacesSeen.size(), 5u);
}

// A catalogue entry as the list below pins it, with the title still holding its %s.
struct TitleRow {
  std::uint16_t picnum;
  bool varkhalTc;
  const char* title;
};

// Every entry in catalogue order, as the game and Varkhal TC name them.
const TitleRow CatalogueTitles[] = {
    {2200, true, "Purchase (2200) - %s"},
    {23, true, "Credit Clip (23)"},
    {489, true, "People (489)%s"},
    {1680, true, "Delayed person (1680) - %s"},
    {1715, true, "Delayed person (1715) - %s"},
    {487, true, "Panel (487) - %s"},
    {3400, true, "Glass (3400) - %s"},
    {51, true, "Equipment acquisition target (51)"},
    {52, true, "Sick bay (52)"},
    {130, false, "Access lock (130) - locked"},
    {131, false, "Access lock (131) - access"},
    {132, false, "Switch (132) - off (red)"},
    {133, false, "Switch (133) - on (green)"},
    {134, false, "Switch (134) - off (red)"},
    {135, false, "Switch (135) - on (green)"},
    {136, false, "Switch (136) - off (red)"},
    {137, false, "Switch (137) - on (green)"},
    {138, false, "Switch (138) - off (red)"},
    {139, false, "Switch (139) - on (green)"},
    {140, false, "Switch (140) - off (red)"},
    {141, false, "Switch (141) - on (green)"},
    {142, false, "End level (142)"},
    {146, false, "Multiple position switch (146) - position 4"},
    {147, false, "Multiple position switch (147) - position 1"},
    {148, false, "Multiple position switch (148) - position 2"},
    {149, false, "Multiple position switch (149) - position 3"},
    {162, false, "Switch (162) - off (red)"},
    {163, false, "Switch (163) - on (green)"},
    {164, false, "Switch (164) - off (red)"},
    {165, false, "Switch (165) - on (green)"},
    {166, false, "Switch (166) - off (red)"},
    {167, false, "Switch (167) - on (green)"},
    {168, false, "Switch (168) - off (red)"},
    {169, false, "Switch (169) - on (green)"},
    {170, false, "Access lock (170) - locked"},
    {171, false, "Access lock (171) - access"},
    {407, false, "Fan (407) - undamaged"},
    {411, false, "Fan (411) - broken"},
    {712, false, "Light switch (712) - switch is down"},
    {713, false, "Light switch (713) - switch is up"},
    {860, false, "Switch (860) - off (red)"},
    {861, false, "Switch (861) - on (green)"},
    {862, false, "Switch (862) - locked (red)"},
    {863, false, "Switch (863) - open (green)"},
    {864, false, "Switch (864) - off (red)"},
    {865, false, "Switch (865) - on (green)"},
    {901, false, "Ball (901)"},
    {902, false, "Que ball (902)"},
    {903, false, "Pocket (903)"},
    {908, false, "Tree (908)"},
    {910, false, "Tree (910)"},
    {911, false, "Cactai (911)"},
    {916, false, "Fire extinguisher (916)"},
    {939, false, "Damage cactai (939)"},
    {940, false, "Mine (940)"},
    {950, false, "Broken fire hydrant (950)"},
    {952, false, "Bullet hole (952)"},
    {981, false, "Fire hydrant (981)"},
    {994, false, "Pipe (994)"},
    {995, false, "Pipe (995)"},
    {996, false, "Pipe (996)"},
    {997, false, "Pipe (997) - broken version of 996"},
    {1005, false, "Pipe (1005) - broken version of 994"},
    {1260, false, "Pipe (1260) - broken version of 995"},
    {1111, false, "Switch (1111) - off/closed (normal)"},
    {1112, false, "Switch (1112) - on/open (depressed)"},
    {1122, false, "Switch (1122) - off (unlit)"},
    {1123, false, "Switch (1123) - on (lit)"},
    {1142, false, "Switch (1142) - off (unlit)"},
    {1143, false, "Switch (1143) - on (lit/iris open)"},
    {1113, false, "Vent (1113) - undamaged"},
    {1114, false, "Vent (1114) - damaged"},
    {595, false, "Vent (595) - undamaged"},
    {596, false, "Vent (596) - damaged"},
    {341, false, "Vent panel (341) - damaged"},
    {342, false, "Vent panel (342) - un damaged"},
    {343, false, "Vent panel (343) - slightly damaged"},
    {1222, false, "Mechanical claw (1222)"},
    {1232, false, "Garbage can (1232)"},
    {2566, false, "Tripbomb (2566) - already set"},
    {621, false, "Security camera (621)"},
    {499, false, "Security screen (499)"},
    {502, false, "Security screen (502)"},
    {71, true, "Sign (71) - \"Flamethrower\""},
    {72, true, "Sign (72) - \"M16\""},
    {73, true, "Sign (73) - \"Grenades\""},
    {74, true, "Sign (74) - \"Shells\""},
    {75, true, "Sign (75) - \"Lascannon\""},
    {76, true, "Sign (76) - \"Battery\""},
    {77, true, "Sign (77) - \"Clip\""},
    {78, true, "Sign (78) - \"Armour\""},
    {79, true, "Sign (79) - \"Pipebombs\""},
    {1247, false, "C-9 canister (1247)"},
    {1312, true, "Screen target (1312) - end of game"},
    {546, false, "Crack 1 (546)"},
    {547, false, "Crack 2 (547)"},
    {548, false, "Crack 3 (548)"},
    {549, false, "Crack 4 (549)"},
    {2, false, "Activator (2)"},
    {3, false, "Touchplate (3)"},
    {4, false, "Activator locked (4)"},
    {5, false, "Music and SFX (5)"},
    {6, false, "Locator (6)"},
    {7, false, "Cycler (7)"},
    {8, false, "Master switch (8)"},
    {9, true, "Respawn (9) - Respawn doesn't seem to work with Varkhal TC"},
    {9, false, "Respawn (9)"},
    {10, false, "GP Speed (10)"},
    {1405, false, "A player start (1405) - %s"},
    {55, true, "Persuadatron (55)"},
    {60, true, "Personnel acquisition drop zone (60)"},
    {1, false, "Sector effector (1) - %s"},
};

// Order is part of the check. With Varkhal TC on, picture 9 fits both of its entries, since game
// entries such as 1247 apply there too, and the TC text, listed first, is the one expected in the
// example rows.
TEST(Catalogue, EntriesAndTitlesInTheirOrder) {
  const auto entries = SpriteCatalogue();
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(entries.size(), std::size(CatalogueTitles));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Adds the position to a failure, which shows where an inserted or missing entry shifted the
    // rest.
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].picnum, CatalogueTitles[i].picnum);
    EXPECT_EQ(entries[i].varkhalTc, CatalogueTitles[i].varkhalTc);
    // Compares the characters; the pointers themselves would differ.
    EXPECT_STREQ(entries[i].title, CatalogueTitles[i].title);
  }
}

// A sprite lotag, the sector it lies in, and the text expected after "Sector effector (1) - ".
struct EffectorCase {
  std::int16_t lotag;
  std::int16_t sectorLotag;
  std::int16_t sectorHitag;
  const char* part;
};

// One case per row of the sector effector parts; a sector lotag of 0 fails
// every sector test, so it reaches the "otherwise" rows.
const EffectorCase EffectorCases[] = {
    {0, 0, 0, "Rotating sector"},
    {1, 0, 0, "Pivot point for SE 0"},
    {2, 0, 0, "Earthquake"},
    {3, 0, 0, "Random lights after shot out"},
    {4, 0, 0, "Random lights"},
    {6, 0, 0, "Train"},
    {7, 1, 0, "Water transport - above surface"},
    {7, 2, 0, "Water transport - below surface"},
    {7, 0, 0, "Transport"},
    {8, 0, 0, "Up open door lights"},
    {9, 0, 0, "Down open door lights"},
    {10, 0, 0, "Door auto closes in 1 seconds (hitag 32)"},
    {11, 23, 0, "Rotate sector door"},
    {11, 0, 0, "Rotate sector door - needs ST 23"},
    {12, 0, 0, "Light switch"},
    {13, 0, 0, "C-9 explosion"},
    {14, 0, 0, "Train car"},
    {15, 25, 0, "Sliding door"},
    {15, 0, 0, "Sliding door - needs ST 25"},
    {16, 0, 0, "Rotate reactor sector"},
    {17, 15, 0, "Elevator transport - bottom floor"},
    {17, 15, 1, "Elevator transport - top floor"},
    {17, 15, 2, "Elevator transport - unknown hitag"},
    {17, 0, 0, "Elevator transport - needs ST 15"},
    {19, 0, 0, "Shot touchplate ceiling down"},
    {20, 27, 0, "Bridge"},
    {20, 0, 0, "Bridge - needs ST 27"},
    {21, 28, 0, "Drop floor"},
    {21, 0, 0, "Drop floor - needs ST 28"},
    {22, 29, 0, "Prong"},
    {22, 0, 0, "Prong - needs ST 29"},
    {24, 0, 0, "Convairbelt"},
    {25, 0, 0, "Engine"},
    {27, 0, 0, "Camera for playback"},
    {29, 0, 0, "Float sector"},
    {30, 31, 0, "Two way train"},
    {30, 0, 0, "Two way train - needs ST 31"},
    {31, 0, 0, "Floor rise"},
    {32, 0, 0, "Ceiling lower"},
    {33, 0, 0, "Earthquakes debris"},
    {34, 0, 0, "Shooting sector"},
    {5, 0, 0, "Unknown"},
    {18, 0, 0, "Unknown"},
    {23, 23, 0, "Unknown"},
    {26, 0, 0, "Unknown"},
    {28, 0, 0, "Unknown"},
    {-1, 0, 0, "Unknown"},
    {35, 0, 0, "Unknown"},
};

// Covers the gaps too: lotags 5, 18, 23, 26 and 28 have no meaning, and neither do -1 and 35 at
// the ends. The row with lotag 23 in a sector of type 23 shows that the sector alone doesn't make
// it a rotating door, which takes lotag 11.
TEST(Catalogue, SectorEffectorPartForEveryRow) {
  for (const EffectorCase& c : EffectorCases) {
    // Adds the expected text to a failure, since many rows share a lotag or a sector.
    SCOPED_TRACE(c.part);
    InfoCase info{"se", 1, false};
    info.lotag = c.lotag;
    // Appears only in the door text of lotag 10, where 32 / 32 gives 1 second; the other rows
    // ignore it.
    info.hitag = 32;
    info.sector.lotag = c.sectorLotag;
    info.sector.hitag = c.sectorHitag;
    // Puts the row's sector values into sector 1, where the default sectnum places the sprite.
    auto map = MapFor(info);
    EXPECT_EQ(SpriteInformation(*map, 0, false).SpriteInfoTitle, std::string("Sector effector (1) - ") + c.part)
        << c.lotag;
  }
}

// The hitag is divided by 32 as C++ divides integers: 100 gives 3, -33 gives -1 and -31 gives 0. A
// right shift by 5 would round down to -2 and -1 for the negative ones, so it can't replace the
// division.
TEST(Catalogue, DoorCloseTextTruncatesTowardZero) {
  EXPECT_EQ(DoorCloseText(100), "Door auto closes in 3 seconds (hitag 100)");
  EXPECT_EQ(DoorCloseText(-33), "Door auto closes in -1 seconds (hitag -33)");
  EXPECT_EQ(DoorCloseText(-31), "Door auto closes in 0 seconds (hitag -31)");
}

}  // namespace
}  // namespace tamsorix
