// Where pictures lie on texture pages: inside the page, never touching,
// like heights sharing a shelf, a new page when one is full.
#include "art/TileAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace tamsorix {
namespace {

// Whether two places overlap once each is widened by the one clear texel
// to its right and below it.
bool Touch(const AtlasPlace& a, const AtlasPlace& b) {
  return a.page == b.page && a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
         b.y < a.y + a.height + 1;
}

TEST(AtlasPacker, PlacesLieInsideTheirPagesAndNeverTouch) {
  AtlasPacker packer(256);
  std::vector<AtlasPlace> places;
  // Sizes that mix heights and widths, enough for several pages.
  for (int i = 0; i < 300; ++i) {
    const int w = 1 + (i * 37) % 120, h = 1 + (i * 53) % 90;
    const AtlasPlace at = packer.Place(w, h);
    ASSERT_TRUE(at.Placed()) << i;
    EXPECT_EQ(at.width, w);
    EXPECT_EQ(at.height, h);
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    // The clear texel to the right and below lies inside the page too.
    EXPECT_LE(at.x + w + 1, 256) << i;
    EXPECT_LE(at.y + h + 1, 256) << i;
    EXPECT_LT(at.page, packer.Pages());
    for (const AtlasPlace& other : places) ASSERT_FALSE(Touch(at, other)) << i;
    places.push_back(at);
  }
  EXPECT_GT(packer.Pages(), 2);
}

TEST(AtlasPacker, LikeHeightsShareAShelfAndAFullPageStartsAnother) {
  AtlasPacker packer(64);
  // 30 x 30 pictures: two a shelf (31 texels each with the gap), two shelves a page.
  const AtlasPlace expected[] = {
      {0, 0, 0, 30, 30}, {0, 31, 0, 30, 30}, {0, 0, 32, 30, 30}, {0, 31, 32, 30, 30}, {1, 0, 0, 30, 30}};
  for (const AtlasPlace& e : expected) {
    const AtlasPlace at = packer.Place(30, 30);
    EXPECT_EQ(at.page, e.page);
    EXPECT_EQ(at.x, e.x);
    EXPECT_EQ(at.y, e.y);
  }
  EXPECT_EQ(packer.Pages(), 2);
  // A low picture opens a shelf of its own where page 1 has room.
  const AtlasPlace low = packer.Place(10, 5);
  EXPECT_EQ(low.page, 1);
  EXPECT_EQ(low.y, 32);
  // Another of its height shares that shelf.
  EXPECT_EQ(packer.Place(10, 5).x, 11);
  packer.Clear();
  EXPECT_EQ(packer.Pages(), 0);
  const AtlasPlace again = packer.Place(30, 30);
  EXPECT_EQ(again.page, 0);
  EXPECT_EQ(again.x, 0);
  EXPECT_EQ(again.y, 0);
}

TEST(AtlasPacker, SizesThatCannotFitGetNoPlace) {
  AtlasPacker packer(64);
  for (const auto& [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {64, 5}, {5, 64}, {1000, 1000}})
    EXPECT_FALSE(packer.Place(w, h).Placed()) << w << " x " << h;
  EXPECT_EQ(packer.Pages(), 0);
  EXPECT_TRUE(packer.Place(63, 63).Placed());
}

}  // namespace
}  // namespace tamsorix
