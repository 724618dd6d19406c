/*
 * Checks which tile file supplies each tile number, which files are refused and with what message,
 * and when pixels are read. Each test writes its files into its own TempDir, opens a source over
 * them and compares the set with the MadeTileFile descriptions the bytes were made from. Widths
 * differ between files, so a tile's width tells which file it came from. The last tests look at
 * the sources themselves: how a path becomes a folder or a group, and how other files are found by
 * the same rule of loose before group.
 */
#include "art/TileSet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "tests/grp/GroupFixtures.h"

namespace tamsorix {
namespace {

using test::MadeTile;
using test::MadeTileFile;
using test::MakeTileFileBytes;
using test::TempDir;

// Heights run from 1 to count, so no two tiles of a file have the same size and a wrong record or
// pixel offset shows. Range(5, 10, 3, 200) describes tiles 5 to 14, each 3 wide and 1 to 10 high.
MadeTileFile Range(int first, int count, std::int16_t width, std::uint32_t seed) {
  MadeTileFile f;
  f.first = first;
  f.seed = seed;
  for (int i = 0; i < count; ++i) f.tiles.push_back({width, static_cast<std::int16_t>(i + 1), 0, {}});
  return f;
}

// Takes a tile number of the set, whereas MadePixels takes an index within one file. A failed read
// is recorded with EXPECT, since ASSERT cannot be used in a function returning a value, and the
// caller then compares an empty string.
std::string Pixels(const TileSet& set, int n) {
  Result<std::vector<std::uint8_t>> p = set.ReadPixels(n);
  EXPECT_TRUE(p) << p.error().message;
  return p ? std::string(p->begin(), p->end()) : std::string();
}

TEST(TileSet, LooseFilesInAnyCaseLaterFileWinsATileNumber) {
  TempDir dir;
  // a holds tiles 0 to 9 and b holds 5 to 14, so 5 to 9 are in both and the set has 15 distinct
  // tiles.
  const MadeTileFile a = Range(0, 10, 2, 100), b = Range(5, 10, 3, 200);
  dir.Write("tiles000.art", MakeTileFileBytes(a));
  dir.Write("Tiles001.ART", MakeTileFileBytes(b));
  // Two digits instead of three: the file must be passed over, not refused, so Problems() stays
  // empty despite its contents.
  dir.Write("tiles02.art", "not a tile file name");
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  EXPECT_TRUE(set.Problems().empty());
  ASSERT_EQ(set.Files().size(), 2u);
  EXPECT_EQ(set.Files()[0].number, 0);
  EXPECT_EQ(set.Files()[1].number, 1);
  EXPECT_EQ(set.Tile(4).width, 2);
  EXPECT_EQ(Pixels(set, 4), test::MadePixels(a, 4));
  EXPECT_EQ(set.Tile(5).width, 3);  // both hold 5: the later file's
  EXPECT_EQ(Pixels(set, 5), test::MadePixels(b, 0));
  // Tile 14 is index 9 of b, which starts at 5.
  EXPECT_EQ(Pixels(set, 14), test::MadePixels(b, 9));
  EXPECT_FALSE(set.Tile(15).Held());
  // Numbers outside 0 to TileCount - 1 may be asked for and give a tile that is not held.
  EXPECT_FALSE(set.Tile(-1).Held());
  EXPECT_FALSE(set.Tile(TileCount).Held());
  EXPECT_EQ(set.CountWithPixels(), 15);
}

TEST(TileSet, FilesApplyInTheOrderOfTheirNumbersNotOfTheirNames) {
  TempDir dir;
  // Upper case sorts before lower case in byte order, so going by names would apply tiles002.art
  // last and give width 5. By number, 10 comes after 2 and its width 7 wins.
  dir.Write("TILES010.ART", MakeTileFileBytes(Range(0, 3, 7, 1)));
  dir.Write("tiles002.art", MakeTileFileBytes(Range(0, 3, 5, 2)));
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  EXPECT_EQ(set.Tile(1).width, 7);
}

TEST(TileSet, PixelsAreReadWhenAskedForNotOnOpening) {
  TempDir dir;
  MadeTileFile f = Range(0, 2, 4, 1);
  dir.Write("TILES000.ART", MakeTileFileBytes(f));
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  // The same layout with other pixels, written over the file in place.
  f.tiles[1].pixels = std::string(8, '\x2a');
  {
    // "r+b" overwrites without truncating or replacing the file, so the test holds whether the set
    // keeps it open or opens it again by its path. The sizes are unchanged, so the tile records
    // still fit.
    std::FILE* out = std::fopen((dir / "TILES000.ART").c_str(), "r+b");
    ASSERT_NE(out, nullptr);
    const std::string bytes = MakeTileFileBytes(f);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the buffered bytes, which must be on file before the pixels are read below.
    std::fclose(out);
  }
  // Tile 1 is 4 x 2, hence 8 bytes.
  EXPECT_EQ(Pixels(set, 1), std::string(8, '\x2a'));
}

TEST(TileSet, ARefusedFileIsNamedWithItsReasonAndTheOthersStayUsable) {
  TempDir dir;
  MadeTileFile bad = Range(20, 2, 2, 1);
  bad.version = 2;
  dir.Write("TILES000.ART", MakeTileFileBytes(Range(0, 3, 2, 1)));
  dir.Write("TILES001.ART", MakeTileFileBytes(bad));
  // Losing one byte leaves only tile 41 incomplete, yet the whole file is refused: tile 40 is not
  // held either.
  std::string cut = MakeTileFileBytes(Range(40, 2, 2, 1));
  dir.Write("TILES002.ART", cut.substr(0, cut.size() - 1));
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  ASSERT_EQ(set.Problems().size(), 2u);
  // The / of TempDir binds tighter than +, so the path is joined before the text is added.
  EXPECT_EQ(set.Problems()[0], dir / "TILES001.ART" + ": its version is 2, not 1");
  EXPECT_NE(set.Problems()[1].find(dir / "TILES002.ART" + ": tile 41 (2 x 2) runs past the end"), std::string::npos)
      << set.Problems()[1];
  EXPECT_TRUE(set.Tile(2).HasPixels());
  EXPECT_FALSE(set.Tile(20).Held());
  EXPECT_FALSE(set.Tile(40).Held());
  EXPECT_TRUE(set.AnyTileFile());
}

TEST(TileSet, ATileFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
  TempDir dir;
  dir.Write("TILES000.ART", MakeTileFileBytes(Range(0, 1, 2, 1)));
  // A plain open of a FIFO for reading blocks until a writer comes, and none ever does here, so a
  // wrong way of opening would hang the test.
  ASSERT_EQ(::mkfifo((dir / "TILES001.ART").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((dir / "TILES002.ART").c_str(), 0755), 0);
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  ASSERT_EQ(set.Problems().size(), 2u);
  EXPECT_EQ(set.Problems()[0], dir / "TILES001.ART" + ": not a regular file");
  // rfind with position 0 matches only at the start, so this pins the path but leaves the reason
  // open.
  EXPECT_EQ(set.Problems()[1].rfind(dir / "TILES002.ART" + ": ", 0), 0u);
  EXPECT_TRUE(set.Tile(0).HasPixels());
}

TEST(TileSet, NoTileFileFound) {
  TempDir dir;
  dir.Write("readme.txt", "x");
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  // Finding nothing is not a problem in itself; callers tell it apart through AnyTileFile().
  EXPECT_FALSE(set.AnyTileFile());
  EXPECT_TRUE(set.Problems().empty());
  EXPECT_EQ(set.CountWithPixels(), 0);
}

TEST(TileSet, TheFoldersGroupInAnyCaseAndALooseFileWinsOverItsEntry) {
  TempDir dir;
  // The loose file holds tiles 0 and 1 only, the group's file of the same number 0 to 3. Files
  // replace each other whole, so tiles 2 and 3 vanish instead of being filled in from the group.
  const MadeTileFile inGroup0 = Range(0, 4, 9, 1), inGroup1 = Range(4, 4, 8, 2), loose0 = Range(0, 2, 3, 3);
  dir.Write("duke3d.grp", test::MakeGroupBytes({{"readme.txt", "hello"},
                                                {"TILES000.ART", MakeTileFileBytes(inGroup0)},
                                                {"tiles001.art", MakeTileFileBytes(inGroup1)}}));
  dir.Write("TILES000.ART", MakeTileFileBytes(loose0));
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  // The message is evaluated only when the check fails, so indexing the list is fine when it is
  // empty.
  EXPECT_TRUE(set.Problems().empty()) << set.Problems()[0];
  EXPECT_EQ(set.Tile(1).width, 3);
  EXPECT_FALSE(set.Tile(2).Held());  // the group's TILES000.ART is not used at all
  EXPECT_EQ(set.Tile(5).width, 8);
  EXPECT_EQ(Pixels(set, 6), test::MadePixels(inGroup1, 2));
  ASSERT_EQ(set.Files().size(), 2u);
  EXPECT_FALSE(set.Files()[0].inGroup);
  EXPECT_TRUE(set.Files()[1].inGroup);
  EXPECT_EQ(set.Files()[1].name, dir / "duke3d.grp" + ", entry tiles001.art");
}

TEST(TileSet, TheExactSpellingOfTheFoldersGroupWinsOverOthers) {
  // The three spellings are separate files only where the file system tells case apart. Each group
  // gives tile 0 its own width, so the width names the group used.
  TempDir dir;
  dir.Write("duke3d.grp", test::MakeGroupBytes({{"TILES000.ART", MakeTileFileBytes(Range(0, 1, 5, 1))}}));
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"TILES000.ART", MakeTileFileBytes(Range(0, 1, 7, 1))}}));
  dir.Write("Duke3d.Grp", test::MakeGroupBytes({{"TILES000.ART", MakeTileFileBytes(Range(0, 1, 6, 1))}}));
  const TileSet set = TileSet::Open(FolderSource(dir.path()));
  EXPECT_EQ(set.Tile(0).width, 7);
  ASSERT_EQ(set.Files().size(), 1u);
  EXPECT_EQ(set.Files()[0].path, dir / "DUKE3D.GRP");
}

// Files of many tiles, whose tables run far past the first bytes of the
// file: every record and the pixels after them are read right, loose or
// inside a group; tables cut short are refused.
TEST(TileSet, LongTablesAreReadWholeLooseOrInAGroup) {
  MadeTileFile many;
  many.first = 100;
  many.seed = 9;
  // Widths repeat every 7 tiles and heights every 5, so neighbouring records differ. Index 511
  // gives 1 x 2, speed 15 and x offset 11 - 50 = -39.
  for (int i = 0; i < 2000; ++i)
    many.tiles.push_back({static_cast<std::int16_t>(1 + i % 7),
                          static_cast<std::int16_t>(1 + i % 5),
                          test::Picanm(i % 64, i % 4, i % 100 - 50, 0, i % 16),
                          {}});
  const std::string bytes = MakeTileFileBytes(many);
  // In the group, the 1000 bytes of readme.txt come first, so offsets within the tile file must be
  // counted from where its entry starts.
  for (const bool inGroup : {false, true}) {
    TempDir dir;
    if (inGroup)
      dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"readme.txt", std::string(1000, 'x')}, {"TILES003.ART", bytes}}));
    else
      dir.Write("TILES003.ART", bytes);
    const TileSet set = TileSet::Open(FolderSource(dir.path()));
    ASSERT_TRUE(set.Problems().empty()) << set.Problems()[0];
    for (const int i : {0, 510, 511, 1999}) {
      const TileInfo& t = set.Tile(100 + i);
      EXPECT_EQ(t.width, 1 + i % 7) << i << (inGroup ? " in the group" : "");
      EXPECT_EQ(t.height, 1 + i % 5) << i;
      EXPECT_EQ(t.Animation().speed, i % 16) << i;
      EXPECT_EQ(t.Animation().xoffset, i % 100 - 50) << i;
      EXPECT_EQ(Pixels(set, 100 + i), test::MadePixels(many, i)) << i;
    }
    EXPECT_FALSE(set.Tile(99).Held());
    EXPECT_FALSE(set.Tile(2100).Held());
  }
  // Cut inside the tables, well past the first bytes.
  TempDir dir;
  dir.Write("TILES000.ART", bytes.substr(0, 10000));
  const TileSet cut = TileSet::Open(FolderSource(dir.path()));
  ASSERT_EQ(cut.Problems().size(), 1u);
  EXPECT_NE(cut.Problems()[0].find("its tables of 2000 tiles run past the end of the file"), std::string::npos)
      << cut.Problems()[0];
  EXPECT_FALSE(cut.Tile(100).Held());
}

TEST(TileSet, ANamedGroupNeedsItsSignatureAndGivesOnlyItsOwnTiles) {
  TempDir dir;
  const MadeTileFile tiles = Range(100, 3, 4, 1);
  dir.Write("mod.grp", test::MakeGroupBytes({{"TILES005.ART", MakeTileFileBytes(tiles)}}, "OtherTool123"));
  dir.Write("TILES000.ART", MakeTileFileBytes(Range(0, 1, 1, 1)));
  // Without a second argument another signature is expected, so the whole group is refused with a
  // single problem.
  TileSet refused = TileSet::Open(GroupSource(dir / "mod.grp"));
  ASSERT_EQ(refused.Problems().size(), 1u);
  EXPECT_EQ(refused.Problems()[0].rfind(dir / "mod.grp" + ": ", 0), 0u) << refused.Problems()[0];
  EXPECT_FALSE(refused.Tile(100).Held());

  TileSet set = TileSet::Open(GroupSource(dir / "mod.grp", "OtherTool123"));
  EXPECT_TRUE(set.Problems().empty());
  EXPECT_EQ(Pixels(set, 102), test::MadePixels(tiles, 2));
  EXPECT_FALSE(set.Tile(0).Held());  // loose files beside a named group are not its tiles
}

TEST(TileSet, ABrokenEntryOfTheGroupIsNamedByGroupAndEntry) {
  TempDir dir;
  MadeTileFile bad = Range(0, 2, 2, 1);
  // Only the first of the two entries is spoilt; refusal goes by entry, so tile 10 from the other
  // stays usable.
  bad.tiles[0].height = -4;
  bad.tiles[0].pixels = "x";
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"TILES003.ART", MakeTileFileBytes(bad)},
                                                {"TILES004.ART", MakeTileFileBytes(Range(10, 1, 2, 1))}}));
  TileSet set = TileSet::Open(FolderSource(dir.path()));
  ASSERT_EQ(set.Problems().size(), 1u);
  EXPECT_EQ(set.Problems()[0], dir / "DUKE3D.GRP" + ", entry TILES003.ART: tile 0 has a negative height (-4)");
  EXPECT_TRUE(set.Tile(10).HasPixels());
}

TEST(TileSet, SourceAtTellsFoldersFromGroups) {
  TempDir dir;
  dir.Write("x.grp", test::MakeGroupBytes({}));
  EXPECT_EQ(SourceAt(dir.path()).folder, dir.path());
  EXPECT_TRUE(SourceAt(dir.path()).group.empty());
  // The path is matched in any case and comes back as spelled on disk.
  EXPECT_EQ(SourceAt(dir / "X.GRP").group, dir / "x.grp");
  EXPECT_EQ(SourceFolder(SourceAt(dir / "x.grp")), dir.path());
}

TEST(TileSet, ColourFilesBesideTheTilesWinOverTheGroupsEntries) {
  TempDir dir;
  dir.Write("DUKE3D.GRP", test::MakeGroupBytes({{"PALETTE.DAT", "from the group"}, {"LOOKUP.DAT", "group lookup"}}));
  dir.Write("Palette.Dat", "loose");
  // The choice is made for each name: the loose palette hides its own entry, while lookup.dat
  // still comes from the group.
  Result<SourceFile> palette = ReadSourceFile(FolderSource(dir.path()), "palette.dat", 1000);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->bytes, "loose");
  EXPECT_FALSE(palette->inGroup);
  Result<SourceFile> lookup = ReadSourceFile(FolderSource(dir.path()), "lookup.dat", 1000);
  ASSERT_TRUE(lookup);
  EXPECT_EQ(lookup->bytes, "group lookup");
  EXPECT_EQ(lookup->name, dir / "DUKE3D.GRP" + ", entry LOOKUP.DAT");
  Result<SourceFile> missing = ReadSourceFile(FolderSource(dir.path()), "nothing.dat", 1000);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, Error::Code::CannotOpen);
  // The message repeats the name as asked for and both places searched.
  EXPECT_EQ(missing.error().message, "no nothing.dat in " + dir.path() + " or in " + dir / "DUKE3D.GRP");
}

}  // namespace
}  // namespace tamsorix
