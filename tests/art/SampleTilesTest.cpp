/*
 * Checks the tile files generated for the sample map. A fixture fills a map and a palette, makes
 * the files from both, and finds a tile by decoding the file bytes, so the tests see what a reader
 * of those files gets. They check that the files number their tiles without a gap, that the
 * pictures the map uses are drawn to suit their use, and that the animated tile is followed by its
 * frames.
 */
#include "art/SampleTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "art/ArtFormat.h"
#include "map/SampleMap.h"
#include "palette/SamplePalette.h"

namespace tamsorix {
namespace {

// The map and the palette are allocated by their initialisers and filled in the constructor before
// the files are made, since the tiles are generated from both.
struct Sample {
  std::unique_ptr<MapDocument> map = std::make_unique<MapDocument>();
  std::unique_ptr<PaletteData> palette = std::make_unique<PaletteData>();
  std::vector<SampleTileFile> files;
  Sample() {
    MakeSampleMap(*map);
    MakeSamplePalette(*palette);
    files = MakeSampleTiles(*map, *palette);
  }
  // The record and pixels of tile n, or nothing.
  std::optional<std::pair<ArtTileRecord, std::vector<std::uint8_t>>> Tile(int n) const {
    // Decodes file after file until one's range holds n, then indexes its records from the file's
    // first number: tile 300 is record 44 of the file that begins at 256. The pixels are returned
    // as a copy.
    for (const SampleTileFile& f : files) {
      Result<ArtFileLayout> layout = DecodeArtFile(f.bytes.data(), f.bytes.size());
      if (!layout || n < layout->header.first || n > layout->header.last) continue;
      const ArtTileRecord& r = layout->tiles[static_cast<std::size_t>(n - layout->header.first)];
      const auto* p = f.bytes.data() + r.pixelOffset;
      return std::pair{r, std::vector<std::uint8_t>(p, p + r.PixelBytes())};
    }
    return std::nullopt;
  }
};

TEST(SampleTiles, FilesOf256NumbersEachWithoutAGap) {
  const Sample s;
  ASSERT_FALSE(s.files.empty());
  for (std::size_t k = 0; k < s.files.size(); ++k) {
    EXPECT_EQ(s.files[k].name, TileFileName(static_cast<int>(k)));
    Result<ArtFileLayout> layout = DecodeArtFile(s.files[k].bytes.data(), s.files[k].bytes.size());
    ASSERT_TRUE(layout) << s.files[k].name << ": " << layout.error().message;
    EXPECT_EQ(layout->header.first, static_cast<int>(256 * k));
    EXPECT_EQ(layout->header.last, static_cast<int>(256 * k + 255));
    // The pixels must end exactly where the file does, with no bytes left over.
    EXPECT_EQ(layout->pixelsEnd, static_cast<std::int64_t>(s.files[k].bytes.size()));
  }
}

TEST(SampleTiles, EveryPictureOfTheSampleMapIsDrawnAfterItsUse) {
  const Sample s;
  const auto pictures = PicturesOfMap(*s.map);
  // The pictures the sample map uses today, each as what it is there.
  for (const auto& [n, use] : std::vector<std::pair<int, SamplePictureUse>>{{183, SamplePictureUse::Floor},
                                                                            {184, SamplePictureUse::Ceiling},
                                                                            {191, SamplePictureUse::Wall},
                                                                            {1405, SamplePictureUse::Sprite}})
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), std::pair{n, use}), pictures.end()) << n;
  // The four pictures looked for above also ensure that this loop does not pass on an empty list.
  for (const auto& [n, use] : pictures) {
    const auto tile = s.Tile(n);
    ASSERT_TRUE(tile) << n;
    EXPECT_GT(tile->first.width, 0) << n;
    EXPECT_GT(tile->first.height, 0) << n;
    const auto transparent = std::count(tile->second.begin(), tile->second.end(), TransparentIndex);
    if (use == SamplePictureUse::Sprite) {
      EXPECT_GT(transparent, 0) << n << ": a sprite shows its ground through";
      EXPECT_LT(transparent, tile->first.PixelBytes()) << n;
    } else {
      EXPECT_EQ(transparent, 0) << n << ": surfaces are opaque";
    }
    // Drawn, not one flat colour.
    EXPECT_GT(std::set<std::uint8_t>(tile->second.begin(), tile->second.end()).size(), 2u) << n;
  }
  // A tile no picture uses stays empty.
  const auto empty = s.Tile(100);
  // An unused number still has a record in its file, so the lookup succeeds and only the width is
  // zero.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->first.width, 0);
}

TEST(SampleTiles, TheAnimationHasItsFramesInTheFollowingTiles) {
  const Sample s;
  const auto first = s.Tile(SampleAnimationTile);
  ASSERT_TRUE(first);
  const TileAnimation a = DecodeAnimation(first->first.picanm);
  EXPECT_EQ(a.frames, SampleAnimationFrames);
  EXPECT_EQ(a.kind, TileAnimationKind::Forward);
  EXPECT_GT(a.speed, 0);
  // The frame count leaves out the first tile, so the animation covers SampleAnimationFrames + 1
  // tiles and the loop includes its upper bound.
  for (int f = 1; f <= SampleAnimationFrames; ++f) {
    const auto frame = s.Tile(SampleAnimationTile + f);
    ASSERT_TRUE(frame) << f;
    EXPECT_EQ(frame->first.width, first->first.width);
    EXPECT_NE(frame->second, first->second) << "frame " << f << " differs from the first";
  }
}

}  // namespace
}  // namespace tamsorix
