// The sprite editor on the scripted host: its fields and kinds, the
// orientation box, its steps and which of them store, the TC and auto-update
// switches and the help table.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainWindowProc.h"
#include "editors/SpriteCatalogue.h"
#include "editors/SpriteEditor.h"
#include "art/TilePictures.h"
#include "map/MapFlags.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/TileChooserTemplate.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFolder.h"

namespace tamsorix {
namespace {

// Shared set-up: a fresh program whose sprite i has x = 100 * i, so the X box alone tells which
// record is on show. Each run of the editor works on this same state, so a second Run sees what
// the first one left behind.
struct Fixture {
  // Must stay the first member: the references below bind into it, and members are initialised in
  // declaration order.
  std::unique_ptr<Program> program = MakeProgram();
  MapState& map = program->map;
  MapDocument& doc = program->map.document;
  EditorFlags& flags = program->editors;
  ScriptedHost host;
  test::TempDir folder;  // where the editor looks for tiles
  // Declared after folder and program because its initialiser reads both.
  TileContext tiles{FolderSource(folder.path()), program->palette, program->paletteHistory, program->loaded};
  // The folder's tiles and colour files (testsupport/TileFolder.h).
  void WriteTiles(bool colours = true) {
    folder.Write("TILES000.ART", test::MakeTileFileBytes(test::FolderTileFile()));
    // Leaving out the colour file gives a folder that has tiles but no palette.
    if (colours) folder.Write("palette.dat", test::PaletteFileText(*test::DistinctColours()));
  }
  // With 50 sprites and 20 sectors the last valid indices are 49 and 19, the numbers that the
  // wrapping tests expect.
  explicit Fixture(int sprites = 50) {
    doc.numsectors = 20;
    doc.numsprites = sprites;
    for (int i = 0; i < sprites; ++i) {
      SpriteRecord& s = doc.sprites[static_cast<std::size_t>(i)];
      s.x = 100 * i;
      s.picnum = 1;
      // The remainder keeps the sector within 0 to 19; sprite 23, for example, gets sector 3.
      s.sectnum = static_cast<std::int16_t>(i % 20);
    }
  }
  // The script is queued before the editor opens, since the editor call returns only once the
  // dialog is over. Checks after Run therefore see what was stored, while checks inside the script
  // see the open dialog.
  void Run(ScriptedHost::DialogScript script) {
    host.dialogScripts.push_back(std::move(script));
    RunSpriteEditor(map, flags, tiles, host, MainWindowId);
  }
};

TEST(SpriteEditor, ShowsEveryFieldByItsKindAndStoresItBack) {
  Fixture f;
  f.map.CurrentSprite = 3;
  SpriteRecord& s = f.doc.sprites[3];
  // Above 127, so a repeat read as a signed byte would show -56 instead of 200.
  s.xrepeat = 200;
  s.yrepeat = 255;
  // The same bit pattern in a signed field: 200 - 256 = -56, which is the text expected in the
  // palette box.
  s.pal = static_cast<std::int8_t>(200);
  s.picnum = 65535;
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int.
  s.z = -2147483647 - 1;
  // The bit 2048 has no box in the dialog, so OK drops it while the three bits with boxes survive.
  s.cstat = SpriteBlocking | SpriteWallAligned | SpriteInvisible | 2048;
  s.owner = -1;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(SpCurrentSpriteBox), "3");
    EXPECT_EQ(d.GetDlgItemText(SpX), "300");
    EXPECT_EQ(d.GetDlgItemText(SpZ), "-2147483648");
    EXPECT_EQ(d.GetDlgItemText(SpXRepeat), "200");
    EXPECT_EQ(d.GetDlgItemText(SpYRepeat), "255");
    EXPECT_EQ(d.GetDlgItemText(SpPalette), "-56");
    EXPECT_EQ(d.GetDlgItemText(SpImage), "65535");
    EXPECT_EQ(d.GetDlgItemText(SpOwner), "-1");
    EXPECT_EQ(d.IsDlgButtonChecked(SpBlocking), ButtonChecked);
    EXPECT_EQ(d.IsDlgButtonChecked(SpInvisible), ButtonChecked);
    EXPECT_EQ(d.IsDlgButtonChecked(SpOrientation), ButtonChecked);  // wall sprite
    EXPECT_EQ(d.IsDlgButtonChecked(SpTranslucent), ButtonUnchecked);
    EXPECT_EQ(d.GetDlgItemText(SpTcInfo), "Enable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(SpAutoUpdate), "Disable auto update");
    d.UserClick(IdOk);
  });
  // Unchanged except the bit without a box.
  EXPECT_EQ(s.xrepeat, 200);
  EXPECT_EQ(s.yrepeat, 255);
  // The cast back to unsigned compares the raw byte, as the field itself reads as -56.
  EXPECT_EQ(static_cast<std::uint8_t>(s.pal), 200);
  EXPECT_EQ(s.picnum, 65535);
  EXPECT_EQ(s.z, -2147483647 - 1);
  EXPECT_EQ(s.cstat, SpriteBlocking | SpriteWallAligned | SpriteInvisible);
  EXPECT_EQ(s.owner, -1);
}

TEST(SpriteEditor, TheOrientationBoxHasThreeStates) {
  // Wall and floor bits together are the odd case: the box shows empty, and merely pressing OK
  // then clears both bits.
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
    // A new fixture per case, so that bits stored by one case cannot reach the next.
    Fixture f;
    f.doc.sprites[0].cstat = c.bits;
    f.Run([&](Dialog& d) {
      EXPECT_EQ(d.IsDlgButtonChecked(SpOrientation), c.shown) << c.bits;
      d.UserClick(IdOk);
    });
    EXPECT_EQ(f.doc.sprites[0].cstat, c.stored) << c.bits;
  }
  // A click steps empty, ticked, indeterminate, empty.
  Fixture f;
  f.Run([&](Dialog& d) {
    const int expected[] = {ButtonChecked, ButtonIndeterminate, ButtonUnchecked};
    for (int e : expected) {
      d.UserClick(SpOrientation);
      EXPECT_EQ(d.IsDlgButtonChecked(SpOrientation), e);
    }
    // The loop ended on the empty state, so two more clicks lead through ticked to indeterminate,
    // which OK stores as the floor bit.
    d.UserClick(SpOrientation);
    d.UserClick(SpOrientation);
    d.UserClick(IdOk);
  });
  EXPECT_EQ(f.doc.sprites[0].cstat, SpriteFloorAligned);
}

TEST(SpriteEditor, StepsStoreAndWrap) {
  // A step that overshoots lands on the opposite end and does not carry the remainder: 45 + 10
  // passes 49 and gives 0, not 5, and 3 - 10 falls below 0 and gives 49, not 43.
  const struct {
    int button;
    int from;
    int to;
  } cases[] = {
      {SpNext, 0, 1},     {SpNext, 49, 0},    {SpLast, 0, 49},    {SpLast, 10, 9},
      {SpNextTen, 45, 0}, {SpNextTen, 5, 15}, {SpLastTen, 3, 49}, {SpLastTen, 30, 20},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.map.CurrentSprite = c.from;
    f.Run([&](Dialog& d) {
      d.UserType(SpLotag, "77");  // lotag, stored into the sprite left
      d.UserClick(c.button);
      EXPECT_EQ(d.GetDlgItemText(SpCurrentSpriteBox), std::to_string(c.to));
      // X is 100 times the index, so this shows that the boxes were refilled from the new record
      // and not just the number changed.
      EXPECT_EQ(d.GetDlgItemText(SpX), std::to_string(100 * c.to));
    });
    EXPECT_EQ(f.map.CurrentSprite, c.to) << c.button << " from " << c.from;
    // OK is not clicked in the script, so the 77 can only have come from the step itself.
    EXPECT_EQ(f.doc.sprites[static_cast<std::size_t>(c.from)].lotag, 77) << c.button;
  }
}

TEST(SpriteEditor, CurrentSpriteMovesWithoutStoring) {
  Fixture f;
  f.map.CurrentSprite = 4;
  f.Run([&](Dialog& d) {
    d.UserType(SpLotag, "77");
    // Too large a number selects sprite 0, whereas a negative one, tried next, selects the last
    // sprite, 49.
    d.UserType(SpCurrentSpriteBox, "999");  // beyond 50 sprites
    d.UserClick(SpCurrentSprite);
    EXPECT_EQ(f.map.CurrentSprite, 0);
    d.UserType(SpCurrentSpriteBox, "-1");
    d.UserClick(SpCurrentSprite);
    EXPECT_EQ(f.map.CurrentSprite, 49);
    d.UserType(SpCurrentSpriteBox, "12");
    d.UserClick(SpCurrentSprite);
    EXPECT_EQ(f.map.CurrentSprite, 12);
  });
  // The typed 77 is lost on the first move, in contrast to the step buttons, which store before
  // they leave.
  EXPECT_EQ(f.doc.sprites[4].lotag, 0);
}

TEST(SpriteEditor, SectorNumStoresAndSelectsTheSpritesSector) {
  // With sectors 0 to 19, -1 becomes the last one, 19, and 20 becomes 0. Text that is no number
  // counts as 0.
  const struct {
    const char* typed;
    int sector;
  } cases[] = {{"7", 7}, {"-1", 19}, {"20", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    Fixture f;
    f.map.CurrentSprite = 2;
    // Sector 5 is none of the expected results, so every case has to change the selection to pass.
    f.map.CurrentSector = 5;
    f.Run([&](Dialog& d) {
      d.UserType(SpSectorBox, c.typed);
      // A second field shows that the button stores the other boxes too, not the sector number
      // alone.
      d.UserType(SpShade, "-3");
      d.UserClick(SpSector);
      EXPECT_EQ(d.GetDlgItemText(SpCurrentSpriteBox), "2");  // still the same sprite
    });
    EXPECT_EQ(f.map.CurrentSector, c.sector) << c.typed;
    EXPECT_EQ(f.doc.sprites[2].shade, -3);
  }
}

TEST(SpriteEditor, EmptyOrStaleSelections) {
  // After a map with fewer sprites: opens on the stale record, "Next" selects 0.
  Fixture f(10);
  f.map.CurrentSprite = 30;
  // The sprite table is longer than the sprite count, so record 30 can be written and shown
  // although only 10 sprites are in use.
  f.doc.sprites[30].x = 4242;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(SpX), "4242");
    d.UserClick(SpNext);
    EXPECT_EQ(f.map.CurrentSprite, 0);
  });
  // No sprites at all: "Last" and "<<" select 0, not -1.
  Fixture e(0);
  e.Run([&](Dialog& d) {
    d.UserClick(SpLast);
    EXPECT_EQ(e.map.CurrentSprite, 0);
    d.UserClick(SpLastTen);
    EXPECT_EQ(e.map.CurrentSprite, 0);
    d.UserClick(IdCancel);
  });
  // A selection outside the table is brought into it.
  Fixture g(10);
  g.map.CurrentSprite = 70000;
  g.Run([&](Dialog& d) { EXPECT_EQ(d.GetDlgItemText(SpCurrentSpriteBox), "0"); });
}

TEST(SpriteEditor, TcAndAutoUpdateSwitchesKeepTheirValues) {
  Fixture f;
  f.doc.sprites[0].picnum = 1247;  // described in the game's catalogue
  f.Run([&](Dialog& d) {
    // The expected title comes from the catalogue lookup on the stored record, so the test does
    // not depend on its wording. The last argument selects the TC information.
    const std::string stored = SpriteInformation(f.doc, 0, false).SpriteInfoTitle;
    EXPECT_EQ(d.GetDlgItemText(SpInfoTitle), stored);
    d.UserType(SpImage, "2200");  // typed, not stored: the information stays
    // The caption names what the next click will do, so it reads "Disable" while the information
    // is enabled. Switching must also leave the typed 2200 in its box.
    d.UserClick(SpTcInfo);
    EXPECT_TRUE(f.flags.TcInfoEnabled);
    EXPECT_EQ(d.GetDlgItemText(SpTcInfo), "Disable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(SpInfoTitle), SpriteInformation(f.doc, 0, true).SpriteInfoTitle);
    EXPECT_EQ(d.GetDlgItemText(SpImage), "2200");
    d.UserClick(SpAutoUpdate);
    EXPECT_FALSE(f.flags.AutoUpdateEnabled);
    EXPECT_EQ(d.GetDlgItemText(SpAutoUpdate), "Enable auto update");
    d.UserClick(SpUpdate);  // Update: the stored record's information, nothing stored
    EXPECT_EQ(d.GetDlgItemText(SpInfoTitle), SpriteInformation(f.doc, 0, true).SpriteInfoTitle);
    d.UserClick(IdCancel);
  });
  // Neither switch nor Update stores the boxes, and Cancel discards them, so the typed 2200 never
  // reaches the record.
  EXPECT_EQ(f.doc.sprites[0].picnum, 1247);
  // The editor is opened a second time: both switches live in the program's flags and not in the
  // dialog, so the captions must still match them.
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(SpTcInfo), "Disable Varkhal TC sprite information");
    EXPECT_EQ(d.GetDlgItemText(SpAutoUpdate), "Enable auto update");
  });
}

TEST(SpriteEditor, HelpTable) {
  int count = 0;
  for (const HelpPair& p : SpriteEditorHelp()) {
    // A pair of zeros ends the table and is not counted.
    if (p.control == 0 && p.context == 0) break;
    // Contexts run without gaps in table order, so the 45 entries cover 100 to 144. A new entry in
    // the middle would shift all those after it.
    EXPECT_EQ(p.context, 100 + count) << p.control;
    EXPECT_NE(SpriteEditorTemplate().Find(p.control), nullptr) << p.control;
    ++count;
  }
  EXPECT_EQ(count, 45);
  // The loop checks only the numbering; these samples tie particular controls to their contexts,
  // which swapped entries would break.
  const std::pair<int, int> pairs[] = {{SpX, 100},          {SpOrientation, 109},      {SpSectorBox, 121},
                                       {SpAutoUpdate, 122}, {SpCurrentSpriteBox, 129}, {SpSector, 142},
                                       {SpInfoNotes, 132}};
  for (auto [control, context] : pairs) EXPECT_EQ(HelpContextFor(SpriteEditorHelp(), control), context) << control;
  Fixture f;
  f.Run([&](Dialog& d) { d.RequestHelp(SpOrientation); });
  const auto helps = f.host.CallsOf(HostCall::Kind::WinHelp);
  // Has to stop the test on failure, because the next line reads the first element.
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].helpContext, 109);
}

TEST(SpriteEditor, FieldBoxesTakeAnyText) {
  const DialogTemplate& t = SpriteEditorTemplate();
  for (int id : {SpCurrentSpriteBox, SpX,         SpY,         SpZ,       SpAngle,   SpSectorBox, SpImage,   SpShade,
                 SpPalette,          SpClipping,  SpStatus,    SpXRepeat, SpYRepeat, SpXOffset,   SpYOffset, SpOwner,
                 SpXVelocity,        SpYVelocity, SpZVelocity, SpLotag,   SpHitag,   SpExtra}) {
    // A missing control ends the test here, before the pointer is used below.
    ASSERT_NE(t.Find(id), nullptr) << id;
    EXPECT_EQ(t.Find(id)->kind, ControlKind::Edit) << id;
    // Boxes must accept a minus sign, as several fields hold negative values, and other tests type
    // "-1" and "abc" into them.
    EXPECT_FALSE(t.Find(id)->Has(StyleNumber)) << id;
  }
  // This kind moves through its three states by itself on each click, the cycle that the
  // orientation test walks through.
  EXPECT_EQ(t.Find(SpOrientation)->kind, ControlKind::AutoThreeState);
}

// The picture beside the information shows the current sprite's tile,
// fitted to it, and the line under it its number and size; both follow
// every refill.
TEST(SpriteEditor, ThePictureShowsTheSpritesTileOnEveryRefill) {
  Fixture f(3);
  f.WriteTiles();
  f.doc.sprites[0].picnum = 8;
  f.doc.sprites[1].picnum = 4;   // an empty tile
  f.doc.sprites[2].picnum = -1;  // 65535: no tile at all
  // Opened after the files are written; the expected picture is then built from the same tiles and
  // colours that the editor is given.
  const TileSet tiles = TileSet::Open(f.tiles.source);
  const TileColourMap colours = Palette0Colours(*test::DistinctColours());
  std::vector<std::string> texts;
  f.Run([&](Dialog& d) {
    const RgbaImage expected = TilePicture(tiles, 8, colours, d.GetDlgItemPixelSize(SpTilePicture));
    // Without this, two empty pictures would compare equal and the check would prove nothing. On
    // failure it leaves only the script, and the test goes on after Run.
    ASSERT_FALSE(expected.pixels.empty());
    EXPECT_EQ(d.GetDlgItemPicture(SpTilePicture).width, expected.width);
    EXPECT_EQ(d.GetDlgItemPicture(SpTilePicture).rgba, expected.pixels);
    texts.push_back(d.GetDlgItemText(SpTileText));
    d.UserClick(SpNext);
    // An empty tile clears the earlier picture but still gets its line of text.
    EXPECT_TRUE(d.GetDlgItemPicture(SpTilePicture).rgba.empty());
    texts.push_back(d.GetDlgItemText(SpTileText));
    d.UserClick(SpNext);
    EXPECT_TRUE(d.GetDlgItemPicture(SpTilePicture).rgba.empty());
    // Going back to sprite 0 shows that the picture line recovers after two sprites with nothing
    // to draw.
    d.UserType(SpCurrentSpriteBox, "0");
    d.UserClick(SpCurrentSprite);
    texts.push_back(d.GetDlgItemText(SpTileText));
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"Tile 8  20x32", "Tile 4  empty", "Tile 8  20x32"}));
  EXPECT_EQ(f.host.Count(HostCall::Kind::MessageBox), 0);
  EXPECT_TRUE(f.program->loaded.Has(PaletteLoaded)) << "the palette was loaded silently for the picture";
}

TEST(SpriteEditor, ThePictureSaysWhenThereAreNoTilesOrNoPalette) {
  Fixture none(1);
  none.Run([](Dialog& d) {
    EXPECT_TRUE(d.GetDlgItemPicture(SpTilePicture).rgba.empty());
    EXPECT_EQ(d.GetDlgItemText(SpTileText), "No tiles found");
  });
  Fixture grey(1);
  // Tiles without a palette are still drawn, and the text gains a second line that says so.
  grey.WriteTiles(false);
  grey.Run([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(SpTileText), "Tile 1  11x15\nno palette found");
    EXPECT_FALSE(d.GetDlgItemPicture(SpTilePicture).rgba.empty());
  });
}

// A double click or Ctrl+T in the Image box opens the tile chooser on the
// box's number: Return puts the choice into the box and the picture,
// which OK then stores; Escape leaves both as they were.
TEST(SpriteEditor, TheImageBoxOpensTheTileChooser) {
  // Both ways of opening the chooser are combined with both ways of leaving it, four runs in all.
  for (bool key : {false, true})
    for (bool escape : {false, true}) {
      Fixture f(1);
      f.WriteTiles();
      f.doc.sprites[0].picnum = 8;
      std::string opened, inBox, text;
      // Two dialogs run here, one inside the other, so two scripts are queued in the order of
      // opening: the editor's first, then the chooser's. The chooser has already closed when the
      // opening call returns, so the box and text read next show its outcome.
      f.host.dialogScripts.push_back([&](Dialog& d) {
        key ? d.UserChooserKey(SpImage) : d.UserDoubleClick(SpImage);
        inBox = d.GetDlgItemText(SpImage);
        text = d.GetDlgItemText(SpTileText);
        d.PressEnter();
      });
      f.host.dialogScripts.push_back([&](Dialog& d) {
        opened = d.GetDlgItemText(TcNumber);
        // One step to the right moves the choice from tile 8 to 9.
        d.UserPictureKey(TcGrid, DialogKey::Right);
        escape ? d.PressEscape() : d.PressEnter();
      });
      RunSpriteEditor(f.map, f.flags, f.tiles, f.host, MainWindowId);
      EXPECT_EQ(opened, "8");
      EXPECT_EQ(inBox, escape ? "8" : "9");
      EXPECT_EQ(text, escape ? "Tile 8  20x32" : "Tile 9  27x13");
      // Enter closes the editor in both cases, so after Escape in the chooser it is the old 8 that
      // gets stored again.
      EXPECT_EQ(f.doc.sprites[0].picnum, escape ? 8 : 9);
    }
  // With no tiles: the message, and the box as it was.
  Fixture f(1);
  f.doc.sprites[0].picnum = 8;
  f.Run([](Dialog& d) {
    d.UserDoubleClick(SpImage);
    EXPECT_EQ(d.GetDlgItemText(SpImage), "8");
  });
  EXPECT_EQ(f.host.MessageTexts(), (std::vector<std::string>{NoTilesFoundText(f.tiles.source)}));
  // Only the editor itself ran as a dialog; without tiles the chooser does not open at all.
  EXPECT_EQ(f.host.Count(HostCall::Kind::RunModal), 1);
}

}  // namespace
}  // namespace tamsorix
