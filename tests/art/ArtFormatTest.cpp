/*
 * Checks reading and writing of tile files in memory, without any file on disk. MakeTileFileBytes
 * builds the input independently of the code under test, and decoding turns it into a layout of
 * sizes, animation words and pixel offsets. The encoder and the replacing of a tile are checked
 * the other way round, by comparing their output with the bytes that the maker gives for the same
 * tiles. Broken files start from a good one with a single thing changed, so that each refusal has
 * one cause.
 */
#include "art/ArtFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

using test::MadeTile;
using test::MadeTileFile;
using test::MakeTileFileBytes;

// The maker gives a std::string used as a plain byte buffer, zero bytes included, so the length is
// passed along with the pointer.
Result<ArtFileLayout> Decode(const std::string& bytes) {
  return DecodeArtFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(ArtFormat, AnimationWordFieldsAsStored) {
  struct Case {
    std::uint32_t picanm;
    int frames;
    TileAnimationKind kind;
    int x, y, speed;
  };
  // In 0x0AFE0583 the low byte 0x83 holds the frames in bits 0-5 (3) and the kind in bits 6-7 (2,
  // forward). Next come the signed bytes for x (0x05 is 5) and y (0xFE is -2), then the speed in
  // bits 24-27 (0xA is 10). The other rows try the limits of each field.
  const Case cases[] = {
      {0x00000000, 0, TileAnimationKind::None, 0, 0, 0},
      {0x0AFE0583, 3, TileAnimationKind::Forward, 5, -2, 10},
      {0x0F807F7F, 63, TileAnimationKind::Oscillate, 127, -128, 15},
      {0xF00080FF, 63, TileAnimationKind::Backward, -128, 0, 0},  // bits 28-31 are no part of the speed
  };
  for (const Case& c : cases) {
    const TileAnimation a = DecodeAnimation(c.picanm);
    EXPECT_EQ(a.frames, c.frames) << std::hex << c.picanm;
    EXPECT_EQ(a.kind, c.kind) << std::hex << c.picanm;
    EXPECT_EQ(a.xoffset, c.x) << std::hex << c.picanm;
    EXPECT_EQ(a.yoffset, c.y) << std::hex << c.picanm;
    EXPECT_EQ(a.speed, c.speed) << std::hex << c.picanm;
  }
  EXPECT_STREQ(AnimationKindName(TileAnimationKind::None), "none");
  EXPECT_STREQ(AnimationKindName(TileAnimationKind::Oscillate), "oscillate");
  EXPECT_STREQ(AnimationKindName(TileAnimationKind::Forward), "forward");
  EXPECT_STREQ(AnimationKindName(TileAnimationKind::Backward), "backward");
}

TEST(ArtFormat, GoodFileGivesSizesAnimationsAndPixelPlaces) {
  MadeTileFile f;
  f.first = 256;
  f.numtiles = 9999;  // not trusted
  // The third tile has an animation word but no width: the word must be kept although the tile has
  // no pixels.
  f.tiles = {{3, 2, test::Picanm(2, 1, -1, 4, 3), {}}, {0, 0, 0, {}}, {0, 5, 7, {}}, {4, 4, 0, {}}};
  const std::string bytes = MakeTileFileBytes(f);
  Result<ArtFileLayout> layout = Decode(bytes);
  ASSERT_TRUE(layout) << layout.error().message;
  EXPECT_EQ(layout->header.first, 256);
  EXPECT_EQ(layout->header.last, 259);
  EXPECT_EQ(layout->header.numtiles, 9999);
  ASSERT_EQ(layout->tiles.size(), 4u);
  EXPECT_EQ(layout->tiles[0].width, 3);
  EXPECT_EQ(layout->tiles[0].height, 2);
  EXPECT_EQ(DecodeAnimation(layout->tiles[0].picanm).yoffset, 4);
  EXPECT_EQ(layout->tiles[2].picanm, 7u);
  // After the 16-byte header each tile takes 8 bytes in the tables: two for the width, two for the
  // height and four for the animation word. Four tiles end at byte 48.
  const std::int64_t tablesEnd = 16 + 8 * 4;
  EXPECT_EQ(layout->tiles[0].pixelOffset, tablesEnd);
  // Tile 0 takes 3 * 2 = 6 bytes and the next two take none, so tiles 1, 2 and 3 all start at byte
  // 54.
  EXPECT_EQ(layout->tiles[1].pixelOffset, tablesEnd + 6);
  EXPECT_EQ(layout->tiles[3].pixelOffset, tablesEnd + 6);
  EXPECT_EQ(layout->pixelsEnd, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(bytes.substr(static_cast<std::size_t>(layout->tiles[3].pixelOffset), 16), test::MadePixels(f, 3));
}

// One broken file per way a tile file is refused.
TEST(ArtFormat, BrokenFilesAreRefusedWithTheirReason) {
  // A good file of the tiles 10 and 11, with one change made before it is turned into bytes.
  auto file = [](auto change) {
    MadeTileFile f;
    f.first = 10;
    f.tiles = {{2, 2, 0, {}}, {3, 1, 0, {}}};
    change(f);
    return MakeTileFileBytes(f);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::string good = file([](MadeTileFile&) {});
  // The cuts are one byte short each. The tables of two tiles end at 16 + 16 = 32 and the file is
  // cut at 31; the pixels end at 32 + 4 + 3 = 39 and it is cut at 38.
  const Case cases[] = {
      {"empty", "", "too short for a tile file (0 bytes"},
      {"shorter than the header", good.substr(0, 15), "too short for a tile file (15 bytes"},
      {"version 2", file([](MadeTileFile& f) { f.version = 2; }), "its version is 2, not 1"},
      {"version 0", file([](MadeTileFile& f) { f.version = 0; }), "its version is 0, not 1"},
      {"first below 0", file([](MadeTileFile& f) { f.first = -1; }), "run from -1 to 0, outside 0..6143"},
      {"last past 6143", file([](MadeTileFile& f) { f.first = 6143; }), "run from 6143 to 6144, outside 0..6143"},
      {"ends before it starts", file([](MadeTileFile& f) { f.last = 8; }), "run from 10 to 8, which ends before"},
      {"tables past the end", good.substr(0, 16 + 15), "tables of 2 tiles run past the end of the file"},
      {"huge range, short file", file([](MadeTileFile& f) { f.first = 0, f.last = 6143; }),
       "tables of 6144 tiles run past the end"},
      {"negative width", file([](MadeTileFile& f) { f.tiles[1].width = -3, f.tiles[1].pixels = "x"; }),
       "tile 11 has a negative width (-3)"},
      {"negative height", file([](MadeTileFile& f) { f.tiles[0].height = -1, f.tiles[0].pixels = "x"; }),
       "tile 10 has a negative height (-1)"},
      {"tile past the end", good.substr(0, good.size() - 1), "tile 11 (3 x 1) runs past the end of the file"},
      {"wide tile past the end", file([](MadeTileFile& f) {
         // The sizes claim 1,073,676,289 bytes of pixels where five are given, so the refusal must
         // come from the sizes alone.
         f.tiles[0] = {32767, 32767, 0, "short"};
       }),
       "tile 10 (32767 x 32767) runs past the end"},
  };
  // If the unchanged file were refused too, the cases below would prove nothing.
  ASSERT_TRUE(Decode(good));
  for (const Case& c : cases) {
    Result<ArtFileLayout> layout = Decode(c.bytes);
    ASSERT_FALSE(layout) << c.what;
    EXPECT_NE(layout.error().message.find(c.message), std::string::npos) << c.what << ": " << layout.error().message;
  }
}

TEST(ArtFormat, HeaderAloneChecksTheTablesAgainstTheFileLength) {
  MadeTileFile f;
  f.tiles = {{1, 1, 0, {}}};
  const std::string bytes = MakeTileFileBytes(f);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The last argument is the length of the whole file, the one before it the bytes at hand. One
  // tile needs 16 + 8 = 24 bytes of header and tables, so 23 is refused. At 24 its single pixel is
  // still missing, but the header check doesn't look at pixels.
  EXPECT_TRUE(DecodeArtHeader(data, 16, 24));
  EXPECT_FALSE(DecodeArtHeader(data, 16, 23));
  EXPECT_FALSE(DecodeArtHeader(data, 15, 24));
}

TEST(ArtFormat, EncodedFileDecodesToWhatWasGiven) {
  std::vector<ArtTileRecord> tiles = {{2, 3, 0x01020304, 0}, {0, 0, 0, 0}, {1, 2, 0x80, 0}};
  const std::vector<std::vector<std::uint8_t>> pixels = {{1, 2, 3, 4, 5, 6}, {}, {7, 255}};
  const std::vector<std::uint8_t> bytes = EncodeArtFile(40, 123, tiles, pixels);
  Result<ArtFileLayout> layout = DecodeArtFile(bytes.data(), bytes.size());
  ASSERT_TRUE(layout) << layout.error().message;
  EXPECT_EQ(layout->header.first, 40);
  // The last number follows from the first and the count: 40 + 3 - 1 = 42.
  EXPECT_EQ(layout->header.last, 42);
  EXPECT_EQ(layout->header.numtiles, 123);
  EXPECT_EQ(layout->tiles[0].picanm, 0x01020304u);
  EXPECT_EQ(layout->tiles[2].height, 2);
  EXPECT_EQ(bytes[static_cast<std::size_t>(layout->tiles[2].pixelOffset) + 1], 255);
  // The same bytes as the test's own maker.
  MadeTileFile f;
  f.first = 40;
  f.numtiles = 123;
  // The pixels are given here, so the maker doesn't fill in its own and the two files can be
  // compared whole.
  f.tiles = {{2, 3, 0x01020304, std::string("\1\2\3\4\5\6")}, {0, 0, 0, {}}, {1, 2, 0x80, std::string("\7\xff")}};
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), MakeTileFileBytes(f));
}

TEST(ArtFormat, ReplacingATileKeepsEveryOtherByte) {
  MadeTileFile f;
  f.first = 0;
  f.tiles = {{2, 2, 11, {}}, {3, 3, 22, {}}, {1, 4, 33, {}}};
  // Bytes after the last tile belong to no tile, but have to be carried over as well.
  const std::string trailing = "after the last tile";
  const std::string bytes = MakeTileFileBytes(f) + trailing;
  Result<ArtFileLayout> layout = Decode(bytes);
  ASSERT_TRUE(layout);
  // Ten bytes take the place of nine, so the tile after it moves by one byte and must still arrive
  // unchanged.
  const std::vector<std::uint8_t> pixels = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};  // 5 x 2
  const std::vector<std::uint8_t> out =
      ReplaceArtTile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *layout, 1, 5, 2, pixels);
  MadeTileFile g = f;
  // Writes out the pixels the maker filled in for f, so that the neighbours are expected with
  // their old bytes.
  g.tiles[0].pixels = test::MadePixels(f, 0);
  g.tiles[2].pixels = test::MadePixels(f, 2);
  // The animation word stays 22; only the size and the pixels are replaced.
  g.tiles[1] = {5, 2, 22, std::string(pixels.begin(), pixels.end())};
  EXPECT_EQ(std::string(out.begin(), out.end()), MakeTileFileBytes(g) + trailing);
}

TEST(ArtFormat, TileFileNamesInAnyCase) {
  struct Case {
    const char* name;
    int number;  // -1: not a tile file name
  };
  // Exactly three digits are taken, so two, four, a letter or a minus sign among them make it some
  // other file.
  const Case cases[] = {{"TILES000.ART", 0},  {"tiles017.art", 17},  {"Tiles999.Art", 999},
                        {"TILES00.ART", -1},  {"TILES0000.ART", -1}, {"TILES00A.ART", -1},
                        {"TILES000.ARX", -1}, {"TILEZ000.ART", -1},  {"TILES-01.ART", -1}};
  for (const Case& c : cases) {
    int number = -1;
    const bool is = ParseTileFileName(c.name, number);
    EXPECT_EQ(is, c.number >= 0) << c.name;
    // The number is looked at only when the name was accepted.
    if (is) {
      EXPECT_EQ(number, c.number) << c.name;
    }
  }
  EXPECT_EQ(TileFileName(7), "TILES007.ART");
}

}  // namespace
}  // namespace tamsorix
