// The sprite editor on the scripted host: its fields and kinds, the
// orientation box, its steps and which of them store, the TC and auto-update
// switches and the help table.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainWindowProc.h"
#include "editors/SpriteCatalogue.h"
#include "editors/SpriteEditor.h"
#include "map/MapFlags.h"
#include "resources/SpriteEditorTemplate.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

struct Fixture {
  std::unique_ptr<Program> program = MakeProgram();
  MapState& map = program->map;
  MapDocument& doc = program->map.document;
  EditorFlags& flags = program->editors;
  ScriptedHost host;
  explicit Fixture(int sprites = 50) {
    doc.numsectors = 20;
    doc.numsprites = sprites;
    for (int i = 0; i < sprites; ++i) {
      SpriteRecord& s = doc.sprites[static_cast<std::size_t>(i)];
      s.x = 100 * i;
      s.picnum = 1;
      s.sectnum = static_cast<std::int16_t>(i % 20);
    }
  }
  void Run(ScriptedHost::DialogScript script) {
    host.dialogScripts.push_back(std::move(script));
    RunSpriteEditor(map, flags, host, MainWindowId);
  }
};

TEST(SpriteEditor, ShowsEveryFieldByItsKindAndStoresItBack) {
  Fixture f;
  f.map.CurrentSprite = 3;
  SpriteRecord& s = f.doc.sprites[3];
  s.xrepeat = 200;
  s.yrepeat = 255;
  s.pal = static_cast<std::int8_t>(200);
  s.picnum = 65535;
  s.z = -2147483647 - 1;
  s.cstat = SpriteBlocking | SpriteWallAligned | SpriteInvisible | 2048;
  s.owner = -1;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(146), "3");
    EXPECT_EQ(d.GetDlgItemText(111), "300");
    EXPECT_EQ(d.GetDlgItemText(113), "-2147483648");
    EXPECT_EQ(d.GetDlgItemText(118), "200");
    EXPECT_EQ(d.GetDlgItemText(119), "255");
    EXPECT_EQ(d.GetDlgItemText(116), "-56");
    EXPECT_EQ(d.GetDlgItemText(114), "65535");
    EXPECT_EQ(d.GetDlgItemText(165), "-1");
    EXPECT_EQ(d.IsDlgButtonChecked(101), ButtonChecked);
    EXPECT_EQ(d.IsDlgButtonChecked(110), ButtonChecked);
    EXPECT_EQ(d.IsDlgButtonChecked(105), ButtonChecked);  // wall sprite
    EXPECT_EQ(d.IsDlgButtonChecked(102), ButtonUnchecked);
    EXPECT_EQ(d.GetDlgItemText(164), "Enable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(167), "Disable auto update");
    d.UserClick(IdOk);
  });
  // Unchanged except the bit without a box.
  EXPECT_EQ(s.xrepeat, 200);
  EXPECT_EQ(s.yrepeat, 255);
  EXPECT_EQ(static_cast<std::uint8_t>(s.pal), 200);
  EXPECT_EQ(s.picnum, 65535);
  EXPECT_EQ(s.z, -2147483647 - 1);
  EXPECT_EQ(s.cstat, SpriteBlocking | SpriteWallAligned | SpriteInvisible);
  EXPECT_EQ(s.owner, -1);
}

TEST(SpriteEditor, TheOrientationBoxHasThreeStates) {
  const struct {
    std::uint16_t bits;
    int shown;
    std::uint16_t stored;
  } cases[] = {
      {SpriteWallAligned, ButtonChecked, SpriteWallAligned},
      {SpriteFloorAligned, ButtonIndeterminate, SpriteFloorAligned},
      {0, ButtonUnchecked, 0},
      {SpriteWallAligned | SpriteFloorAligned, ButtonUnchecked, 0},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.doc.sprites[0].cstat = c.bits;
    f.Run([&](Dialog& d) {
      EXPECT_EQ(d.IsDlgButtonChecked(105), c.shown) << c.bits;
      d.UserClick(IdOk);
    });
    EXPECT_EQ(f.doc.sprites[0].cstat, c.stored) << c.bits;
  }
  // A click steps empty, ticked, indeterminate, empty.
  Fixture f;
  f.Run([&](Dialog& d) {
    const int expected[] = {ButtonChecked, ButtonIndeterminate, ButtonUnchecked};
    for (int e : expected) {
      d.UserClick(105);
      EXPECT_EQ(d.IsDlgButtonChecked(105), e);
    }
    d.UserClick(105);
    d.UserClick(105);
    d.UserClick(IdOk);
  });
  EXPECT_EQ(f.doc.sprites[0].cstat, SpriteFloorAligned);
}

TEST(SpriteEditor, StepsStoreAndWrap) {
  const struct {
    int button;
    int from;
    int to;
  } cases[] = {
      {159, 0, 1}, {159, 49, 0}, {158, 0, 49}, {158, 10, 9}, {160, 45, 0}, {160, 5, 15}, {140, 3, 49}, {140, 30, 20},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.map.CurrentSprite = c.from;
    f.Run([&](Dialog& d) {
      d.UserType(128, "77");  // lotag, stored into the sprite left
      d.UserClick(c.button);
      EXPECT_EQ(d.GetDlgItemText(146), std::to_string(c.to));
      EXPECT_EQ(d.GetDlgItemText(111), std::to_string(100 * c.to));
    });
    EXPECT_EQ(f.map.CurrentSprite, c.to) << c.button << " from " << c.from;
    EXPECT_EQ(f.doc.sprites[static_cast<std::size_t>(c.from)].lotag, 77) << c.button;
  }
}

TEST(SpriteEditor, CurrentSpriteMovesWithoutStoring) {
  Fixture f;
  f.map.CurrentSprite = 4;
  f.Run([&](Dialog& d) {
    d.UserType(128, "77");
    d.UserType(146, "999");  // beyond 50 sprites
    d.UserClick(147);
    EXPECT_EQ(f.map.CurrentSprite, 0);
    d.UserType(146, "-1");
    d.UserClick(147);
    EXPECT_EQ(f.map.CurrentSprite, 49);
    d.UserType(146, "12");
    d.UserClick(147);
    EXPECT_EQ(f.map.CurrentSprite, 12);
  });
  EXPECT_EQ(f.doc.sprites[4].lotag, 0);
}

TEST(SpriteEditor, SectorNumStoresAndSelectsTheSpritesSector) {
  const struct {
    const char* typed;
    int sector;
  } cases[] = {{"7", 7}, {"-1", 19}, {"20", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    Fixture f;
    f.map.CurrentSprite = 2;
    f.map.CurrentSector = 5;
    f.Run([&](Dialog& d) {
      d.UserType(122, c.typed);
      d.UserType(115, "-3");
      d.UserClick(157);
      EXPECT_EQ(d.GetDlgItemText(146), "2");  // still the same sprite
    });
    EXPECT_EQ(f.map.CurrentSector, c.sector) << c.typed;
    EXPECT_EQ(f.doc.sprites[2].shade, -3);
  }
}

TEST(SpriteEditor, EmptyOrStaleSelections) {
  // After a map with fewer sprites: opens on the stale record, "Next" selects 0.
  Fixture f(10);
  f.map.CurrentSprite = 30;
  f.doc.sprites[30].x = 4242;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(111), "4242");
    d.UserClick(159);
    EXPECT_EQ(f.map.CurrentSprite, 0);
  });
  // No sprites at all: "Last" and "<<" select 0, not -1.
  Fixture e(0);
  e.Run([&](Dialog& d) {
    d.UserClick(158);
    EXPECT_EQ(e.map.CurrentSprite, 0);
    d.UserClick(140);
    EXPECT_EQ(e.map.CurrentSprite, 0);
    d.UserClick(IdCancel);
  });
  // A selection outside the table is brought into it.
  Fixture g(10);
  g.map.CurrentSprite = 70000;
  g.Run([&](Dialog& d) { EXPECT_EQ(d.GetDlgItemText(146), "0"); });
}

TEST(SpriteEditor, TcAndAutoUpdateSwitchesKeepTheirValues) {
  Fixture f;
  f.doc.sprites[0].picnum = 1247;  // described in the game's catalogue
  f.Run([&](Dialog& d) {
    const std::string stored = SpriteInformation(f.doc, 0, false).SpriteInfoTitle;
    EXPECT_EQ(d.GetDlgItemText(168), stored);
    d.UserType(114, "2200");  // typed, not stored: the information stays
    d.UserClick(164);
    EXPECT_TRUE(f.flags.TcInfoEnabled);
    EXPECT_EQ(d.GetDlgItemText(164), "Disable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(168), SpriteInformation(f.doc, 0, true).SpriteInfoTitle);
    EXPECT_EQ(d.GetDlgItemText(114), "2200");
    d.UserClick(167);
    EXPECT_FALSE(f.flags.AutoUpdateEnabled);
    EXPECT_EQ(d.GetDlgItemText(167), "Enable auto update");
    d.UserClick(166);  // Update: the stored record's information, nothing stored
    EXPECT_EQ(d.GetDlgItemText(168), SpriteInformation(f.doc, 0, true).SpriteInfoTitle);
    d.UserClick(IdCancel);
  });
  EXPECT_EQ(f.doc.sprites[0].picnum, 1247);
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(164), "Disable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(167), "Enable auto update");
  });
}

TEST(SpriteEditor, HelpTable) {
  int count = 0;
  for (const HelpPair& p : SpriteEditorHelp()) {
    if (p.control == 0 && p.context == 0) break;
    EXPECT_EQ(p.context, 100 + count) << p.control;
    EXPECT_NE(SpriteEditorTemplate().Find(p.control), nullptr) << p.control;
    ++count;
  }
  EXPECT_EQ(count, 43);
  const std::pair<int, int> pairs[] = {{111, 100}, {105, 109}, {122, 121}, {167, 122},
                                       {146, 129}, {157, 142}, {161, 132}};
  for (auto [control, context] : pairs) EXPECT_EQ(HelpContextFor(SpriteEditorHelp(), control), context) << control;
  Fixture f;
  f.Run([&](Dialog& d) { d.RequestHelp(105); });
  const auto helps = f.host.CallsOf(HostCall::Kind::WinHelp);
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].helpContext, 109);
}

TEST(SpriteEditor, FieldBoxesTakeAnyText) {
  const DialogTemplate& t = SpriteEditorTemplate();
  for (int id :
       {146, 111, 112, 113, 124, 122, 114, 115, 116, 117, 123, 118, 119, 120, 121, 165, 125, 126, 127, 128, 129, 130}) {
    ASSERT_NE(t.Find(id), nullptr) << id;
    EXPECT_EQ(t.Find(id)->kind, ControlKind::Edit) << id;
    EXPECT_FALSE(t.Find(id)->Has(StyleNumber)) << id;
  }
  EXPECT_EQ(t.Find(105)->kind, ControlKind::AutoThreeState);
}

}  // namespace
}  // namespace tamsorix
