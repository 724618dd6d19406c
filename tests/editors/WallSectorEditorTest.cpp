// The wall and sector editor on the scripted host: what it shows, when it
// stores, where its buttons go, its file buttons and its refusals.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainWindowProc.h"
#include "editors/SectorTypes.h"
#include "editors/WallSectorEditor.h"
#include "map/BulkOperations.h"
#include "map/MapFile.h"
#include "map/MapFlags.h"
#include "resources/WallSectorEditorTemplate.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

// 100 sectors of 3 walls each; every record tells its index.
struct Fixture {
  std::unique_ptr<Program> program = MakeProgram();
  MapState& map = program->map;
  MapDocument& doc = program->map.document;
  ScriptedHost host;
  Fixture(int sectors = 100) {
    doc.numsectors = sectors;
    doc.numwalls = sectors * 3;
    for (int s = 0; s < sectors; ++s) {
      SectorRecord& r = doc.sectors[static_cast<std::size_t>(s)];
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
      r.point2 = static_cast<std::int16_t>(w % 3 == 2 ? w - 2 : w + 1);
      r.nextwall = -1;
      r.nextsector = -1;
    }
    doc.header.posx = 11;
  }
  // Runs the editor with `script`.
  void Run(ScriptedHost::DialogScript script) {
    host.dialogScripts.push_back(std::move(script));
    RunWallSectorEditor(map, program->loaded, host, MainWindowId);
  }
};

TEST(WallSectorEditor, ShowsTheCurrentRecordsByTheirKinds) {
  Fixture f;
  f.map.CurrentSector = 7;
  f.map.CurrentWall = 22;
  SectorRecord& s = f.doc.sectors[7];
  s.floorstat = PlaneSloped | PlaneAlign | 128;
  s.ceilingstat = PlaneParallax;
  s.floorpal = static_cast<std::int8_t>(200);
  s.lotag = 20;
  WallRecord& w = f.doc.walls[22];
  w.pal = static_cast<std::int8_t>(200);
  w.cstat = WallMasked | WallTranslucentReversing;
  w.nextwall = -1;
  f.doc.header.ang = 1536;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(101), "7");
    EXPECT_EQ(d.GetDlgItemText(102), "21");
    EXPECT_EQ(d.GetDlgItemText(116), "7000");
    EXPECT_EQ(d.GetDlgItemText(144), "-7000");
    EXPECT_EQ(d.GetDlgItemText(124), "-56");
    EXPECT_EQ(d.GetDlgItemText(118), "7");
    EXPECT_EQ(d.GetDlgItemText(182), "22");
    EXPECT_EQ(d.GetDlgItemText(114), "22");
    EXPECT_EQ(d.GetDlgItemText(175), "-56");
    EXPECT_EQ(d.GetDlgItemText(169), "-1");
    EXPECT_EQ(d.GetDlgItemText(189), "11");
    EXPECT_EQ(d.GetDlgItemText(198), "1536");
    EXPECT_EQ(d.GetDlgItemText(220), SectorTypeLine(20));
    EXPECT_EQ(d.GetDlgItemText(246), SectorTypeLegend);
    for (int id : {122, 112, 123}) EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonChecked) << id;
    for (int id : {103, 109, 108, 110, 111, 141, 129}) EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonUnchecked) << id;
    for (int id : {205, 208}) EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonChecked) << id;
    for (int id : {201, 202, 203, 204, 213, 206, 207, 209}) EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonUnchecked) << id;
    d.UserClick(IdOk);
  });
  // OK stored the boxes: the bit without a box went, the palette byte stayed.
  EXPECT_EQ(s.floorstat, PlaneSloped | PlaneAlign);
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
    d.UserType(116, "-77");    // floorz of sector 4
    d.UserType(171, "500");    // picnum of wall 12
    d.UserClick(203);          // wall flag "Aligned"
    d.UserType(189, "12abc");  // player x
    d.UserClick(162);          // ">" (sector)
    EXPECT_EQ(f.map.CurrentSector, 5);
    EXPECT_EQ(f.map.CurrentWall, 12);  // sector steps leave the wall
    EXPECT_EQ(d.GetDlgItemText(116), "5000");
    EXPECT_EQ(d.GetDlgItemText(171), "500");  // wall 12 again, as stored
    EXPECT_EQ(d.GetDlgItemText(189), "12");
    d.UserType(171, "600");
    d.UserClick(242);  // ">" (wall)
    EXPECT_EQ(f.map.CurrentWall, 13);
    EXPECT_EQ(f.map.CurrentSector, 5);
    d.UserType(116, "1");  // typed, then Cancel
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

struct StepCase {
  int button;
  int fromSector, fromWall;
  const char* box;  // a box typed first (id=text), or ""
  int toSector, toWall;
};

TEST(WallSectorEditor, StepsAreWrappedAtBothEnds) {
  const StepCase cases[] = {
      {163, 0, 0, "", 99, 0},                                 // "<" on sector 0
      {162, 99, 0, "", 0, 0},                                 // ">" on the last sector
      {164, 3, 0, "", 99, 0},                                 // "<<" from 3 of 100: 99, not 93
      {165, 95, 0, "", 0, 0},                                 // ">>" from 95 of 100: 0, not 5
      {165, 10, 0, "", 20, 0},      {243, 0, 0, "", 0, 299},  // walls by numwalls
      {242, 0, 299, "", 0, 0},      {244, 0, 5, "", 0, 299},       {245, 0, 295, "", 0, 0},
      {245, 0, 200, "", 0, 210},    {166, 2, 0, "101=5000", 0, 0},  // "Current Sector" with 5000 of 100
      {166, 2, 0, "101=42", 42, 0}, {166, 2, 0, "101=-1", 99, 0},  {183, 0, 2, "182=77", 0, 77},
      {183, 0, 2, "182=300", 0, 0}, {185, 0, 5, "", 0, 3},   // "Adjacent Wall": point2 of wall 5
      {186, 0, 5, "", 0, 299},                               // "Joining Wall" with nextwall -1: the last wall
      {187, 3, 5, "", 99, 5},                                // "Joining Sector" with nextsector -1: the last sector
      {186, 0, 5, "169=17", 0, 17},                          // follows the box just stored
      {187, 0, 5, "170=8", 8, 5},   {214, 6, 0, "", 6, 18},  // "First Wall" of sector 6
  };
  for (const StepCase& c : cases) {
    Fixture f;
    f.map.CurrentSector = c.fromSector;
    f.map.CurrentWall = c.fromWall;
    f.Run([&](Dialog& d) {
      const std::string box = c.box;
      if (!box.empty()) d.UserType(std::stoi(box.substr(0, box.find('='))), box.substr(box.find('=') + 1));
      d.UserClick(c.button);
    });
    EXPECT_EQ(f.map.CurrentSector, c.toSector) << c.button << " " << c.box;
    EXPECT_EQ(f.map.CurrentWall, c.toWall) << c.button << " " << c.box;
  }
}

TEST(WallSectorEditor, FirstWallWritesBox102BeforeItJumps) {
  Fixture f;
  f.map.CurrentSector = 2;
  f.Run([&](Dialog& d) {
    d.UserType(102, "42");
    d.UserClick(214);
    EXPECT_EQ(d.GetDlgItemText(182), "42");
    EXPECT_EQ(d.GetDlgItemText(114), "42");
  });
  EXPECT_EQ(f.doc.sectors[2].wallptr, 42);
  EXPECT_EQ(f.map.CurrentWall, 42);
}

TEST(WallSectorEditor, NewWallNewSectorAndOpenDropWhatWasTyped) {
  Fixture f;
  f.map.CurrentWall = 4;
  f.map.CurrentSector = 1;
  f.Run([&](Dialog& d) {
    d.UserType(171, "999");
    d.UserType(116, "999");
    d.UserClick(154);  // "New Wall"
    EXPECT_EQ(f.map.CurrentWall, 300);
    EXPECT_EQ(d.GetDlgItemText(171), "0");  // the table's zeros at that index
    EXPECT_EQ(d.GetDlgItemText(116), "1000");
    d.UserType(116, "999");
    d.UserClick(153);  // "New Sector"
    EXPECT_EQ(f.map.CurrentSector, 100);
    EXPECT_EQ(d.GetDlgItemText(116), "0");
    d.UserClick(IdCancel);
  });
  EXPECT_EQ(f.doc.numwalls, 301);
  EXPECT_EQ(f.doc.numsectors, 101);
  EXPECT_EQ(f.doc.walls[4].picnum, 4);
  EXPECT_EQ(f.doc.sectors[1].floorz, 1000);
}

TEST(WallSectorEditor, NewWallAndNewSectorRefuseAFullTable) {
  Fixture f;
  f.doc.numwalls = MaxWalls;
  f.doc.numsectors = MaxSectors;
  f.map.CurrentWall = 8;
  f.map.CurrentSector = 9;
  f.Run([&](Dialog& d) {
    d.UserClick(154);
    d.UserClick(153);
    EXPECT_FALSE(d.HasEnded());
  });
  EXPECT_EQ(f.doc.numwalls, MaxWalls);
  EXPECT_EQ(f.doc.numsectors, MaxSectors);
  EXPECT_EQ(f.map.CurrentWall, 8);
  EXPECT_EQ(f.map.CurrentSector, 9);
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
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
  f.host.messageAnswers = {MbAnswer::No, MbAnswer::Yes};
  f.Run([&](Dialog& d) {
    d.UserClick(155);
    EXPECT_EQ(f.doc.numsectors, 100);
    EXPECT_EQ(f.map.CurrentSector, 5);
    d.UserClick(155);
    EXPECT_EQ(f.doc.numsectors, 0);
    EXPECT_EQ(f.doc.numwalls, 0);
    EXPECT_EQ(f.doc.numsprites, 0);
    EXPECT_EQ(f.doc.MapFileName.str(), "untitled.map");
    EXPECT_EQ(d.GetDlgItemText(101), "0");
    // With no records, every step selects 0 and shows record 0 as it is.
    for (int button : {163, 162, 164, 165, 166, 243, 242, 244, 245, 183, 186, 187}) {
      d.UserClick(button);
      EXPECT_EQ(f.map.CurrentSector, 0) << button;
      EXPECT_EQ(f.map.CurrentWall, 0) << button;
    }
    EXPECT_EQ(d.GetDlgItemText(116), "0");
  });
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure that you wish to create a new map?");
  EXPECT_EQ(boxes[0].title, "New Map");
  EXPECT_EQ(boxes[0].buttons, MbButtons::YesNo);
  EXPECT_EQ(boxes[0].owner, NoOwner);
}

TEST(WallSectorEditor, SelectionsOutsideTheTablesAreBroughtIntoThem) {
  Fixture f;
  f.map.CurrentSector = 5000;
  f.map.CurrentWall = -3;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(101), "0");
    EXPECT_EQ(d.GetDlgItemText(182), "299");
    d.UserClick(IdOk);
  });
  EXPECT_EQ(f.map.CurrentSector, 0);
  EXPECT_EQ(f.map.CurrentWall, 299);
}

TEST(WallSectorEditor, OpenLoadsAMapAndSelectsItsFirstWallWrapped) {
  test::TempDir dir;
  Fixture source(3);
  source.doc.sectors[0].wallptr = -5;  // a broken first wall
  source.doc.sectors[0].floorz = 4321;
  ASSERT_TRUE(WriteMapFile(source.doc, dir / "other.map"));
  dir.Write("broken.map", "abc");

  Fixture f;
  f.map.CurrentSector = 50;
  f.host.fileAnswers = {std::nullopt, dir / "broken.map", dir / "other.map"};
  f.Run([&](Dialog& d) {
    d.UserClick(105);  // cancelled: nothing
    EXPECT_EQ(f.map.CurrentSector, 50);
    d.UserClick(105);  // not a map
    EXPECT_EQ(f.map.CurrentSector, 50);
    d.UserType(116, "1");
    d.UserClick(105);
    EXPECT_EQ(d.GetDlgItemText(116), "4321");
  });
  EXPECT_EQ(f.doc.numsectors, 3);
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
  EXPECT_EQ(texts.back(), "Cannot open map!");
  EXPECT_EQ(f.host.CallsOf(HostCall::Kind::MessageBox).back().owner, MainWindowId);
}

TEST(WallSectorEditor, SaveAndSaveAsStoreThenWrite) {
  test::TempDir dir;
  Fixture f;
  f.doc.MapFileName.Assign(dir / "a.map");
  f.host.fileAnswers = {std::nullopt, dir / "b.map"};
  f.Run([&](Dialog& d) {
    d.UserType(116, "111");
    d.UserClick(159);  // Save
    d.UserType(116, "222");
    d.UserClick(194);  // Save As, cancelled: nothing stored or written
    EXPECT_EQ(f.doc.sectors[0].floorz, 111);
    d.UserClick(194);
    EXPECT_EQ(f.doc.sectors[0].floorz, 222);
    d.UserClick(IdCancel);
  });
  auto a = std::make_unique<MapDocument>();
  auto b = std::make_unique<MapDocument>();
  ASSERT_TRUE(ReadMapFile(dir / "a.map", *a));
  ASSERT_TRUE(ReadMapFile(dir / "b.map", *b));
  EXPECT_EQ(a->sectors[0].floorz, 111);
  EXPECT_EQ(b->sectors[0].floorz, 222);
  EXPECT_EQ(f.doc.MapFileName.str(), dir / "b.map");
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot save map!");
  EXPECT_EQ(boxes[0].title, "Error While Saving");
  EXPECT_EQ(boxes[0].owner, MainWindowId);
  const auto saves = f.host.CallsOf(HostCall::Kind::SaveFile);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_FALSE(saves[0].fileOptions.fileMustExist);
  EXPECT_GE(saves[0].fileOptions.owner, 100);
}

TEST(WallSectorEditor, ReplacementOpensTheProcessorOwnedByTheEditorAndRefills) {
  Fixture f;
  f.map.CurrentSector = 3;
  WindowId editor = 0;
  f.host.dialogScripts.push_back([&](Dialog& d) {
    editor = d.Window();
    d.UserType(118, "55");  // dropped by the refill
    d.UserClick(218);
    EXPECT_EQ(d.GetDlgItemText(118), "9");
  });
  f.host.dialogScripts.push_back([&](Dialog& d) {
    EXPECT_EQ(d.Template().id, 3);
    d.UserType(102, "3");  // original image
    d.UserType(101, "9");
    d.UserClick(103);  // floors
    d.UserClick(306);
    d.UserClick(304);
  });
  RunWallSectorEditor(f.map, f.program->loaded, f.host, MainWindowId);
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
  f.doc.sprites[1].pal = 3;
  f.host.messageAnswers = {MbAnswer::Ok, MbAnswer::Ok, MbAnswer::No, MbAnswer::Ok};
  f.Run([&](Dialog& d) {
    d.UserClick(106);
    EXPECT_NE(f.doc.sprites[0].cstat & SpriteInvisible, 0);
    d.UserClick(104);
    EXPECT_EQ(f.doc.sprites[0].cstat & SpriteInvisible, 0);
    d.UserClick(160);  // No: only paletted cracks
    EXPECT_NE(f.doc.sprites[1].cstat & SpriteInvisible, 0);
    d.UserClick(199);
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
  for (const HelpPair& p : WallSectorEditorHelp()) {
    if (p.control == 0 && p.context == 0) break;
    ++count;
    EXPECT_NE(WallSectorEditorTemplate().Find(p.control), nullptr) << p.control;
    EXPECT_TRUE((p.context >= 300 && p.context <= 329) || (p.context >= 400 && p.context <= 434) ||
                (p.context >= 500 && p.context <= 515));
  }
  EXPECT_EQ(count, 14 + 14 + 16 + 35 + 16);
  const std::pair<int, int> pairs[] = {{116, 307}, {144, 307}, {103, 300}, {129, 306}, {101, 314}, {155, 329},
                                       {114, 400}, {245, 434}, {105, 500}, {246, 513}, {220, 514}, {151, 515}};
  for (auto [control, context] : pairs) EXPECT_EQ(HelpContextFor(WallSectorEditorHelp(), control), context) << control;
  Fixture f;
  f.Run([&](Dialog& d) {
    d.RequestHelp(116);
    d.RequestContextMenu(246);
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
  for (int id : {101, 102, 182, 116, 144, 134, 135, 118, 132, 121, 137, 124, 131, 117, 142, 119, 143, 115, 140,
                 133, 138, 139, 114, 167, 168, 169, 170, 171, 172, 173, 175, 174, 176, 178, 179, 180, 181})
    EXPECT_TRUE(t.Find(id)->Has(StyleNumber)) << id;
  for (int id : {177, 189, 156, 184, 198, 188}) EXPECT_FALSE(t.Find(id)->Has(StyleNumber)) << id;
  Fixture f;
  f.doc.walls[0].pal = -56;
  f.Run([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(175), "-56");  // the dialog's own minus sign stays
    d.UserKeys(175, "7-x");
    EXPECT_EQ(d.GetDlgItemText(175), "-567");
    d.UserKeys(177, "-x1");
    EXPECT_EQ(d.GetDlgItemText(177), "0-x1");
    d.UserKeys(198, "-9");
    EXPECT_EQ(d.GetDlgItemText(198), "0-9");
  });
}

}  // namespace
}  // namespace tamsorix
