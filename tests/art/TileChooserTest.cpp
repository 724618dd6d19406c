// Tiles as dialog pictures, the colours they are shown in, and the tile
// chooser on the scripted host: opened on a number, moved by keys, clicks,
// the wheel, the scroll bar and a typed number, ended by Return, a double
// click or Escape, and what an editor's box gets from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "art/ShownColours.h"
#include "art/TileChooser.h"
#include "art/TilePictures.h"
#include "art/TileSheet.h"
#include "palette/PaletteHistory.h"
#include "resources/TileChooserTemplate.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TileFolder.h"

namespace tamsorix {
namespace {

using test::FolderTile;
using test::FolderTileCount;
using test::TileFolder;

// Pixels lie row by row, four bytes each: in an image 22 wide, pixel (3, 5) begins at byte 4 * (5
// * 22 + 3) = 452. Nothing is checked here, so the point must lie inside the image.
TileRgba PixelAt(const RgbaImage& image, int x, int y) {
  const std::size_t at =
      4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// Turns a sheet colour, kept as an array, into the type PixelAt returns so that the two can be
// compared.
TileRgba Rgba(const std::array<std::uint8_t, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

// The scripted host shows the grid at 480 x 325 pixels: 7 columns and 4
// rows of 64-pixel cells, 16 pixels from the left.
constexpr PixelSize ScriptedGrid{320 * DefaultBaseX / 4, 200 * DefaultBaseY / 8};

// The width of 480 holds 7 cells of 64, and the 32 pixels left over make two margins of 16. The
// height of 325 holds 4 cells of 75, with 25 pixels left below. The folder's 40 tiles fill 6 rows,
// the last with 5 tiles, so the last page of 4 rows starts at row 2.
TEST(TileGrid, FitsItsAreaAndFindsTheTileAtAPoint) {
  const TileGrid g = FitTileGrid(ScriptedGrid, 64, FolderTileCount);
  EXPECT_EQ(g.columns, 7);
  EXPECT_EQ(g.pageRows, 4);
  EXPECT_EQ(g.CellHeight(), 64 + SheetLabelHeight);
  EXPECT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.LastTopRow(), 2);
  EXPECT_EQ(g.Width(), 448);
  EXPECT_EQ(g.Height(), 4 * 75);
  EXPECT_EQ(g.left, 16);
  EXPECT_EQ(g.area.width, 480);
  EXPECT_EQ(g.area.height, 325);
  // Points from the left edge of the cells.
  const struct {
    // The point is relative to the cells, top is the first row shown, and a tile of -1 means that
    // no tile lies there.
    int x, y, top, tile;
  } points[] = {
      {0, 0, 0, 0},
      {64, 0, 0, 1},
      {63, 74, 0, 0},
      {0, 75, 0, 7},
      {0, 75, 2, 21},
      {447, 299, 0, 27},
      {448, 0, 0, -1},
      {0, 300, 0, -1},
      {-1, 0, 0, -1},
      {64 * 5, 75 * 3, 2, -1},  // 40 is past the last tile
      {64 * 4, 75 * 3, 2, 39},
  };
  // The row on the page is added to the top row: y 75 is page row 1, which from top row 2 is row
  // 3, and its first tile is 3 * 7 = 21.
  for (const auto& p : points)
    EXPECT_EQ(g.TileAt(g.left + p.x, p.y, p.top), p.tile) << p.x << ", " << p.y << " from " << p.top;
  // The nearest top row that shows a tile.
  EXPECT_EQ(g.TopRowShowing(3, 1), 0);
  // Tile 20 is in row 2, which a page from row 0 already shows, so the top row stays.
  EXPECT_EQ(g.TopRowShowing(20, 0), 0);
  // Tile 28 begins row 4, one below the page of rows 0 to 3, so the page moves by just one row.
  EXPECT_EQ(g.TopRowShowing(28, 0), 1);
  // Tile 39 is in row 5, which needs rows 2 to 5 on the page.
  EXPECT_EQ(g.TopRowShowing(39, 0), 2);
  EXPECT_EQ(g.TopRowShowing(15, 2), 2);
  // An area too small for one cell still has one.
  const TileGrid tiny = FitTileGrid({10, 10}, 64, 5);
  EXPECT_EQ(tiny.columns, 1);
  EXPECT_EQ(tiny.pageRows, 1);
  // With one column, 5 tiles make 5 rows, and a page of one row can start at the last of them.
  EXPECT_EQ(tiny.LastTopRow(), 4);
}

// Left and Right move by 1, Up and Down by a row of 7, the page keys by 4 * 7 = 28. Up and Down
// stay put when the target is outside the tiles, as from 34, where 41 is too far. The page keys
// stop at the first or last tile instead: 20 + 28 = 48 becomes 39.
TEST(TileGrid, KeysMoveTheSelectionInsideTheGrid) {
  const TileGrid g = FitTileGrid(ScriptedGrid, 64, FolderTileCount);
  const struct {
    int from;
    DialogKey key;
    int to;
  } moves[] = {
      {10, DialogKey::Left, 9},   {0, DialogKey::Left, 0},      {10, DialogKey::Right, 11},
      {39, DialogKey::Right, 39}, {10, DialogKey::Up, 3},       {3, DialogKey::Up, 3},
      {10, DialogKey::Down, 17},  {34, DialogKey::Down, 34},    {30, DialogKey::PageUp, 2},
      {20, DialogKey::PageUp, 0}, {5, DialogKey::PageDown, 33}, {20, DialogKey::PageDown, 39},
      {20, DialogKey::Home, 0},   {5, DialogKey::End, 39},      {7, DialogKey::None, 7},
  };
  for (const auto& m : moves) EXPECT_EQ(g.Moved(m.from, m.key), m.to) << m.from << " key " << static_cast<int>(m.key);
}

TEST(TilePictures, ATileIsFittedToItsBoxAndNeverMoreThanDoubled) {
  TileFolder f;
  const TileSet tiles = TileSet::Open(f.context.source);
  const TileColourMap colours = Palette0Colours(*test::DistinctColours());
  // Tile 1 is 11 x 15: doubled in a large box, scaled down in a small one.
  const RgbaImage big = TilePicture(tiles, 1, colours, {200, 200});
  EXPECT_EQ(big.width, 22);
  EXPECT_EQ(big.height, 30);
  // Doubling makes each tile pixel a 2 x 2 block, so (3, 5) in the picture shows pixel (1, 2) of
  // the tile.
  EXPECT_EQ(PixelAt(big, 3, 5), TileFolder::Shown(1, 1, 2));
  // The tighter side sets the scale: 5 / 15 is a third, and a third of the width of 11 is 3 once
  // rounded down.
  const RgbaImage small = TilePicture(tiles, 1, colours, {11, 5});
  EXPECT_EQ(small.height, 5);
  EXPECT_EQ(small.width, 3);
  // Transparent pixels stay transparent.
  const RgbaImage clear = TilePicture(tiles, test::FolderTransparentTile, colours, {400, 400});
  EXPECT_EQ(PixelAt(clear, 0, 0).a, 0);
  // At double size this is pixel (1, 0) of the tile, the neighbour of the transparent one, so
  // transparency is decided pixel by pixel.
  EXPECT_EQ(PixelAt(clear, 2, 0).a, 255);
  // No picture for an empty tile, one no file holds, or a box of nothing.
  EXPECT_TRUE(TilePicture(tiles, 4, colours, {64, 64}).pixels.empty());
  EXPECT_TRUE(TilePicture(tiles, 500, colours, {64, 64}).pixels.empty());
  EXPECT_TRUE(TilePicture(tiles, 1, colours, {0, 64}).pixels.empty());
}

TEST(TilePictures, APageShowsItsTilesWithTheirNumbersAndFramesTheSelectedOne) {
  TileFolder f;
  const TileSet tiles = TileSet::Open(f.context.source);
  const TileColourMap colours = Palette0Colours(*test::DistinctColours());
  const TileGrid g = FitTileGrid(ScriptedGrid, 64, FolderTileCount);
  // The page starts at row 1 with tile 9 selected. Its first row holds tiles 7 to 13, which puts
  // tiles 8, 9 and 10 in columns 1, 2 and 3.
  const GridPage page = DrawGridPage(tiles, colours, g, 1, 9);
  EXPECT_TRUE(page.problem.empty());
  ASSERT_EQ(page.image.width, 480);
  ASSERT_EQ(page.image.height, 325);
  EXPECT_EQ(PixelAt(page.image, 0, 324), Rgba(SheetBackground)) << "the margins are the ground too";
  // Tile 8 (first row of the page, second column): 4 + 56 % 40 = 20 wide,
  // 4 + 88 % 30 = 32 high, doubled to 40 x 64 and centred in its square.
  const test::MadeTile t8 = FolderTile(8);
  ASSERT_EQ(t8.width, 20);
  ASSERT_EQ(t8.height, 32);
  // The second cell begins 64 pixels from the left margin, and a picture 40 wide leaves 12 pixels
  // on either side of it: 16 + 64 + 12 = 92. The height of 64 fills the square, so there is no
  // offset downwards.
  const int left = g.left + 64 + (64 - 40) / 2;
  // Picture pixel (5, 7) halves to tile pixel (2, 3).
  EXPECT_EQ(PixelAt(page.image, left + 5, 7), TileFolder::Shown(8, 2, 3));
  // Two pixels into the cell is still inside the 12 pixels beside the picture, where the ground
  // shows.
  EXPECT_EQ(PixelAt(page.image, g.left + 64 + 2, 30), Rgba(SheetBackground));
  // Tile 9 is framed, tile 10 is not.
  EXPECT_EQ(PixelAt(page.image, g.left + 2 * 64, 0), Rgba(GridSelectionColour));
  // Row 74 is the last of the cell's 75, so the frame goes round the number strip as well as the
  // square.
  EXPECT_EQ(PixelAt(page.image, g.left + 2 * 64 + 1, 74), Rgba(GridSelectionColour));
  EXPECT_NE(PixelAt(page.image, g.left + 3 * 64, 0), Rgba(GridSelectionColour));
  // Every cell has its number in the strip under its square, the empty
  // tile 13 too.
  for (int column = 0; column < g.columns; ++column) {
    bool lit = false;
    // Rows 64 to 74 are the strip. One pixel in the label colour is enough, so the test does not
    // depend on the shapes of the digits.
    for (int y = 64; y < 75; ++y)
      for (int x = g.left + column * 64; x < g.left + column * 64 + 64; ++x)
        lit = lit || PixelAt(page.image, x, y) == Rgba(SheetLabelColour);
    EXPECT_TRUE(lit) << "column " << column;
  }
}

// With neither loaded flag set and no colour edited, asking for the colours reads both files from
// the folder into the shared palette data and sets both flags.
TEST(ShownColours, ColourFilesAreLoadedSilentlyWhenNoneHasBeen) {
  TileFolder f;
  const ShownColours shown = ColoursToShow(f.context);
  EXPECT_TRUE(shown.paletteFound);
  EXPECT_TRUE(shown.note.empty());
  EXPECT_TRUE(f.loaded.Has(PaletteLoaded));
  EXPECT_TRUE(f.loaded.Has(LookupLoaded));
  EXPECT_EQ(f.palette->BasePalettes[0], test::DistinctColours()->BasePalettes[0]);
  EXPECT_EQ(f.palette->LookupTables[3], test::DistinctColours()->LookupTables[3]);
  // The names of the files read, as the folder spells them.
  EXPECT_EQ(f.palette->PaletteFileName.str(), f.dir / "PALETTE.DAT");
  EXPECT_EQ(f.palette->LookupFileName.str(), f.dir / "LOOKUP.DAT");
  EXPECT_EQ(shown.colours, Palette0Colours(*test::DistinctColours()));
}

TEST(ShownColours, TheColourDataHeldIsShownAsItIs) {
  TileFolder f;
  f.loaded.Set(PaletteLoaded);
  // Set in memory only, so it can be told from the folder's file. 63 is the top of the six-bit
  // range and is shown as 255.
  f.palette->BasePalettes[0][7] = {63, 0, 0};
  const ShownColours shown = ColoursToShow(f.context);
  EXPECT_EQ(shown.colours[7], (TileRgba{255, 0, 0, 255}));
  EXPECT_EQ(f.palette->BasePalettes[0][8], (PaletteColour{0, 0, 0})) << "the folder's file was not read";
  EXPECT_FALSE(f.loaded.Has(LookupLoaded));
}

// Colours edited in the palette window before any file was loaded are what
// the tiles show; once no edit is left, the files are loaded and begin the
// colour history afresh.
TEST(ShownColours, EditedColoursAreKeptAndALoadBeginsANewHistory) {
  TileFolder f;
  // Begin and End enclose the edit, so the history knows of a change although no loaded flag is
  // set. That change is what holds back the load.
  f.history.Begin(PaletteRegions(*f.palette), "Colour drop");
  f.palette->BasePalettes[0][3] = {0, 63, 0};
  f.history.End(PaletteRegions(*f.palette));
  ShownColours shown = ColoursToShow(f.context);
  EXPECT_TRUE(shown.paletteFound);
  EXPECT_EQ(shown.colours[3], (TileRgba{0, 255, 0, 255}));
  EXPECT_FALSE(f.loaded.Has(PaletteLoaded)) << "the edit was not replaced by the folder's file";

  // Undo takes back the only edit, so the next request is free to load the files. The load must
  // also drop the step that could be redone, since it belongs to the colours that were replaced.
  ASSERT_TRUE(f.history.Undo(PaletteRegions(*f.palette)));
  shown = ColoursToShow(f.context);
  EXPECT_TRUE(f.loaded.Has(PaletteLoaded));
  EXPECT_EQ(shown.colours, Palette0Colours(*test::DistinctColours()));
  EXPECT_FALSE(f.history.CanRedo()) << "the step from before the load is gone";
  EXPECT_FALSE(f.history.Changed(PaletteRegions(*f.palette)));
}

TEST(ShownColours, ColourFilesComeFromTheGroupWhenTheFolderHasNone) {
  TileFolder f(true, false);
  const auto p = test::DistinctColours();
  // The folder is made without colour files of its own, so the group is the only place where they
  // can be found.
  f.dir.Write("duke3d.grp", test::MakeGroupBytes({{"PALETTE.DAT", test::PaletteFileText(*p)},
                                                  {"LOOKUP.DAT", test::LookupFileText(*p)}}));
  const ShownColours shown = ColoursToShow(f.context);
  EXPECT_TRUE(shown.paletteFound);
  EXPECT_EQ(f.palette->BasePalettes[0], p->BasePalettes[0]);
  EXPECT_EQ(f.palette->PaletteFileName.str(), f.dir / "palette.dat") << "a save writes a loose file beside the tiles";
}

TEST(ShownColours, WithNoPaletteAnywhereTilesShowInGreyAndANoteSaysSo) {
  TileFolder f(true, false);
  const ShownColours shown = ColoursToShow(f.context);
  EXPECT_FALSE(shown.paletteFound);
  EXPECT_EQ(shown.colours, GreyRamp());
  EXPECT_NE(shown.note.find("No palette was found"), std::string::npos) << shown.note;
  EXPECT_NE(shown.note.find("palette.dat"), std::string::npos) << shown.note;
  EXPECT_FALSE(f.loaded.Has(PaletteLoaded));
  EXPECT_FALSE(f.loaded.Has(LookupLoaded));
}

TEST(TileTexts, NoTilesFoundNamesTheFolderAndWhatWasLookedFor) {
  test::TempDir dir;
  // The folder is passed with a trailing slash, while the text is expected to hold the canonical
  // path, without that slash and with links resolved.
  const std::string full = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(NoTilesFoundText(FolderSource(dir.path() + "/")),
            "No tiles found in " + full + " (TILES000.ART \xE2\x80\xA6 or DUKE3D.GRP).");
  // A default record has no size, and that is what makes the description say empty.
  EXPECT_EQ(DescribeTile(4, TileInfo{}), "Tile 4  empty");
  TileInfo t;
  t.width = 64;
  t.height = 32;
  // The arguments are the frame count, the kind, the two offsets and the speed, as the description
  // below spells them out.
  t.picanm = test::Picanm(3, 2, -4, 7, 9);
  EXPECT_EQ(DescribeTile(785, t), "Tile 785  64x32  offset -4, 7  forward 3 frames, speed 9");
  EXPECT_EQ(TileSizeText(785, t), "Tile 785  64x32");
}

// The chooser on the folder's tiles, with `script` run in it.
struct ChooserRun {
  // The folder must stay first: members are initialised in the order they are declared, and both
  // the tiles and the colours are read from it.
  TileFolder folder;
  ScriptedHost host;
  TileSet tiles = TileSet::Open(folder.context.source);
  ShownColours colours = ColoursToShow(folder.context);

  // The script is queued before the call because the chooser is modal: the host runs the script
  // while the dialog is open, and the call returns only after it has ended. The result is the
  // chosen number, or nothing when the dialog was left without a choice.
  std::optional<int> Run(int start, ScriptedHost::DialogScript script) {
    host.dialogScripts.push_back(std::move(script));
    return RunTileChooser(tiles, colours, start, host, MainWindowId);
  }
};

TEST(TileChooser, OpensOnTheNumberWithItsTileInTheFirstRowAndReturnChoosesIt) {
  ChooserRun c;
  const std::optional<int> chosen = c.Run(23, [&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(TcNumber), "23");
    EXPECT_EQ(d.GetDlgItemText(TcInfo), DescribeTile(23, c.tiles.Tile(23)));
    // The scroll range ends at the last top row, 6 - 4 = 2, not at the last row of tiles.
    EXPECT_EQ(d.GetScrollState(TcScroll).max, 2);
    EXPECT_EQ(d.GetScrollState(TcScroll).page, 4);
    EXPECT_EQ(d.GetScrollPos(TcScroll), 2) << "row 3 cannot be the first: the last page starts at row 2";
    EXPECT_EQ(d.GetDlgItemPicture(TcGrid).width, 480);
    EXPECT_EQ(d.Focus(), TcGrid);
    EXPECT_TRUE(d.GetDlgItemText(TcNote).empty());
    d.PressEnter();
  });
  EXPECT_EQ(chosen, 23);
  const auto runs = c.host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateId, TileChooserTemplateId);
  EXPECT_EQ(runs[0].owner, MainWindowId);
}

TEST(TileChooser, KeysAndClicksMoveTheSelectionAndADoubleClickChooses) {
  ChooserRun c;
  std::vector<std::string> numbers;
  const std::optional<int> chosen = c.Run(3, [&](Dialog& d) {
    EXPECT_EQ(d.GetScrollPos(TcScroll), 0);
    // From tile 3 the keys lead to 4, then 11, then 11 + 28 = 39, then 0 and 39 again. The number
    // box is read after each key, so it has to follow every move.
    for (DialogKey k : {DialogKey::Right, DialogKey::Down, DialogKey::PageDown, DialogKey::Home, DialogKey::End}) {
      d.UserPictureKey(TcGrid, k);
      numbers.push_back(d.GetDlgItemText(TcNumber));
    }
    EXPECT_EQ(d.GetScrollPos(TcScroll), 2) << "the selection is kept in sight";
    // A click on the third cell of the page's second row: row 3, tile 23.
    d.UserClickPicture(TcGrid, 16 + 2 * 64 + 10, 75 + 10, false);
    EXPECT_EQ(d.GetDlgItemText(TcNumber), "23");
    EXPECT_EQ(d.GetDlgItemText(TcInfo), DescribeTile(23, c.tiles.Tile(23)));
    // A click beside the cells changes nothing.
    d.UserClickPicture(TcGrid, 470, 10, false);
    EXPECT_EQ(d.GetDlgItemText(TcNumber), "23");
    // The page still starts at row 2, so a double click in its first cell chooses tile 2 * 7 = 14,
    // whatever was selected before.
    d.UserClickPicture(TcGrid, 16 + 10, 10, true);
  });
  EXPECT_EQ(numbers, (std::vector<std::string>{"4", "11", "39", "0", "39"}));
  EXPECT_EQ(chosen, 14);
}

TEST(TileChooser, EscapeOrTheCloseBoxLeaveWithoutAChoice) {
  ChooserRun c;
  // The selection has already moved to tile 6 here, and Escape must still give no number.
  EXPECT_EQ(c.Run(5,
                  [](Dialog& d) {
                    d.UserPictureKey(TcGrid, DialogKey::Right);
                    d.PressEscape();
                  }),
            std::nullopt);
  EXPECT_EQ(c.Run(5, [](Dialog& d) { d.RequestClose(); }), std::nullopt);
  // The OK button without any move returns the number the chooser was opened on.
  EXPECT_EQ(c.Run(5, [](Dialog& d) { d.UserClick(IdOk); }), 5);
}

TEST(TileChooser, TheWheelAndTheScrollBarScrollWithoutMovingTheSelection) {
  ChooserRun c;
  const std::optional<int> chosen = c.Run(0, [&](Dialog& d) {
    const std::uint64_t before = d.GetDlgItemPicture(TcGrid).serial;
    d.UserPictureWheel(TcGrid, -1);  // towards the user: three rows down, as far as the last page
    EXPECT_EQ(d.GetScrollPos(TcScroll), 2);
    // The serial number rises when a new picture is set, which shows that the grid was drawn again
    // after the scroll.
    EXPECT_GT(d.GetDlgItemPicture(TcGrid).serial, before);
    d.UserScroll(TcScroll, 1);
    // Tile 0 is now above the page and is still the selected one.
    EXPECT_EQ(d.GetDlgItemText(TcNumber), "0");
    // The page now starts at row 1: its first cell is tile 7.
    d.UserClickPicture(TcGrid, 16 + 5, 5, false);
    EXPECT_EQ(d.GetDlgItemText(TcNumber), "7");
    d.UserPictureWheel(TcGrid, 5);
    EXPECT_EQ(d.GetScrollPos(TcScroll), 0);
    d.PressEnter();
  });
  EXPECT_EQ(chosen, 7);
}

TEST(TileChooser, ATypedNumberSelectsItsTile) {
  ChooserRun c;
  const std::optional<int> chosen = c.Run(0, [&](Dialog& d) {
    // Tile 31 is in row 4, so the page moves from row 0 to row 1 to show it.
    d.UserType(TcNumber, "31");
    EXPECT_EQ(d.GetDlgItemText(TcInfo), DescribeTile(31, c.tiles.Tile(31)));
    EXPECT_EQ(d.GetScrollPos(TcScroll), 1);
    d.UserType(TcNumber, "3100");  // past the last tile: the selection stays
    EXPECT_EQ(d.GetDlgItemText(TcInfo), DescribeTile(31, c.tiles.Tile(31)));
    d.UserType(TcNumber, "12");
    // Return right after typing takes the number just typed, with no other step to confirm it.
    d.PressEnter();
  });
  EXPECT_EQ(chosen, 12);
}

TEST(TileChooser, TheNoteSaysWhenNoPaletteWasFoundAndWhichFileWasRefused) {
  ChooserRun c;
  // This folder has neither tiles nor colour files. Only its colours are used, so the chooser
  // shows the first folder's tiles with the note about the palette.
  TileFolder nowhere(false, false);
  c.colours = ColoursToShow(nowhere.context);
  std::string note;
  c.Run(0, [&](Dialog& d) { note = d.GetDlgItemText(TcNote); });
  EXPECT_NE(note.find("No palette was found"), std::string::npos) << note;

  // A second file that is refused names itself in the note.
  c.folder.dir.Write("TILES001.ART", std::string(8, '\x02'));
  // The set is opened again because the file was written after the first opening. TILES000.ART is
  // still good, so the chooser opens and the refusal appears only in the note.
  c.tiles = TileSet::Open(c.folder.context.source);
  c.Run(0, [&](Dialog& d) { note = d.GetDlgItemText(TcNote); });
  EXPECT_NE(note.find("TILES001.ART"), std::string::npos) << note;
}

// An editor's picture box: a dialog with one edit box, and the chooser's script.
struct BoxRun {
  // The folder and the host come before the dialog, which is built on the host and on the template
  // declared just above it.
  TileFolder folder;
  ScriptedHost host;
  DialogTemplate box{.id = 90,
                     .title = "Box",
                     .width = 60,
                     .height = 20,
                     .controls = {{10, ControlKind::Edit, "", 4, 4, 40, 12, StyleNone}},
                     .linkedLists = {}};
  Dialog dialog{box, {}, host, 100, MainWindowId};

  // Fills the box, then opens the chooser for it. The result is true only if a number was chosen.
  // An empty script is for cases where no chooser should open, so that none is left waiting in the
  // host.
  bool Choose(const std::string& text, ScriptedHost::DialogScript script) {
    dialog.SetDlgItemText(10, text);
    if (script) host.dialogScripts.push_back(std::move(script));
    return ChooseTileForBox(dialog, 10, folder.context);
  }
};

TEST(TileChooserForABox, ReturnPutsTheChosenNumberIntoTheBoxAndEscapeLeavesIt) {
  BoxRun b;
  int opened = -1;
  EXPECT_TRUE(b.Choose("17", [&](Dialog& d) {
    opened = static_cast<int>(d.GetDlgItemInt(TcNumber, nullptr, false));
    d.UserPictureKey(TcGrid, DialogKey::Right);
    d.PressEnter();
  }));
  EXPECT_EQ(opened, 17);
  EXPECT_EQ(b.dialog.GetDlgItemText(10), "18");
  EXPECT_FALSE(b.Choose("17", [](Dialog& d) {
    d.UserPictureKey(TcGrid, DialogKey::Right);
    d.PressEscape();
  }));
  EXPECT_EQ(b.dialog.GetDlgItemText(10), "17");
  // A box that holds no tile number opens on tile 0.
  for (const char* text : {"", "x", "-3", "6144"}) {
    // The script neither accepts nor cancels. The box must keep its text, even where that is not a
    // tile number.
    b.Choose(text, [&](Dialog& d) { opened = static_cast<int>(d.GetDlgItemInt(TcNumber, nullptr, false)); });
    EXPECT_EQ(opened, 0) << text;
    EXPECT_EQ(b.dialog.GetDlgItemText(10), text);
  }
  const auto runs = b.host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_FALSE(runs.empty());
  // The chooser belongs to the editor's dialog, not to the main window.
  EXPECT_EQ(runs[0].owner, b.dialog.Window());
  EXPECT_EQ(b.host.Count(HostCall::Kind::MessageBox), 0) << "the colour files were loaded silently";
  EXPECT_TRUE(b.folder.loaded.Has(PaletteLoaded));
}

TEST(TileChooserForABox, WithNoTilesAMessageSaysSoAndTheBoxStays) {
  BoxRun b;
  std::filesystem::remove(b.folder.dir / "TILES000.ART");
  // No script is given, since without tiles the chooser must not open at all.
  EXPECT_FALSE(b.Choose("785", {}));
  EXPECT_EQ(b.dialog.GetDlgItemText(10), "785");
  EXPECT_EQ(b.host.Count(HostCall::Kind::RunModal), 0);
  const auto boxes = b.host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, NoTilesFoundText(b.folder.context.source));
  EXPECT_EQ(boxes[0].title, TilesTitle);
  EXPECT_EQ(boxes[0].owner, b.dialog.Window());

  // Only a refused file: its reason.
  b.folder.dir.Write("TILES000.ART", std::string(8, '\x02'));
  // Forgets the first message, so the count below covers the second attempt alone.
  b.host.Clear();
  EXPECT_FALSE(b.Choose("785", {}));
  ASSERT_EQ(b.host.MessageTexts().size(), 1u);
  EXPECT_NE(b.host.MessageTexts()[0].find("TILES000.ART"), std::string::npos) << b.host.MessageTexts()[0];
  EXPECT_EQ(b.dialog.GetDlgItemText(10), "785");
}

TEST(TileChooserForABox, TilesInTheFoldersGroupAreChosenToo) {
  BoxRun b;
  // The bytes are read before the loose file is removed, so the group holds the same tiles and is
  // the only source left. Its name in mixed case must be found too.
  const std::string art = b.folder.dir.Read("TILES000.ART");
  std::filesystem::remove(b.folder.dir / "TILES000.ART");
  b.folder.dir.Write("Duke3D.grp", test::MakeGroupBytes({{"TILES000.ART", art}}));
  std::string info;
  EXPECT_TRUE(b.Choose("30", [&](Dialog& d) {
    info = d.GetDlgItemText(TcInfo);
    d.PressEnter();
  }));
  EXPECT_EQ(info, DescribeTile(30, TileSet::Open(b.folder.context.source).Tile(30)));
  // Without this, the comparison above would also pass if both sides found no tile.
  EXPECT_NE(info, "Tile 30  empty");
  EXPECT_EQ(b.dialog.GetDlgItemText(10), "30");
}

}  // namespace
}  // namespace tamsorix
