// tamsorix-cli art, run as a program on tile files made by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtFormat.h"
#include "art/PngFile.h"
#include "art/TileColours.h"
#include "palette/PaletteFiles.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ColourFileMaker.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

using test::MadeTileFile;
using test::MakeTileFileBytes;
using test::ShellQuote;
using test::TempDir;

using test::CliRun;
using test::DistinctColours;

// The CLI with its settings from the folder's own "config" (none unless a test writes them).
CliRun Cli(const TempDir& dir, const std::vector<std::string>& args) {
  return test::RunCli(TAMSORIX_CLI, dir / "config", args);
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A folder of two tile files and the colour files.
MadeTileFile FirstFile() {
  MadeTileFile f;
  f.first = 0;
  // Tile 0 has a size, an animation and a given pattern, tile 1 is empty, and tile 2 leaves its
  // pixels to the maker, so tests get them from MadePixels.
  f.tiles = {{5, 3, test::Picanm(3, 2, -4, 7, 9), test::TilePattern(5, 3, 1, 4)}, {0, 0, 0, {}}, {2, 6, 0, {}}};
  return f;
}

MadeTileFile SecondFile() {
  MadeTileFile f;
  f.first = 100;
  f.seed = 50;
  // Tile 101 has a width but no height: it must count as empty although one of its sides isn't 0.
  f.tiles = {{4, 4, test::Picanm(1, 1, 0, 0, 0), {}}, {3, 0, 0, {}}};
  return f;
}

// The names differ in case on purpose: both tile files and both colour files have to be found
// whichever way they are written. With colours false the folder has tiles only, for the tests
// about where the palette comes from.
void MakeFolder(const TempDir& dir, bool colours = true) {
  dir.Write("TILES000.ART", MakeTileFileBytes(FirstFile()));
  dir.Write("tiles001.art", MakeTileFileBytes(SecondFile()));
  if (colours) {
    const auto p = DistinctColours();
    dir.Write("palette.dat", Bytes(EncodePaletteFile(*p)));
    dir.Write("LOOKUP.DAT", Bytes(EncodeLookupFile(*p)));
  }
}

// A command line that must be refused, with its exit code and (part of) its message.
struct Refusal {
  std::vector<std::string> args;  // after "art SUBCOMMAND"
  int exit;
  std::string message;
};

// Runs each refusal; `unchanged` is called after each, to check that nothing was written.
template <class Check>
void ExpectRefusals(const TempDir& dir, const std::string& subcommand, const std::vector<Refusal>& refusals,
                    Check unchanged) {
  // The expected message also serves as the label of a failure, so it tells which row went wrong.
  for (const Refusal& c : refusals) {
    std::vector<std::string> args = {"art", subcommand};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Cli(dir, args);
    EXPECT_EQ(run.exit, c.exit) << c.message << ": " << run.err;
    // Only part of the text has to match, so a row can leave out the rest of a long message.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    unchanged(c.message);
  }
}

RgbaImage ReadPng(const std::string& path) {
  Result<RgbaImage> image = ReadPngFile(path, 100000, std::int64_t{1} << 30);
  EXPECT_TRUE(image) << path << ": " << image.error().message;
  // A failed read has been recorded by the EXPECT above; the caller then gets an empty image
  // instead of a dereferenced error.
  return image ? *image : RgbaImage{};
}

TEST(ArtCliTest, ListGivesOneLinePerTileWithPixels) {
  TempDir dir;
  MakeFolder(dir);
  const CliRun run = Cli(dir, {"art", "list", dir.path()});
  EXPECT_EQ(run.exit, 0) << run.err;
  // The columns are number, width, height, x and y offset, frames, kind and speed. Tile 0 was made
  // with Picanm(3, 2, -4, 7, 9), which gives "-4 7 3 forward 9". Tiles 1 and 101 have no pixels
  // and so no line.
  EXPECT_EQ(run.out,
            "0 5 3 -4 7 3 forward 9\n"
            "2 2 6 0 0 0 none 0\n"
            "100 4 4 0 0 1 oscillate 0\n");
  EXPECT_EQ(run.err, "");
}

TEST(ArtCliTest, ListReadsTheGroupAndSaysARefusedFileWithExit1) {
  TempDir dir;
  MadeTileFile bad = SecondFile();
  bad.version = 7;
  // The refused file comes second in the group: the tiles of the first must still be listed, while
  // the exit code tells that the list isn't complete.
  dir.Write("Duke3D.grp", test::MakeGroupBytes({{"TILES000.ART", MakeTileFileBytes(FirstFile())},
                                                {"TILES001.ART", MakeTileFileBytes(bad)}}));
  const CliRun run = Cli(dir, {"art", "list", dir.path()});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.out, "0 5 3 -4 7 3 forward 9\n2 2 6 0 0 0 none 0\n");
  EXPECT_EQ(run.err, "tamsorix-cli: " + dir / "Duke3D.grp" + ", entry TILES001.ART: its version is 7, not 1\n");
  // A group named directly.
  const CliRun named = Cli(dir, {"art", "list", dir / "DUKE3D.GRP"});
  // The file on disk is called Duke3D.grp, so a group named directly is found in another case too,
  // and gives the same list and exit code as its folder.
  EXPECT_EQ(named.exit, 1);
  EXPECT_EQ(named.out, run.out);
}

TEST(ArtCliTest, ListWithNoTileFileFails) {
  TempDir dir;
  const CliRun run = Cli(dir, {"art", "list", dir.path()});
  EXPECT_EQ(run.exit, 1);
  // The message goes to the error output alone, so a script that reads the list gets nothing from
  // it.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tamsorix-cli: no tile files in " + dir.path() + " (TILES000.ART ... or DUKE3D.GRP)\n");
}

TEST(ArtCliTest, ExportWritesTheTileInPalette0WithIndex255Transparent) {
  TempDir dir;
  MakeFolder(dir);
  const CliRun run = Cli(dir, {"art", "export", dir.path(), "0", dir / "t.png"});
  ASSERT_EQ(run.exit, 0) << run.err;
  const RgbaImage image = ReadPng(dir / "t.png");
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 3);
  const auto p = DistinctColours();
  const TileColourMap colours = Palette0Colours(*p);
  // The same pattern as tile 0 of FirstFile, so the expected colours come from the indices and not
  // from the exported picture.
  const std::string pixels = test::TilePattern(5, 3, 1, 4);
  int transparent = 0;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) {
      // A tile is stored column by column, the PNG row by row. Pixel (1, 2) is byte 1 * 3 + 2 = 5
      // of the tile, but starts at byte 4 * (2 * 5 + 1) = 44 of the picture.
      const auto index = static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(x * 3 + y)]);
      const std::uint8_t* got = image.pixels.data() + 4 * (y * 5 + x);
      const TileRgba& want = colours[index];
      EXPECT_EQ(got[3], index == 255 ? 0 : 255) << x << "," << y;
      // For a transparent pixel only the alpha counts; its colour is left open.
      if (index == 255) {
        ++transparent;
        continue;
      }
      EXPECT_EQ(got[0], want.r) << x << "," << y;
      EXPECT_EQ(got[1], want.g) << x << "," << y;
      EXPECT_EQ(got[2], want.b) << x << "," << y;
    }
  // Makes sure the pattern has an index 255 at all, as otherwise the loop would pass without
  // having tested transparency.
  EXPECT_GT(transparent, 0);
}

TEST(ArtCliTest, ExportWithAPaletteSwapAndAShadeGoesThroughBothTables) {
  TempDir dir;
  MakeFolder(dir);
  ASSERT_EQ(Cli(dir, {"art", "export", dir.path(), "100", dir / "t.png", "--pal", "2", "--shade", "3"}).exit, 0);
  const RgbaImage image = ReadPng(dir / "t.png");
  const auto p = DistinctColours();
  const MadeTileFile f = SecondFile();
  // The made tables turn index i into 255 - i for the swap, and shade row 3 adds 3, wrapping at
  // 256. Index 10 becomes 245 and then 248; shading first would give 13 and then 242, so the test
  // also fixes the order of the two tables.
  const auto index = static_cast<std::uint8_t>(test::MadePixels(f, 0)[0]);  // (0, 0)
  // 255 - index through the swap, then + 3 through the shade.
  const PaletteColour c = p->BasePalettes[0][static_cast<std::size_t>((255 - index + 3) % 256)];
  // The palette stores intensities up to 63, the PNG up to 255, hence the conversion.
  EXPECT_EQ(image.pixels[0], EightBitIntensity(c.red));
  EXPECT_EQ(image.pixels[1], EightBitIntensity(c.green));
}

TEST(ArtCliTest, ExportTakesThePaletteFromTheGroupWhenNoneIsBeside) {
  TempDir dir;
  MakeFolder(dir, false);
  auto p = DistinctColours();
  // Pixel (0, 1) of tile 0 shows pure red in the group's palette.
  p->BasePalettes[0][static_cast<std::uint8_t>(FirstFile().tiles[0].pixels[1])] = {63, 0, 0};
  // The group holds just the palette; the tiles still come from the loose files. It is encoded
  // after the change to red, so that colour can't have come from anywhere else.
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"PALETTE.DAT", Bytes(EncodePaletteFile(*p))}}));
  ASSERT_EQ(Cli(dir, {"art", "export", dir.path(), "0", dir / "t.png"}).exit, 0);
  const RgbaImage image = ReadPng(dir / "t.png");
  // Pixel (0, 1) is the first of the second row, so with five pixels of 4 bytes to a row it starts
  // at byte 20. The stored intensity 63 comes out as 255.
  EXPECT_EQ(image.pixels[4 * 5], 255);
  EXPECT_EQ(image.pixels[4 * 5 + 1], 0);
}

TEST(ArtCliTest, ExportRefusals) {
  TempDir dir;
  MakeFolder(dir);
  TempDir bare;  // tiles, no colour files
  bare.Write("TILES000.ART", MakeTileFileBytes(FirstFile()));
  const std::string d = dir.path(), out = dir / "t.png";
  // Exit code 1 means that the files can't give what was asked, 2 that the command line is wrong
  // in itself. So --pal 26 gives 1, as this lookup file has only 25 swaps, but --pal 256 gives 2,
  // being outside the range for any file.
  const std::vector<Refusal> refusals = {
      {{d, "1", out}, 1, "tile 1 is empty (0 x 0)"},
      {{d, "101", out}, 1, "tile 101 is empty (3 x 0)"},
      {{d, "50", out}, 1, "no tile file holds tile 50"},
      {{bare.path(), "0", out},
       1,
       "no palette: no palette.dat in " + bare.path() + " (and no DUKE3D.GRP there); name one with --palette FILE"},
      {{bare.path(), "0", out, "--palette", d + "/palette.dat", "--pal", "3"},
       1,
       "no lookup file for --pal: no lookup.dat in " + bare.path()},
      {{d, "0", out, "--palette", d + "/none.dat"}, 1, d + "/none.dat: No such file or directory"},
      {{d, "0", out, "--pal", "26"}, 1, "--pal 26: the lookup file holds the palette swaps 1 to 25"},
      {{d, "0", out, "--shade", "32"}, 2, "--shade 32 is outside the palette's shade rows 0..31"},
      {{d, "0", out, "--shade", "-1"}, 2, "--shade -1 is outside the palette's shade rows 0..31"},
      {{d, "0", out, "--pal", "256"}, 2, "--pal must be a number from 0 to 255, not \"256\""},
      {{d, "0", out, "--pal", "-1"}, 2, "--pal must be a number from 0 to 255"},
      {{d, "6144", out}, 2, "N must be a number from 0 to 6143"},
      {{d, "x", out}, 2, "N must be a number"},
      {{d, "0"}, 2, "art export takes SOURCE, N and OUT.png"},
      {{d, "0", out, "--colour", "1"}, 2, "unknown option '--colour'"},
  };
  // The rows that name an output all name t.png, so its absence after each run shows that a
  // refusal comes before anything is written.
  ExpectRefusals(dir, "export", refusals,
                 [&dir](const std::string& what) { EXPECT_FALSE(dir.Exists("t.png")) << what; });
}

TEST(ArtCliTest, AnExportedTileImportedAgainLeavesTheFileByteForByte) {
  TempDir dir;
  MakeFolder(dir);
  const std::string before = dir.Read("tiles001.art");
  ASSERT_EQ(Cli(dir, {"art", "export", dir.path(), "100", dir / "t.png"}).exit, 0);
  // Import has to find each index again from its colour alone. The bytes can come back the same
  // only because the made palette doesn't give one colour to two of the indices used.
  const CliRun run = Cli(dir, {"art", "import", dir.path(), "100", dir / "t.png"});
  ASSERT_EQ(run.exit, 0) << run.err;
  // Import prints the path of the file it wrote, in the file's own spelling.
  EXPECT_EQ(run.out, dir / "tiles001.art" + "\n");
  EXPECT_EQ(dir.Read("tiles001.art"), before);
  // With transparent pixels too.
  const std::string first = dir.Read("TILES000.ART");
  ASSERT_EQ(Cli(dir, {"art", "export", dir.path(), "0", dir / "u.png"}).exit, 0);
  // Tile 0 contains index 255, which goes out as alpha 0 and must come back as 255, not as the
  // index nearest to some colour.
  ASSERT_EQ(Cli(dir, {"art", "import", dir.path(), "0", dir / "u.png"}).exit, 0);
  EXPECT_EQ(dir.Read("TILES000.ART"), first);
}

TEST(ArtCliTest, ImportMakesThePictureTheTileAndKeepsEverythingElse) {
  TempDir dir;
  MakeFolder(dir);
  const std::string before = dir.Read("TILES000.ART");
  const auto p = DistinctColours();
  const TileColourMap colours = Palette0Colours(*p);
  // 3 x 2: an exact colour, a colour between two, one half transparent.
  RgbaImage picture{3, 2, {}};
  const TileRgba c70 = colours[70], c71 = colours[71];
  // The alphas lie around the limit: 127 becomes the transparent index 255, while 128 and 200 are
  // taken as solid and matched by colour.
  picture.pixels = {c70.r, c70.g, c70.b, 255, c71.r, c71.g, c71.b, 200, 0,     0,     0,     127,  // top row
                    255,   255,   255,   255, 0,     0,     0,     255, c70.r, c70.g, c70.b, 128};
  ASSERT_TRUE(WritePngFile(dir / "in.png", picture));
  const CliRun run = Cli(dir, {"art", "import", dir.path(), "0", dir / "in.png"});
  ASSERT_EQ(run.exit, 0) << run.err;

  const std::string after = dir.Read("TILES000.ART");
  Result<ArtFileLayout> layout = DecodeArtFile(reinterpret_cast<const std::uint8_t*>(after.data()), after.size());
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->tiles[0].width, 3);
  EXPECT_EQ(layout->tiles[0].height, 2);
  // Only the size and the pixels come from the picture; the tile keeps its animation word.
  EXPECT_EQ(layout->tiles[0].picanm, FirstFile().tiles[0].picanm);
  // White and black need not be in the palette, so the expected indices are found by the same
  // nearest-colour search.
  NearestIndex nearest(colours);
  // Six bytes are the whole 3 x 2 tile, read column by column: 70 and white, 71 and black, then
  // the transparent pixel and 70.
  const std::string column0 = after.substr(static_cast<std::size_t>(layout->tiles[0].pixelOffset), 6);
  const std::string expected = {
      70, static_cast<char>(nearest(255, 255, 255)), 71, static_cast<char>(nearest(0, 0, 0)), static_cast<char>(255),
      70};
  EXPECT_EQ(column0, expected);
  // The other tiles' pixels follow unchanged.
  EXPECT_EQ(after.substr(static_cast<std::size_t>(layout->tiles[2].pixelOffset)), test::MadePixels(FirstFile(), 2));
  // The widths start right after the 16-byte header, two bytes each with the low byte first, so 3
  // is stored as 3, 0. The length is given because the string contains a zero byte.
  EXPECT_EQ(after.substr(16, 2), std::string("\3\0", 2));
  EXPECT_EQ(after.substr(18, 4), before.substr(18, 4));  // the other widths

  // The file it replaced is the newest backup.
  const CliRun backups = Cli(dir, {"backups", "list", dir / "TILES000.ART"});
  EXPECT_EQ(backups.exit, 0) << backups.err;
  // A line of the backup list ends with the size, so the old file's size before a line end
  // identifies it.
  EXPECT_NE(backups.out.find(" " + std::to_string(before.size()) + "\n"), std::string::npos) << backups.out;
}

TEST(ArtCliTest, ImportRefusalsWriteNothing) {
  TempDir dir;
  MakeFolder(dir);
  MadeTileFile overlap;
  // TILES000.ART already holds the tiles 0 to 2, so tile 2 is now in two loose files and import
  // can't tell which to change.
  overlap.first = 2;
  overlap.tiles = {{1, 1, 0, {}}};
  MadeTileFile grouped;
  // Tile 300 exists only inside the group, which import reads for its message but doesn't write.
  grouped.first = 300;
  grouped.tiles = {{1, 1, 0, {}}};
  dir.Write("TILES005.ART", MakeTileFileBytes(overlap));
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"TILES009.ART", MakeTileFileBytes(grouped)}}));
  ASSERT_TRUE(WritePngFile(dir / "ok.png", RgbaImage{1, 1, {1, 2, 3, 255}}));
  // One pixel wider than a side may be; edge.png has exactly the longest side allowed.
  ASSERT_TRUE(WritePngFile(dir / "wide.png", RgbaImage{32768, 1, std::vector<std::uint8_t>(4 * 32768, 9)}));
  ASSERT_TRUE(WritePngFile(dir / "edge.png", RgbaImage{1, 32767, std::vector<std::uint8_t>(4 * 32767, 9)}));
  dir.Write("not.png", "GIF89a, not a PNG at all");
  const std::string d = dir.path();
  const std::vector<Refusal> refusals = {
      {{d, "0", d + "/wide.png"}, 1, d + "/wide.png: the picture is 32768 x 1 pixels; at most 32767 a side"},
      {{d, "0", d + "/not.png"}, 1, d + "/not.png: it is not a PNG picture that can be read"},
      {{d, "0", d + "/none.png"}, 1, d + "/none.png: No such file or directory"},
      {{d, "50", d + "/ok.png"}, 1, "no loose tile file holds tile 50"},
      {{d, "300", d + "/ok.png"}, 1, "tile 300 is held only by " + d + "/DUKE3D.GRP, entry TILES009.ART; extract"},
      {{d, "2", d + "/ok.png"},
       1,
       "tile 2 is held by two loose tile files, " + d + "/TILES000.ART and " + d + "/TILES005.ART"},
      {{d, "0"}, 2, "art import takes FOLDER, N and IN.png"},
      {{d, "-1", d + "/ok.png"}, 2, "N must be a number from 0 to 6143"},
  };
  const std::vector<std::string> names = {"TILES000.ART", "tiles001.art", "TILES005.ART", "DUKE3D.GRP"};
  std::vector<std::string> before;
  // Taken once before the first refusal, so a write by any of the runs shows in every check after
  // it.
  for (const std::string& n : names) before.push_back(dir.Read(n));
  ExpectRefusals(dir, "import", refusals, [&](const std::string& what) {
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(dir.Read(names[i]), before[i]) << what;
  });
  // 32,767 a side is taken.
  EXPECT_EQ(Cli(dir, {"art", "import", d, "100", d + "/edge.png"}).exit, 0);
}

TEST(ArtCliTest, SheetLaysTheTilesOutInCellsWithTheirNumbers) {
  TempDir dir;
  MakeFolder(dir);
  ASSERT_EQ(Cli(dir, {"art", "sheet", dir.path(), dir / "s.png"}).exit, 0);
  RgbaImage sheet = ReadPng(dir / "s.png");
  // Three tiles with pixels, in one row of three 64-pixel cells.
  EXPECT_EQ(sheet.width, 3 * 64);
  // Each cell has a strip of 11 rows for the number below its 64 rows of picture.
  EXPECT_EQ(sheet.height, 64 + 11);
  // Tile 2 (2 x 6) is centred in the second cell, not scaled up: its top left
  // texel at (64 + 31, 29).
  const auto p = DistinctColours();
  // Centring gives (64 - 2) / 2 = 31 columns and (64 - 6) / 2 = 29 rows of margin, and the second
  // cell starts at column 64.
  const auto index = static_cast<std::uint8_t>(test::MadePixels(FirstFile(), 2)[0]);
  const std::uint8_t* texel = sheet.pixels.data() + 4 * (29 * sheet.width + 64 + 31);
  EXPECT_EQ(texel[0], EightBitIntensity(p->BasePalettes[0][index].red));
  EXPECT_EQ(texel[3], 255);
  // The point (2, 2) of the same cell lies outside the small tile, so it shows the background.
  const std::uint8_t* ground = sheet.pixels.data() + 4 * (2 * sheet.width + 64 + 2);
  EXPECT_EQ(ground[0], 32);
  // Some pixel of the label strip under each cell is lit.
  for (int cell = 0; cell < 3; ++cell) {
    bool lit = false;
    // Rows 64 to 74 are the label strip; the test looks for a pixel in the label's brightness and
    // doesn't read the digits.
    for (int y = 64; y < 75; ++y)
      for (int x = cell * 64; x < cell * 64 + 64; ++x) lit = lit || sheet.pixels[4 * (y * sheet.width + x)] == 224;
    EXPECT_TRUE(lit) << cell;
  }

  ASSERT_EQ(Cli(dir, {"art", "sheet", dir.path(), dir / "s.png", "--from", "1", "--to", "200", "--columns", "1",
                      "--cell", "32"})
                .exit,
            0);
  sheet = ReadPng(dir / "s.png");
  EXPECT_EQ(sheet.width, 32);
  // From 1 to 200 just the tiles 2 and 100 have pixels. Empty tiles take no cell, so one column
  // gives two cells, 86 rows in all.
  EXPECT_EQ(sheet.height, 2 * (32 + 11));
  // Tile 100 (4 x 4) fits the 32-pixel cell unscaled at (14, 43 + 14).
  const auto first = static_cast<std::uint8_t>(test::MadePixels(SecondFile(), 0)[0]);
  // The second cell starts at row 43, and a 4 x 4 tile in 32 pixels has a margin of 14, which
  // gives row 57 and column 14.
  EXPECT_EQ(sheet.pixels[4 * (57 * 32 + 14)], EightBitIntensity(p->BasePalettes[0][first].red));

  const CliRun none = Cli(dir, {"art", "sheet", dir.path(), dir / "n.png", "--from", "3", "--to", "99"});
  // A range without pixels is valid but finds nothing, so it gives 1; a cell size of 8 or a range
  // running backwards is bad usage and gives 2.
  EXPECT_EQ(none.exit, 1);
  EXPECT_NE(none.err.find("no tile from 3 to 99 has pixels"), std::string::npos) << none.err;
  EXPECT_EQ(Cli(dir, {"art", "sheet", dir.path(), dir / "n.png", "--cell", "8"}).exit, 2);
  EXPECT_EQ(Cli(dir, {"art", "sheet", dir.path(), dir / "n.png", "--from", "9", "--to", "3"}).exit, 2);
  EXPECT_FALSE(dir.Exists("n.png"));
}

// The sample's palette repeats no colour, so its tiles go out and back in
// byte for byte.
TEST(ArtCliTest, TheSampleFolderHoldsTilesThatSurviveExportAndImport) {
  TempDir dir;
  const CliRun sample = Cli(dir, {"sample", dir / "s"});
  ASSERT_EQ(sample.exit, 0) << sample.err;
  EXPECT_NE(sample.out.find(dir / "s/TILES000.ART\n"), std::string::npos) << sample.out;
  const CliRun list = Cli(dir, {"art", "list", dir / "s"});
  EXPECT_EQ(list.exit, 0) << list.err;
  EXPECT_NE(list.out.find("1405 "), std::string::npos) << list.out;
  for (const char* n : {"183", "1405", "200"}) {
    // The file has to be the one that holds the tile: comparing the other one would pass whatever
    // the import did.
    const std::string file = std::string(n) == "1405" ? "TILES005.ART" : "TILES000.ART";
    const std::string before = dir.Read("s/" + file);
    ASSERT_EQ(Cli(dir, {"art", "export", dir / "s", n, dir / "t.png"}).exit, 0) << n;
    const CliRun run = Cli(dir, {"art", "import", dir / "s", n, dir / "t.png"});
    ASSERT_EQ(run.exit, 0) << n << ": " << run.err;
    EXPECT_EQ(dir.Read("s/" + file), before) << n;
  }
}

TEST(ArtCliTest, HelpAndBadUsage) {
  TempDir dir;
  const CliRun help = Cli(dir, {"art", "--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("tamsorix-cli art sheet SOURCE OUT.png"), std::string::npos);
  // A missing subcommand, an unknown one and a list without its source are all usage errors.
  EXPECT_EQ(Cli(dir, {"art"}).exit, 2);
  EXPECT_EQ(Cli(dir, {"art", "frobnicate"}).exit, 2);
  EXPECT_EQ(Cli(dir, {"art", "list"}).exit, 2);
  const CliRun top = Cli(dir, {"--help"});
  EXPECT_NE(top.out.find("  art "), std::string::npos);
}

}  // namespace
}  // namespace tamsorix
