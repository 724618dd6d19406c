// The wall and sector editor on the scripted host: what it shows, when it
// stores, where its buttons go, its file buttons and its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MainWindowProc.h"
#include "editors/SectorTypes.h"
#include "editors/WallSectorEditor.h"
#include "map/BulkOperations.h"
#include "map/MapFile.h"
#include "map/MapFlags.h"
#include "resources/OptimisationProcessorTemplate.h"
#include "resources/TileChooserTemplate.h"
#include "resources/WallSectorEditorTemplate.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFolder.h"

namespace tamsorix {
namespace {

// 100 sectors of 3 walls each; every record tells its index.
struct Fixture {
  // The references below point into this heap object, so it must be declared first: members are
  // initialised in declaration order. Tests change records through doc and read them back through
  // it after the editor has closed.
  std::unique_ptr<Program> program = MakeProgram();
  MapState& map = program->map;
  MapDocument& doc = program->map.document;
  ScriptedHost host;
  test::TempDir folder;  // where the editor looks for tiles
  // Built from folder's path and from parts of program, so both have to stand above it. A test may
  // still write tile files into the folder later, as long as it does so before the editor runs.
  TileContext tiles{FolderSource(folder.path()), program->palette, program->paletteHistory, program->loaded};
  // Fills the first `sectors` sectors and three times as many walls. With the default the last
  // valid indices are 99 and 299, the numbers the wrapping tests expect.
  Fixture(int sectors = 100) {
    doc.numsectors = sectors;
    doc.numwalls = sectors * 3;
    for (int s = 0; s < sectors; ++s) {
      SectorRecord& r = doc.sectors[static_cast<std::size_t>(s)];
      // Sector s owns walls 3s to 3s + 2, so sector 6 starts at wall 18 and sector 7 at wall 21.
      r.wallptr = static_cast<std::int16_t>(3 * s);
      r.wallnum = 3;
      r.floorz = 1000 * s;
      r.ceilingz = -1000 * s;
      r.floorpicnum = static_cast<std::int16_t>(s);
      r.lotag = 0;
    }
    for (int w = 0; w < doc.numwalls; ++w) {
      WallRecord& r = doc.walls[static_cast<std::size_t>(w)];
      r.x = w;
      r.picnum = static_cast<std::int16_t>(w);
      // Closes each sector's three walls into a loop: wall 3 points to 4, 4 to 5, and 5 back to 3.
      r.point2 = static_cast<std::int16_t>(w % 3 == 2 ? w - 2 : w + 1);
      // No wall has a neighbour. A test that wants a joined wall types one into the box, while the
      // untouched -1 serves to check how a negative target is wrapped.
      r.nextwall = -1;
      r.nextsector = -1;
    }
    doc.header.posx = 11;
  }
  // Runs the editor with `script`.
  void Run(ScriptedHost::DialogScript script) {
    // Scripts are taken in the order in which dialogs open, so this one must be queued before the
    // editor runs. A test whose editor opens a second dialog queues both scripts itself instead of
    // calling Run.
    host.dialogScripts.push_back(std::move(script));
    RunWallSectorEditor(map, program->loaded, tiles, host, MainWindowId);
  }
};

TEST(WallSectorEditor, ShowsTheCurrentRecordsByTheirKinds) {
  Fixture f;
  f.map.CurrentSector = 7;
  f.map.CurrentWall = 22;
  SectorRecord& s = f.doc.sectors[7];
  // The 128 is set beside the two named bits to show that storing rebuilds floorstat from the
  // check boxes instead of merging them into the old value.
  s.floorstat = PlaneSloped | PlaneAlign | 128;
  s.ceilingstat = PlaneParallax;
  // The byte 200 held in a signed field is 200 - 256 = -56, which is what the box shows. Storing
  // -56 gives the same byte back, so the round trip loses nothing.
  s.floorpal = static_cast<std::int8_t>(200);
  s.lotag = 20;
  WallRecord& w = f.doc.walls[22];
  w.pal = static_cast<std::int8_t>(200);
  w.cstat = WallMasked | WallTranslucentReversing;
  w.nextwall = -1;
  f.doc.header.ang = 1536;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(WsCurrentSectorBox), "7");
    EXPECT_EQ(d.GetDlgItemText(WsFirstWallBox), "21");
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "7000");
    EXPECT_EQ(d.GetDlgItemText(WsCeilingZ), "-7000");
    EXPECT_EQ(d.GetDlgItemText(WsFloorPalette), "-56");
    EXPECT_EQ(d.GetDlgItemText(WsFloorTexture), "7");
    EXPECT_EQ(d.GetDlgItemText(WsCurrentWallBox), "22");
    EXPECT_EQ(d.GetDlgItemText(WsWallX), "22");
    EXPECT_EQ(d.GetDlgItemText(WsWallPalette), "-56");
    EXPECT_EQ(d.GetDlgItemText(WsJoiningWallBox), "-1");
    EXPECT_EQ(d.GetDlgItemText(WsPlayerX), "11");
    EXPECT_EQ(d.GetDlgItemText(WsPlayerAngle), "1536");
    // The line follows the sector's lotag, 20 here. Comparing with SectorTypeLine itself checks
    // that the editor passes the right tag, not how the text is worded.
    EXPECT_EQ(d.GetDlgItemText(WsSectorTypeLine), SectorTypeLine(20));
    EXPECT_EQ(d.GetDlgItemText(WsSectorTypeLegend), SectorTypeLegend);
    for (int id : {WsFloorSloped, WsFloorAlign, WsCeilingParallax})
      EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonChecked) << id;
    for (int id :
         {WsFloorParallax, WsFloorSwap, WsFloorSmooth, WsFloorXFlip, WsFloorYFlip, WsCeilingSloped, WsCeilingAlign})
      EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonUnchecked) << id;
    // Reversing is ticked while Translucence, in the next list, is not: each box reflects its own
    // bit, and one does not imply the other.
    for (int id : {WsWallMasked, WsWallReversing}) EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonChecked) << id;
    for (int id : {WsWallClip, WsWallSwapped, WsWallAligned, WsWallXFlipped, WsWallOneWay, WsWallHitscan,
                   WsWallTranslucence, WsWallYFlipped})
      EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonUnchecked) << id;
    d.UserClick(IdOk);
  });
  // OK stored the boxes: the bit without a box went, the palette byte stayed.
  EXPECT_EQ(s.floorstat, PlaneSloped | PlaneAlign);
  // The field is signed and reads as -56, so it is cast to an unsigned byte before it is compared
  // with 200.
  EXPECT_EQ(static_cast<std::uint8_t>(s.floorpal), 200);
  EXPECT_EQ(static_cast<std::uint8_t>(w.pal), 200);
  EXPECT_EQ(w.cstat, WallMasked | WallTranslucentReversing);
  EXPECT_EQ(f.doc.header.ang, 1536);
}

TEST(WallSectorEditor, EveryStepStoresFirstThenRefills) {
  Fixture f;
  f.map.CurrentSector = 4;
  f.map.CurrentWall = 12;
  f.Run([&](Dialog& d) {
    // UserType replaces the whole text, minus sign included, although this box takes only digits
    // from typed keys.
    d.UserType(WsFloorZ, "-77");       // floorz of sector 4
    d.UserType(WsWallTexture, "500");  // picnum of wall 12
    d.UserClick(WsWallAligned);        // wall flag "Aligned"
    // Number parsing stops at the first character that is not a digit, so 12 is stored and the
    // refilled box shows the cleaned number.
    d.UserType(WsPlayerX, "12abc");    // player x
    // One sector step stores the sector, wall and player boxes together, not just the sector's.
    // The checks after it cover all three groups.
    d.UserClick(WsSectorNext);         // ">" (sector)
    EXPECT_EQ(f.map.CurrentSector, 5);
    EXPECT_EQ(f.map.CurrentWall, 12);  // sector steps leave the wall
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "5000");
    EXPECT_EQ(d.GetDlgItemText(WsWallTexture), "500");  // wall 12 again, as stored
    EXPECT_EQ(d.GetDlgItemText(WsPlayerX), "12");
    // Wall 12 is still selected, so the wall step stores 600 there before it moves to 13. Storing
    // after the move would leave 500 in wall 12 and put 600 in wall 13.
    d.UserType(WsWallTexture, "600");
    d.UserClick(WsWallNext);  // ">" (wall)
    EXPECT_EQ(f.map.CurrentWall, 13);
    EXPECT_EQ(f.map.CurrentSector, 5);
    d.UserType(WsFloorZ, "1");  // typed, then Cancel
    d.UserClick(IdCancel);
  });
  EXPECT_EQ(f.doc.sectors[4].floorz, -77);
  EXPECT_EQ(f.doc.walls[12].picnum, 600);
  EXPECT_EQ(f.doc.walls[12].cstat, WallAlignBottom);
  EXPECT_EQ(f.doc.header.posx, 12);
  EXPECT_EQ(f.doc.sectors[5].floorz, 5000);  // Cancel kept what was stored, dropped the rest
  EXPECT_EQ(f.map.CurrentSector, 5);         // and the selections stay for the next opening
  EXPECT_EQ(f.map.CurrentWall, 13);
}

// One button press: the selections before it, an optional box typed first, and the selections
// expected afterwards.
struct StepCase {
  int button;
  int fromSector, fromWall;
  int box;           // a box typed first, or 0
  const char* text;  // what is typed there
  int toSector, toWall;
};

TEST(WallSectorEditor, StepsAreWrappedAtBothEnds) {
  // The rule is not a modulo: a target below 0 becomes the last index, and a target at or past the
  // count becomes 0. From wall 5, ten back is -5 and gives 299; from wall 295, ten on is 305 and
  // gives 0. Typed numbers and the joining links obey the same rule.
  const StepCase cases[] = {
      {WsSectorPrevious, 0, 0, 0, "", 99, 0},     // "<" on sector 0
      {WsSectorNext, 99, 0, 0, "", 0, 0},         // ">" on the last sector
      {WsSectorPreviousTen, 3, 0, 0, "", 99, 0},  // "<<" from 3 of 100: 99, not 93
      {WsSectorNextTen, 95, 0, 0, "", 0, 0},      // ">>" from 95 of 100: 0, not 5
      {WsSectorNextTen, 10, 0, 0, "", 20, 0},
      {WsWallPrevious, 0, 0, 0, "", 0, 299},  // walls by numwalls
      {WsWallNext, 0, 299, 0, "", 0, 0},
      {WsWallPreviousTen, 0, 5, 0, "", 0, 299},
      {WsWallNextTen, 0, 295, 0, "", 0, 0},
      {WsWallNextTen, 0, 200, 0, "", 0, 210},
      {WsCurrentSector, 2, 0, WsCurrentSectorBox, "5000", 0, 0},  // "Current Sector" with 5000 of 100
      {WsCurrentSector, 2, 0, WsCurrentSectorBox, "42", 42, 0},
      {WsCurrentSector, 2, 0, WsCurrentSectorBox, "-1", 99, 0},
      {WsCurrentWall, 0, 2, WsCurrentWallBox, "77", 0, 77},
      {WsCurrentWall, 0, 2, WsCurrentWallBox, "300", 0, 0},
      {WsAdjacentWall, 0, 5, 0, "", 0, 3},                   // "Adjacent Wall": point2 of wall 5
      {WsJoiningWall, 0, 5, 0, "", 0, 299},                  // "Joining Wall" with nextwall -1: the last wall
      {WsJoiningSector, 3, 5, 0, "", 99, 5},                 // "Joining Sector" with nextsector -1: the last sector
      {WsJoiningWall, 0, 5, WsJoiningWallBox, "17", 0, 17},  // follows the box just stored
      {WsJoiningSector, 0, 5, WsJoiningSectorBox, "8", 8, 5},
      {WsFirstWall, 6, 0, 0, "", 6, 18},  // "First Wall" of sector 6
  };
  // A fresh fixture for each case keeps a box stored by one press, such as a joining wall of 17,
  // out of the next case.
  for (const StepCase& c : cases) {
    Fixture f;
    f.map.CurrentSector = c.fromSector;
    f.map.CurrentWall = c.fromWall;
    f.Run([&](Dialog& d) {
      // The box is typed before the click because the button stores the boxes and then reads its
      // target from what was stored.
      if (c.box != 0) d.UserType(c.box, c.text);
      d.UserClick(c.button);
    });
    EXPECT_EQ(f.map.CurrentSector, c.toSector) << c.button << " " << c.box << "=" << c.text;
    EXPECT_EQ(f.map.CurrentWall, c.toWall) << c.button << " " << c.box << "=" << c.text;
  }
}

TEST(WallSectorEditor, FirstWallStoresItsBoxBeforeItJumps) {
  Fixture f;
  f.map.CurrentSector = 2;
  f.Run([&](Dialog& d) {
    // Sector 2 begins with wallptr 6. Had the button jumped before storing, wall 6 would be
    // selected instead of 42.
    d.UserType(WsFirstWallBox, "42");
    d.UserClick(WsFirstWall);
    EXPECT_EQ(d.GetDlgItemText(WsCurrentWallBox), "42");
    // The fixture gives each wall its own index as x, so 42 here proves that the wall boxes were
    // refilled from the new record.
    EXPECT_EQ(d.GetDlgItemText(WsWallX), "42");
  });
  EXPECT_EQ(f.doc.sectors[2].wallptr, 42);
  EXPECT_EQ(f.map.CurrentWall, 42);
}

TEST(WallSectorEditor, NewWallNewSectorAndOpenDropWhatWasTyped) {
  Fixture f;
  f.map.CurrentWall = 4;
  f.map.CurrentSector = 1;
  f.Run([&](Dialog& d) {
    // Both halves are typed into, because New Wall refills the sector boxes as well as the wall
    // boxes. Without that refill, a later step would store the 999s.
    d.UserType(WsWallTexture, "999");
    d.UserType(WsFloorZ, "999");
    d.UserClick(WsNewWall);  // "New Wall"
    // The new record is appended: its index is the old count, 300, and the count becomes 301. New
    // Sector does the same with 100 and 101.
    EXPECT_EQ(f.map.CurrentWall, 300);
    EXPECT_EQ(d.GetDlgItemText(WsWallTexture), "0");  // the table's zeros at that index
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "1000");
    d.UserType(WsFloorZ, "999");
    d.UserClick(WsNewSector);  // "New Sector"
    EXPECT_EQ(f.map.CurrentSector, 100);
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "0");
    d.UserClick(IdCancel);
  });
  // Cancel does not undo the additions. It discards only text that has not been stored.
  EXPECT_EQ(f.doc.numwalls, 301);
  EXPECT_EQ(f.doc.numsectors, 101);
  EXPECT_EQ(f.doc.walls[4].picnum, 4);
  EXPECT_EQ(f.doc.sectors[1].floorz, 1000);
}

TEST(WallSectorEditor, NewWallAndNewSectorRefuseAFullTable) {
  Fixture f;
  // Only the counts are raised to the limits; the records past the fixture's own stay as they
  // were. The selections 8 and 9 differ from 0, so a refusal that reset them would show.
  f.doc.numwalls = MaxWalls;
  f.doc.numsectors = MaxSectors;
  f.map.CurrentWall = 8;
  f.map.CurrentSector = 9;
  f.Run([&](Dialog& d) {
    d.UserClick(WsNewWall);
    d.UserClick(WsNewSector);
    EXPECT_FALSE(d.HasEnded());
  });
  EXPECT_EQ(f.doc.numwalls, MaxWalls);
  EXPECT_EQ(f.doc.numsectors, MaxSectors);
  EXPECT_EQ(f.map.CurrentWall, 8);
  EXPECT_EQ(f.map.CurrentSector, 9);
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  // Both refusals must be there before they are indexed, and their order follows the two clicks.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, WallTableFullText);
  EXPECT_EQ(boxes[1].text, SectorTableFullText);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_NE(boxes[0].owner, MainWindowId);  // the editor owns it
}

TEST(WallSectorEditor, NewMapAsksFirstAndAnEmptyMapShowsRecordZero) {
  Fixture f;
  f.map.CurrentSector = 5;
  f.map.CurrentWall = 6;
  // The answers are used in order, so the first New Map is declined and has to leave everything
  // alone, and the second goes ahead.
  f.host.messageAnswers = {MbAnswer::No, MbAnswer::Yes};
  f.Run([&](Dialog& d) {
    d.UserClick(WsNewMap);
    EXPECT_EQ(f.doc.numsectors, 100);
    EXPECT_EQ(f.map.CurrentSector, 5);
    d.UserClick(WsNewMap);
    EXPECT_EQ(f.doc.numsectors, 0);
    EXPECT_EQ(f.doc.numwalls, 0);
    EXPECT_EQ(f.doc.numsprites, 0);
    EXPECT_EQ(f.doc.MapFileName.str(), "untitled.map");
    EXPECT_EQ(d.GetDlgItemText(WsCurrentSectorBox), "0");
    // With no records, every step selects 0 and shows record 0 as it is.
    for (int button :
         {WsSectorPrevious, WsSectorNext, WsSectorPreviousTen, WsSectorNextTen, WsCurrentSector, WsWallPrevious,
          WsWallNext, WsWallPreviousTen, WsWallNextTen, WsCurrentWall, WsJoiningWall, WsJoiningSector}) {
      // With a count of 0 the usual wrap would give count - 1 = -1 for a step back. The empty
      // table needs its own case, which selects 0 and keeps the index inside the array.
      d.UserClick(button);
      EXPECT_EQ(f.map.CurrentSector, 0) << button;
      EXPECT_EQ(f.map.CurrentWall, 0) << button;
    }
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "0");
  });
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure that you wish to create a new map?");
  EXPECT_EQ(boxes[0].title, "New Map");
  EXPECT_EQ(boxes[0].buttons, MbButtons::YesNo);
  // The question has no owner window, unlike the full table refusals, which belong to the editor.
  EXPECT_EQ(boxes[0].owner, NoOwner);
}

TEST(WallSectorEditor, SelectionsOutsideTheTablesAreBroughtIntoThem) {
  Fixture f;
  f.map.CurrentSector = 5000;
  // The correction happens on opening, before any button is pressed: 5000 is past 100 sectors and
  // becomes 0, while -3 is negative and becomes 299. The corrected numbers are also written back
  // to the map state.
  f.map.CurrentWall = -3;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(WsCurrentSectorBox), "0");
    EXPECT_EQ(d.GetDlgItemText(WsCurrentWallBox), "299");
    d.UserClick(IdOk);
  });
  EXPECT_EQ(f.map.CurrentSector, 0);
  EXPECT_EQ(f.map.CurrentWall, 299);
}

TEST(WallSectorEditor, OpenLoadsAMapAndSelectsItsFirstWallWrapped) {
  test::TempDir dir;
  // Three sectors give nine walls, so the last wall index in the saved map is 8.
  Fixture source(3);
  source.doc.sectors[0].wallptr = -5;  // a broken first wall
  source.doc.sectors[0].floorz = 4321;
  ASSERT_TRUE(WriteMapFile(source.doc, dir / "other.map"));
  dir.Write("broken.map", "abc");

  Fixture f;
  f.map.CurrentSector = 50;
  // One answer for each press of Open, in order: cancel, a file too short to be a map, and a good
  // map. The two failures must leave the selection at 50.
  f.host.fileAnswers = {std::nullopt, dir / "broken.map", dir / "other.map"};
  f.Run([&](Dialog& d) {
    d.UserClick(WsOpen);  // cancelled: nothing
    EXPECT_EQ(f.map.CurrentSector, 50);
    d.UserClick(WsOpen);  // not a map
    EXPECT_EQ(f.map.CurrentSector, 50);
    // Loading does not store the boxes first. The typed 1 is lost, and the box then shows the
    // loaded map's 4321.
    d.UserType(WsFloorZ, "1");
    d.UserClick(WsOpen);
    EXPECT_EQ(d.GetDlgItemText(WsFloorZ), "4321");
  });
  EXPECT_EQ(f.doc.numsectors, 3);
  // A successful open selects sector 0, then takes that sector's wallptr as the current wall.
  EXPECT_EQ(f.map.CurrentSector, 0);
  EXPECT_EQ(f.map.CurrentWall, 8);  // -5 wrapped into 9 walls
  EXPECT_TRUE(f.program->loaded.Has(MapLoaded));
  const auto opens = f.host.CallsOf(HostCall::Kind::OpenFile);
  ASSERT_EQ(opens.size(), 3u);
  const FileDialogOptions& o = opens[0].fileOptions;
  EXPECT_GE(o.owner, 100);  // the editor
  ASSERT_EQ(o.filters.size(), 2u);
  EXPECT_EQ(o.filters[0].description, "Maps");
  EXPECT_EQ(o.filters[0].pattern, "*.MAP");
  EXPECT_EQ(o.filters[1].pattern, "*.*");
  EXPECT_EQ(o.defaultExtension, "MAP");
  EXPECT_TRUE(o.fileMustExist && o.pathMustExist && o.hideReadOnly && o.noReadOnlyReturn);
  const auto texts = f.host.MessageTexts();
  ASSERT_FALSE(texts.empty());
  // The successful open comes last and adds no message, so the last text still belongs to a failed
  // attempt. That message is owned by the main window, although the file dialog is owned by the
  // editor.
  EXPECT_EQ(texts.back(), "Cannot open map!");
  EXPECT_EQ(f.host.CallsOf(HostCall::Kind::MessageBox).back().owner, MainWindowId);
}

TEST(WallSectorEditor, SaveAndSaveAsStoreThenWrite) {
  test::TempDir dir;
  Fixture f;
  // Save writes to this name without asking, which is why only the two Save As presses show up as
  // save dialogs below.
  f.doc.MapFileName.Assign(dir / "a.map");
  f.host.fileAnswers = {std::nullopt, dir / "b.map"};
  f.Run([&](Dialog& d) {
    d.UserType(WsFloorZ, "111");
    d.UserClick(WsSave);  // Save
    d.UserType(WsFloorZ, "222");
    d.UserClick(WsSaveAs);  // Save As, cancelled: nothing stored or written
    EXPECT_EQ(f.doc.sectors[0].floorz, 111);
    // The 222 is still in the box after the cancelled attempt. This press gets a file name, so it
    // stores the box first and then writes.
    d.UserClick(WsSaveAs);
    EXPECT_EQ(f.doc.sectors[0].floorz, 222);
    d.UserClick(IdCancel);
  });
  auto a = std::make_unique<MapDocument>();
  auto b = std::make_unique<MapDocument>();
  // Reading both files back shows that Save As left a.map with 111 and wrote 222 only to b.map.
  ASSERT_TRUE(ReadMapFile(dir / "a.map", *a));
  ASSERT_TRUE(ReadMapFile(dir / "b.map", *b));
  EXPECT_EQ(a->sectors[0].floorz, 111);
  EXPECT_EQ(b->sectors[0].floorz, 222);
  EXPECT_EQ(f.doc.MapFileName.str(), dir / "b.map");
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  // The one error comes from the cancelled Save As, since both real writes succeeded. Cancelling
  // is therefore reported in the same way as a failed save.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot save map!");
  EXPECT_EQ(boxes[0].title, "Error While Saving");
  EXPECT_EQ(boxes[0].owner, MainWindowId);
  const auto saves = f.host.CallsOf(HostCall::Kind::SaveFile);
  ASSERT_EQ(saves.size(), 2u);
  // Save As has to accept a name that does not exist yet, as b.map does not here.
  EXPECT_FALSE(saves[0].fileOptions.fileMustExist);
  EXPECT_GE(saves[0].fileOptions.owner, 100);
}

TEST(WallSectorEditor, ReplacementOpensTheProcessorOwnedByTheEditorAndRefills) {
  Fixture f;
  f.map.CurrentSector = 3;
  WindowId editor = 0;
  f.host.dialogScripts.push_back([&](Dialog& d) {
    // The window id is kept so that the owner of the second dialog can be checked after both have
    // closed.
    editor = d.Window();
    d.UserType(WsFloorTexture, "55");  // dropped by the refill
    // The click returns only when the processor has closed, so the second script runs inside it
    // and the next line already sees the result.
    d.UserClick(WsReplacement);
    EXPECT_EQ(d.GetDlgItemText(WsFloorTexture), "9");
  });
  f.host.dialogScripts.push_back([&](Dialog& d) {
    EXPECT_EQ(d.Template().id, OptimisationProcessorTemplateId);
    // Sector 3 has floor picture 3 in the fixture, so replacing 3 with 9 changes the record being
    // shown. Floors must be chosen before Replace is pressed.
    d.UserType(OptOriginalImage, "3");
    d.UserType(OptNewImage, "9");
    d.UserClick(OptFloors);
    d.UserClick(OptReplace);
    d.UserClick(OptClose);
  });
  RunWallSectorEditor(f.map, f.program->loaded, f.tiles, f.host, MainWindowId);
  const auto runs = f.host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].owner, editor);
  EXPECT_EQ(f.doc.sectors[3].floorpicnum, 9);
}

TEST(WallSectorEditor, SeenineAndCracksButtonsRunTheBulkOperations) {
  Fixture f;
  f.doc.numsprites = 2;
  f.doc.sprites[0].picnum = SeeninePicture;
  f.doc.sprites[0].xrepeat = 4;
  f.doc.sprites[1].picnum = FirstCrackPicture;
  // A nonzero palette puts this crack among those that the narrower choice, No, still hides.
  f.doc.sprites[1].pal = 3;
  // Each Seenine button shows one message and uses one Ok, so the No reaches the first message of
  // the cracks button.
  f.host.messageAnswers = {MbAnswer::Ok, MbAnswer::Ok, MbAnswer::No, MbAnswer::Ok};
  f.Run([&](Dialog& d) {
    d.UserClick(WsSeenineApply);
    EXPECT_NE(f.doc.sprites[0].cstat & SpriteInvisible, 0);
    d.UserClick(WsSeenineRemove);
    EXPECT_EQ(f.doc.sprites[0].cstat & SpriteInvisible, 0);
    d.UserClick(WsCracksApply);  // No: only paletted cracks
    EXPECT_NE(f.doc.sprites[1].cstat & SpriteInvisible, 0);
    d.UserClick(WsCracksRemove);
    EXPECT_EQ(f.doc.sprites[1].cstat & SpriteInvisible, 0);
  });
  const auto texts = f.host.MessageTexts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], SeenineHiddenText);
  EXPECT_EQ(texts[1], SeenineShownText);
}

TEST(WallSectorEditor, HelpTableGivesEachControlItsTopic) {
  // Every pair names a control of the template; the topics are 300-329, 400-434 and 500-515.
  int count = 0;
  // The table ends with a pair of zeros, which is a terminator and must not be counted or looked
  // up in the template.
  for (const HelpPair& p : WallSectorEditorHelp()) {
    if (p.control == 0 && p.context == 0) break;
    ++count;
    EXPECT_NE(WallSectorEditorTemplate().Find(p.control), nullptr) << p.control;
    EXPECT_TRUE((p.context >= 300 && p.context <= 329) || (p.context >= 400 && p.context <= 434) ||
                (p.context >= 500 && p.context <= 515));
  }
  // The sum is 95 pairs. Adding a control to the help table means raising this count too.
  EXPECT_EQ(count, 14 + 14 + 16 + 35 + 16);
  const std::pair<int, int> pairs[] = {{WsFloorZ, 307},
                                       {WsCeilingZ, 307},
                                       {WsFloorParallax, 300},
                                       {WsCeilingAlign, 306},
                                       {WsCurrentSectorBox, 314},
                                       {WsNewMap, 329},
                                       {WsWallX, 400},
                                       {WsWallNextTen, 434},
                                       {WsOpen, 500},
                                       {WsSectorTypeLegend, 513},
                                       {WsSectorTypeLine, 514},
                                       {WsFirstAddress, 515}};
  for (auto [control, context] : pairs) EXPECT_EQ(HelpContextFor(WallSectorEditorHelp(), control), context) << control;
  Fixture f;
  f.Run([&](Dialog& d) {
    // The two requests take different routes: the help request passes on the WmHelp command and
    // the context menu request passes on ContextMenu, each with the topic of the control it was
    // made on.
    d.RequestHelp(WsFloorZ);
    d.RequestContextMenu(WsSectorTypeLegend);
  });
  const auto helps = f.host.CallsOf(HostCall::Kind::WinHelp);
  ASSERT_EQ(helps.size(), 2u);
  EXPECT_EQ(helps[0].helpCommand, HelpCommand::WmHelp);
  EXPECT_EQ(helps[0].helpContext, 307);
  EXPECT_EQ(helps[1].helpCommand, HelpCommand::ContextMenu);
  EXPECT_EQ(helps[1].helpContext, 513);
}

TEST(WallSectorEditor, DigitOnlyBoxesFilterTypedKeys) {
  const DialogTemplate& t = WallSectorEditorTemplate();
  for (int id :
       {WsCurrentSectorBox, WsFirstWallBox,   WsCurrentWallBox,   WsFloorZ,       WsCeilingZ,        WsFloorSlope,
        WsCeilingSlope,     WsFloorTexture,   WsCeilingTexture,   WsFloorShade,   WsCeilingShade,    WsFloorPalette,
        WsCeilingPalette,   WsFloorXOffset,   WsCeilingXOffset,   WsFloorYOffset, WsCeilingYOffset,  WsNumberOfWalls,
        WsVisibility,       WsSectorLotag,    WsSectorHitag,      WsSectorExtra,  WsWallX,           WsWallY,
        WsAdjacentWallBox,  WsJoiningWallBox, WsJoiningSectorBox, WsWallTexture,  WsWallMaskTexture, WsWallShade,
        WsWallPalette,      WsWallXRepeat,    WsWallYRepeat,      WsWallYPanning, WsWallLotag,       WsWallHitag,
        WsWallExtra})
    EXPECT_TRUE(t.Find(id)->Has(StyleNumber)) << id;
  for (int id : {WsWallXPanning, WsPlayerX, WsPlayerY, WsPlayerZ, WsPlayerAngle, WsPlayerSector})
    EXPECT_FALSE(t.Find(id)->Has(StyleNumber)) << id;
  Fixture f;
  f.doc.walls[0].pal = -56;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(WsWallPalette), "-56");  // the dialog's own minus sign stays
    // UserKeys goes through the box's key filter, unlike UserType. Of "7-x" only the 7 passes and
    // is added at the end, turning -56 into -567.
    d.UserKeys(WsWallPalette, "7-x");
    EXPECT_EQ(d.GetDlgItemText(WsWallPalette), "-567");
    // This box has no digit filter, so all three keys land after the 0 filled in from the record.
    d.UserKeys(WsWallXPanning, "-x1");
    EXPECT_EQ(d.GetDlgItemText(WsWallXPanning), "0-x1");
    d.UserKeys(WsPlayerAngle, "-9");
    EXPECT_EQ(d.GetDlgItemText(WsPlayerAngle), "0-9");
  });
}

// The four texture boxes open the tile chooser on the box's number with a
// double click or Ctrl+T. Return there puts the chosen number into the box,
// which OK then stores as a typed number; Escape leaves the box, and so the
// record, as they were.
TEST(WallSectorEditor, TextureBoxesOpenTheTileChooser) {
  const struct {
    int box;
    // Returns a reference, so the same function sets the starting number and reads the stored one
    // afterwards.
    std::function<std::int16_t&(MapDocument&)> field;
  } boxes[] = {
      {WsFloorTexture, [](MapDocument& d) -> std::int16_t& { return d.sectors[2].floorpicnum; }},
      {WsCeilingTexture, [](MapDocument& d) -> std::int16_t& { return d.sectors[2].ceilingpicnum; }},
      {WsWallTexture, [](MapDocument& d) -> std::int16_t& { return d.walls[7].picnum; }},
      {WsWallMaskTexture, [](MapDocument& d) -> std::int16_t& { return d.walls[7].overpicnum; }},
  };
  const std::function<void(Dialog&, int)> ways[] = {
      [](Dialog& d, int box) { d.UserDoubleClick(box); },
      [](Dialog& d, int box) { d.UserChooserKey(box); },
  };
  // Four boxes, two ways to open and two ways to leave make sixteen runs, each with its own
  // fixture and tile folder.
  for (const auto& b : boxes)
    for (const auto& open : ways)
      for (bool escape : {false, true}) {
        Fixture f;
        f.folder.Write("TILES000.ART", test::MakeTileFileBytes(test::FolderTileFile()));
        f.map.CurrentSector = 2;
        f.map.CurrentWall = 7;
        b.field(f.doc) = 25;
        std::string opened, inBox;
        f.host.dialogScripts.push_back([&](Dialog& d) {
          // Opening blocks until the chooser has closed, so the box is read after the choice and
          // before Enter stores it.
          open(d, b.box);
          inBox = d.GetDlgItemText(b.box);
          d.PressEnter();
        });
        f.host.dialogScripts.push_back([&](Dialog& d) {
          EXPECT_EQ(d.Template().id, TileChooserTemplateId);
          opened = d.GetDlgItemText(TcNumber);
          // From 25, Down moves the selection to 32, so an accepted choice differs from the
          // starting number and a dropped one can be told apart.
          d.UserPictureKey(TcGrid, DialogKey::Down);
          // Either key closes only the chooser. The editor is then closed with Enter in both
          // cases, so after Escape it stores the unchanged 25.
          escape ? d.PressEscape() : d.PressEnter();
        });
        RunWallSectorEditor(f.map, f.program->loaded, f.tiles, f.host, MainWindowId);
        EXPECT_EQ(opened, "25") << b.box;
        EXPECT_EQ(inBox, escape ? "25" : "32") << b.box;
        EXPECT_EQ(b.field(f.doc), escape ? 25 : 32) << b.box;
      }
}

TEST(WallSectorEditor, OtherBoxesOpenNoChooser) {
  Fixture f;
  // Tiles are supplied so that an empty folder cannot be the reason why no chooser opens.
  f.folder.Write("TILES000.ART", test::MakeTileFileBytes(test::FolderTileFile()));
  f.Run([](Dialog& d) {
    for (int box : {WsFloorShade, WsWallPalette, WsCurrentSectorBox, WsSectorLotag}) {
      d.UserDoubleClick(box);
      d.UserChooserKey(box);
    }
  });
  // The single modal run is the editor itself; a chooser would have made it two.
  EXPECT_EQ(f.host.Count(HostCall::Kind::RunModal), 1);
}

}  // namespace
}  // namespace tamsorix
