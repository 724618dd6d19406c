/*
 * Fills a palette object with generated sample data and checks that the data is usable and can be
 * stored. MakeSamplePalette writes into p, whose colours and tables are examined first. Then p is
 * encoded and the bytes are decoded into a second object, which must end up equal to p.
 */
#include <gtest/gtest.h>

#include <set>

#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "tests/palette/PaletteFixtures.h"

namespace tamsorix {
namespace {

TEST(SamplePaletteTest, MakesUsableColourDataThatSurvivesItsFiles) {
  auto p = test::MakePalette();
  MakeSamplePalette(*p);
  std::set<std::tuple<int, int, int>> colours;
  for (const PaletteColour& c : p->BasePalettes[0]) {
    EXPECT_LE(c.red, 63);
    EXPECT_LE(c.green, 63);
    EXPECT_LE(c.blue, 63);
    colours.insert({c.red, c.green, c.blue});
  }
  EXPECT_EQ(colours.size(), 256u);  // no colour twice
  // Shade 0 is full light and the blend of a colour with itself is that colour.
  for (int i : {0, 17, 100, 255}) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(p->BasePalettes[0][p->ShadeTables[0][at]], p->BasePalettes[0][at]);
    // The row that blends with colour i is 32 + i, so colour 17 is looked up in row 49, column 17.
    EXPECT_EQ(p->BasePalettes[0][p->ShadeTables[32 + at][at]], p->BasePalettes[0][at]);
  }
  EXPECT_NE(p->LookupTables[0], p->LookupTables[1]);
  EXPECT_NE(p->BasePalettes[1], p->BasePalettes[0]);

  auto back = test::MakePalette();
  const std::vector<std::uint8_t> pal = EncodePaletteFile(*p), lookup = EncodeLookupFile(*p);
  ASSERT_TRUE(DecodePaletteFile(pal.data(), pal.size(), *back).ok());
  ASSERT_TRUE(DecodeLookupFile(lookup.data(), lookup.size(), *back).ok());
  EXPECT_EQ(back->BasePalettes, p->BasePalettes);
  EXPECT_EQ(back->LookupTables, p->LookupTables);
  EXPECT_EQ(back->ShadeTables, p->ShadeTables);
}

}  // namespace
}  // namespace tamsorix
