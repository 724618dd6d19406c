// Real pixels of the views' frames, drawn by OpenGL on an OSMesa context.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Program.h"
#include "app/RenderFrame.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "tests/views/ViewFixtures.h"
#include "views/Projection.h"
#include "views/TestScene.h"

namespace tamsorix {
namespace {

// Width and height of the square frame in pixels. It is the size both of the context and of the
// view, so one scale serves x and y.
constexpr int kSize = 448;

// The view is 84 plane units across with 0 at its middle, so a unit is 448 / 84 = 5.33 pixels:
// plane x -20 gives 224 - 106.67, column 117.
int PixelX(float planeX) { return static_cast<int>(std::lround(kSize / 2.0 + planeX * kSize / 84.0)); }
// The sign is turned because pixel rows count downwards: plane y 30 gives 224 - 160, row 64.
int PixelY(float planeY) { return static_cast<int>(std::lround(kSize / 2.0 - planeY * kSize / 84.0)); }

class ViewPixelTest : public ::testing::Test {
 protected:
  // The seed comes before BuildDisplayLists, which draws from program->random, so that the lists
  // come out alike in each test.
  void SetUp() override {
    ASSERT_TRUE(context.ok());
    program->random.Seed(12345);
    InitGlState(gl);
    BuildDisplayLists(gl, program->random);
    ResizeView(program->views, gl, kSize, kSize);
  }
  // Whether some pixel within two of (x, y) along x has this colour.
  bool NearX(int x, int y, int r, int g, int b) const {
    // Five columns are tried because a thin outline may be rasterised beside the rounded column.
    // Each channel may be 8 off.
    for (int dx = -2; dx <= 2; ++dx) {
      OsMesaContext::Rgb c = context.Pixel(x + dx, y);
      if (std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8) return true;
    }
    return false;
  }
  // Must stay declared before gl, whose initialiser takes its entries from this context.
  OsMesaContext context{kSize, kSize};
  OpenGl gl{context.entries()};
  std::unique_ptr<Program> program = MakeProgram();
};

TEST_F(ViewPixelTest, TheTestSceneHasGreenGrassAndTheRedCar) {
  program->WindowMode = TestWindow;
  RenderFrame(*program, gl);
  int grass = 0, red = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      OsMesaContext::Rgb c = context.Pixel(x, y);
      // Only pure greens of middle brightness count, so white or yellow pixels are left out.
      if (c.r == 0 && c.b == 0 && c.g >= 50 && c.g <= 140) ++grass;
      if (c.r >= 90 && c.g == 0 && c.b == 0) ++red;
    }
  // A tenth of the frame is 448 * 448 / 10 = 20070 pixels.
  EXPECT_GT(grass, kSize * kSize / 10) << "the road runs through grass";
  EXPECT_GT(red, 20) << "the car stands on the road";
}

TEST_F(ViewPixelTest, ThePlanDrawsTheCurrentSectorRedAndTheOthersWhite) {
  // Map x -20000 shows at plane x -20. The boxes reach equally far above and below 0, so the row
  // at plane y 0 crosses their side edges only.
  test::MakeBoxMap(program->map.document, {{-20000, -10000, -10000, 10000}, {10000, -10000, 20000, 10000}});
  program->map.CurrentSector = 0;
  program->WindowMode = MapWindow;
  // The pointer far from both sectors: no candidates.
  program->views.PointerX = 0;
  program->views.PointerY = 30;
  RenderFrame(*program, gl);
  EXPECT_TRUE(NearX(PixelX(-20), PixelY(0), 255, 0, 0)) << "left edge of the current sector";
  EXPECT_TRUE(NearX(PixelX(20), PixelY(0), 255, 255, 255)) << "right edge of the other sector";
  EXPECT_FALSE(NearX(PixelX(20), PixelY(0), 255, 0, 0));
  OsMesaContext::Rgb inside = context.Pixel(PixelX(-15), PixelY(0));
  EXPECT_EQ(inside.r + inside.g + inside.b, 0) << "outlines only";

  program->map.CurrentSector = 1;
  RenderFrame(*program, gl);
  EXPECT_TRUE(NearX(PixelX(20), PixelY(0), 255, 0, 0)) << "the new current sector is red";
  EXPECT_TRUE(NearX(PixelX(-20), PixelY(0), 255, 255, 255));
}

TEST_F(ViewPixelTest, TheThreeDimensionalViewDrawsWhiteOutlines) {
  test::MakeBoxMap(program->map.document, {{-20000, -10000, -10000, 10000}});
  program->WindowMode = Map3DWindow;
  RenderFrame(*program, gl);
  int white = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      OsMesaContext::Rgb c = context.Pixel(x, y);
      white += c.r == 255 && c.g == 255 && c.b == 255;
    }
  EXPECT_GT(white, 40);
}

}  // namespace
}  // namespace tamsorix
