#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "editors/SpriteCatalogue.h"
#include "platform/Dialog.h"
#include "platform/ScriptedHost.h"

namespace tamsorix {
namespace {

constexpr const char PurchaseNotes[] =
    " pal 10 - Assault rifle\r\n pal 11 - Shells\r\n pal 12 - Grenades\r\n pal 13 - Lascannon\r\n pal 14 - Battery\r\n pal 15 - Clip\r\n pal 16 - "
    "Flamethrower\r\n pal 17 - Pipebombs\r\n pal 18 - Armour";
constexpr const char PanelNotes[] =
    " pal 0  - Wall damaging - damaged by area of effect weapons\r\n pal 2  - Surface damaging (floor and ceiling) - damaged by area of effect "
    "weapons\r\n pal 10 - Ladder\r\n pal 11 - Blue flag*\r\n pal 12 - Damagable wall panel\r\n pal 13 - Red flag*\r\n pal 14 - Blue team*\r\n pal 15 - "
    "Red team*\r\n\r\n(*) These are used for capture the flag maps.";
constexpr const char RifleNotes[] =
    " pal 13 - Operative (assault rifle)\r\n pal 9 - Operative (flame thrower)\r\n other  - Non-uniformed operative\r\n\nnote: un-uniformed operatives "
    "carry assault rifles and do not drop ammunition, weaponry and access cards.\n\rUniformed operatives carry access cards.";
constexpr const char PlayerStartNotes[] = "lotag 1 - co-operative\r\nother   - dukematch";
constexpr const char SeNotes[] = "(sector effector notes)";  // compared in their own test

struct Plane {
  std::int16_t lotag = 0, hitag = 0;
  std::int32_t ceilingz = -8192, floorz = 8192;
  std::uint16_t ceilingstat = 0, floorstat = 0;
};

struct InfoCase {
  const char* name;
  std::uint16_t picnum;
  bool tc;
  std::int8_t pal = 0;
  std::int16_t lotag = 0;
  std::int16_t hitag = 0;
  std::int32_t z = 0;
  Plane sector{};
  std::int16_t sectnum = 1;
  const char* title = "";
  const char* notes = "";
};

constexpr std::uint16_t Sloped = 2;

std::unique_ptr<MapDocument> MapFor(const InfoCase& c) {
  auto m = std::make_unique<MapDocument>();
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
  m->sectors[0].hitag = 1;
  m->sectors[2].lotag = 15;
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

const InfoCase InfoCases[] = {
    {"purchase_pal19_tc", 2200, true, 19, 0, 0, 0, {}, 1, "Purchase (2200) - Invalid palette", PurchaseNotes},
    {"purchase_pal19_game", 2200, false, 19, 0, 0, 0, {}, 1, "No information", ""},
    {"purchase_pal14_tc", 2200, true, 14, 0, 0, 0, {}, 1, "Purchase (2200) - Battery", PurchaseNotes},
    {"respawn_tc", 9, true, 0, 0, 0, 0, {}, 1, "Respawn (9) - Respawn doesn't seem to work with Varkhal TC", ""},
    {"respawn_game", 9, false, 0, 0, 0, 0, {}, 1, "Respawn (9)", ""},
    {"panel_both_sloped", 487, true, 2, 0, 0, 8192, {0, 0, -8192, 8192, Sloped, Sloped}, 1,
     "Panel (487) - \nSurface damaging - warning: do not use on gradient", PanelNotes},
    {"panel_both_sloped_elsewhere", 487, true, 2, 0, 0, 5, {0, 0, -8192, 8192, Sloped, Sloped}, 1,
     "Panel (487) - \nSurface damaging - warning: do not use on gradient", PanelNotes},
    {"panel_flat_floor", 487, true, 2, 0, 0, 8192, {0, 0, -8192, 8192, Sloped, 0}, 1, "Panel (487) - \nFloor surface damaging", PanelNotes},
    {"panel_flat_ceiling", 487, true, 2, 0, 0, -8192, {0, 0, -8192, 8192, 0, Sloped}, 1, "Panel (487) - \nCeiling surface damaging", PanelNotes},
    {"panel_near_flat", 487, true, 2, 0, 0, 8191, {0, 0, -8192, 8192, 0, 0}, 1,
     "Panel (487) - \nSurface damaging - warning: appears to far from surface", PanelNotes},
    {"panel_near_sloped_floor", 487, true, 2, 0, 0, 8193, {0, 0, -8192, 8192, 0, Sloped}, 1,
     "Panel (487) - \nSurface damaging - warning: on a gradient or to far from surface", PanelNotes},
    {"panel_wall", 487, true, 0, 0, 0, 0, {}, 1, "Panel (487) - \nWall damaging", PanelNotes},
    {"panel_ladder", 487, true, 10, 0, 0, 0, {}, 1, "Panel (487) - Ladder", PanelNotes},
    {"panel_game", 487, false, 2, 0, 0, 0, {}, 1, "No information", ""},
    {"rifle_flame", 1715, true, 9, 0, 0, 0, {}, 1, "Delayed person (1715) - Operative (flame thrower)", RifleNotes},
    {"people_target", 489, true, 10, 0, 0, 0, {}, 1, "People (489) - Personnel acquistion target", nullptr},
    {"people_civilian", 489, true, 3, 0, 0, 0, {}, 1, "People (489) - Civilian", nullptr},
    {"sign", 71, true, 0, 0, 0, 0, {}, 1, "Sign (71) - \"Flamethrower\"", ""},
    {"persuadatron", 55, true, 0, 0, 0, 0, {}, 1, "Persuadatron (55)",
     "Used for personnel acquisition missions with sprite 489 (human) of pal 10 and sprite 60 (drop zone)."},
    {"canister_tc", 1247, true, 0, 0, 0, 0, {}, 1, "C-9 canister (1247)", ""},
    {"canister_game", 1247, false, 0, 0, 0, 0, {}, 1, "C-9 canister (1247)", ""},
    {"vent_panel", 342, false, 0, 0, 0, 0, {}, 1, "Vent panel (342) - un damaged", ""},
    {"se_door_100", 1, false, 0, 10, 100, 0, {}, 1, "Sector effector (1) - Door auto closes in 3 seconds (hitag 100)", SeNotes},
    {"se_door_minus33", 1, false, 0, 10, -33, 0, {}, 1, "Sector effector (1) - Door auto closes in -1 seconds (hitag -33)", SeNotes},
    {"se_elevator_bottom", 1, false, 0, 17, 0, 0, {15, 0}, 1, "Sector effector (1) - Elevator transport - bottom floor", SeNotes},
    {"se_elevator_top", 1, false, 0, 17, 0, 0, {15, 1}, 1, "Sector effector (1) - Elevator transport - top floor", SeNotes},
    {"se_elevator_hitag2", 1, false, 0, 17, 0, 0, {15, 2}, 1, "Sector effector (1) - Elevator transport - unknown hitag", SeNotes},
    {"se_elevator_st16", 1, false, 0, 17, 0, 0, {16, 0}, 1, "Sector effector (1) - Elevator transport - needs ST 15", SeNotes},
    {"se_water_below", 1, false, 0, 7, 0, 0, {2, 0}, 1, "Sector effector (1) - Water transport - below surface", SeNotes},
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
    {"se_door_no_sector", 1, false, 0, 10, 64, 0, {}, -5, "Sector effector (1) - Door auto closes in 2 seconds (hitag 64)", SeNotes},
    {"panel_surface_no_sector", 487, true, 2, 0, 0, 0, {}, -1, "Panel (487) - No information", PanelNotes},
    {"panel_red_flag_no_sector", 487, true, 13, 0, 0, 0, {}, 2, "Panel (487) - Red flag*", PanelNotes},
};

class Catalogue : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Catalogue, TitleAndNotes) {
  const InfoCase& c = GetParam();
  auto map = MapFor(c);
  const SpriteInfo info = SpriteInformation(*map, 0, c.tc);
  EXPECT_EQ(info.SpriteInfoTitle, c.title);
  if (c.notes == SeNotes) {
    EXPECT_TRUE(info.SpriteInfoNotes.starts_with("Lotags\r\n 0  - Rotating sector\r\n")) << info.SpriteInfoNotes;
  } else if (c.notes) {
    EXPECT_EQ(info.SpriteInfoNotes, c.notes);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, Catalogue, ::testing::ValuesIn(InfoCases),
                         [](const ::testing::TestParamInfo<InfoCase>& i) { return std::string(i.param.name); });

TEST(Catalogue, SectorEffectorNotes) {
  InfoCase c{"se", 1, false};
  auto map = MapFor(c);
  const std::string notes = SpriteInformation(*map, 0, false).SpriteInfoNotes;
  EXPECT_TRUE(notes.starts_with("Lotags\r\n 0  - Rotating sector\r\n 1  - Pivot point for SE 0\r\n"));
  EXPECT_NE(notes.find("\r\n 17 - Elevator transport (ST 15, SHT 1/0)\r\n 19 - Shot touchplate ceiling down\r\n"), std::string::npos);
  EXPECT_TRUE(notes.ends_with("\r\n 33 - Earthquakes debris\r\n 34 - Shooting sector"));
  std::size_t lines = 1;
  for (std::size_t at = notes.find("\r\n"); at != std::string::npos; at = notes.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 31u);
}

TEST(Catalogue, SpriteOutsideTheTableReadsNothing) {
  auto map = std::make_unique<MapDocument>();
  map->numsprites = 0;
  map->sprites[0].picnum = 1247;  // past the count but in the table: read as stored
  EXPECT_EQ(SpriteInformation(*map, 0, false).SpriteInfoTitle, "C-9 canister (1247)");
  for (int index : {-1, MaxSprites, 1 << 20}) {
    const SpriteInfo info = SpriteInformation(*map, index, true);
    EXPECT_EQ(info.SpriteInfoTitle, "No information") << index;
    EXPECT_EQ(info.SpriteInfoNotes, "") << index;
  }
}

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
  t.id = 2;
  t.controls = {{168, ControlKind::Static, "", 0, 0, 0, 0, StyleNone}, {161, ControlKind::Edit, "old", 0, 0, 0, 0, StyleMultiline | StyleReadOnly}};
  ScriptedHost host;
  Dialog dialog(t, nullptr, host, 100, NoOwner);
  ShowSpriteInformation(dialog, *state, false);
  EXPECT_EQ(dialog.GetDlgItemText(168), "Sector effector (1) - Elevator transport - needs ST 15");
  EXPECT_TRUE(dialog.GetDlgItemText(161).starts_with("Lotags\r\n"));

  m.sprites[3].picnum = 0;
  ShowSpriteInformation(dialog, *state, true);
  EXPECT_EQ(dialog.GetDlgItemText(168), "No information");
  EXPECT_EQ(dialog.GetDlgItemText(161), "");
}

// Every entry, every row of its part table and every panel surface text can
// be reached by some sprite.
TEST(Catalogue, EveryEntrysTextsAreReachable) {
  std::set<std::string> surfacesSeen;
  int entries = 0;
  for (const CatalogueEntry& entry : SpriteCatalogue()) {
    ++entries;
    SCOPED_TRACE(entry.title);
    const std::string title = entry.title;
    const std::string notes = entry.notes ? entry.notes : "";
    auto check = [&](MapDocument& m, const std::string& part) {
      m.sprites[0].picnum = entry.picnum;
      const SpriteInfo info = SpriteInformation(m, 0, entry.varkhalTc);
      std::string want = title;
      if (!entry.parts.empty()) want.replace(want.find("%s"), 2, part);
      EXPECT_EQ(info.SpriteInfoTitle, want);
      EXPECT_EQ(info.SpriteInfoNotes, notes);
      return info.SpriteInfoTitle;
    };
    auto fresh = [] {
      auto m = std::make_unique<MapDocument>();
      m->numsectors = 1;
      m->numsprites = 1;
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
    EXPECT_NE(title.find("%s"), std::string::npos);
    for (const PartRow& row : entry.parts) {
      auto m = fresh();
      SpriteRecord& s = m->sprites[0];
      SectorRecord& sector = m->sectors[0];
      if (row.key == PartKey::Pal) s.pal = static_cast<std::int8_t>(row.value);
      if (row.key == PartKey::Lotag) s.lotag = static_cast<std::int16_t>(row.value);
      if (row.key == PartKey::Any) {
        s.pal = 100;     // no palette of the tables
        s.lotag = 5000;  // no lotag of the tables
      }
      if (row.sectorTest == SectorTest::Lotag || row.sectorTest == SectorTest::LotagAndHitag) sector.lotag = row.sectorLotag;
      if (row.sectorTest == SectorTest::LotagAndHitag) sector.hitag = row.sectorHitag;
      if (row.fill == PartFill::Text) check(*m, row.text);
      if (row.fill == PartFill::DoorClose) {
        s.hitag = 96;
        check(*m, DoorCloseText(96));
      }
      if (row.fill == PartFill::PanelSurface) {
        for (const SurfaceRow& surface : PanelSurfaceTexts()) {
          sector.ceilingz = -100;
          sector.floorz = 100;
          sector.ceilingstat = sector.floorstat = 0;
          s.z = 0;
          switch (surface.test) {
            case SurfaceTest::BothSloped: sector.ceilingstat = sector.floorstat = Sloped; break;
            case SurfaceTest::AtFlatCeiling: s.z = -100; sector.floorstat = Sloped; break;
            case SurfaceTest::AtFlatFloor: s.z = 100; sector.ceilingstat = Sloped; break;
            case SurfaceTest::NeitherSloped: break;
            case SurfaceTest::Otherwise: sector.ceilingstat = Sloped; break;
          }
          check(*m, surface.text);
          surfacesSeen.insert(surface.text);
        }
      }
    }
  }
  EXPECT_EQ(entries, 22 + 88 + 2);
  EXPECT_EQ(surfacesSeen.size(), 5u);
}

TEST(Catalogue, DoorCloseTextTruncatesTowardZero) {
  EXPECT_EQ(DoorCloseText(100), "Door auto closes in 3 seconds (hitag 100)");
  EXPECT_EQ(DoorCloseText(-33), "Door auto closes in -1 seconds (hitag -33)");
  EXPECT_EQ(DoorCloseText(-31), "Door auto closes in 0 seconds (hitag -31)");
}

}  // namespace
}  // namespace tamsorix
