// Real pixels of the palette window, drawn by OpenGL on an OSMesa context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/Program.h"
#include "app/RenderFrame.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "views/Projection.h"
#include "views/TestScene.h"

namespace tamsorix {
namespace {

constexpr int kSize = 448;

int PixelX(float planeX) { return static_cast<int>(std::lround(kSize / 2.0 + planeX * kSize / 84.0)); }
int PixelY(float planeY) { return static_cast<int>(std::lround(kSize / 2.0 - planeY * kSize / 84.0)); }
// A six-bit component as the frame shows it (divided by 64, full at 64 and more).
int Shown(int six) { return std::min(255, static_cast<int>(std::lround(six / 64.0 * 255))); }

class PaletteWindowPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.ok());
    InitGlState(gl);
    ResizeView(program->views, gl, kSize, kSize);
    program->WindowMode = PaletteWindow;
    PaletteData& p = program->palette;
    for (int i = 0; i < 256; ++i)
      p.BasePalettes[0][static_cast<std::size_t>(i)] = {
          static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(63 - i % 64)};
    for (int i = 0; i < 256; ++i) p.LookupTables[0][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
  }
  void ExpectPixel(float x, float y, int r, int g, int b) {
    const OsMesaContext::Rgb c = context.Pixel(PixelX(x), PixelY(y));
    EXPECT_NEAR(c.r, r, 3) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, g, 3) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, b, 3) << "at " << x << "," << y;
  }
  OsMesaContext context{kSize, kSize};
  OpenGl gl{context.entries()};
  std::unique_ptr<Program> program = MakeProgram();
};

TEST_F(PaletteWindowPixelTest, GridsMixerAndCrosshairShowTheirColours) {
  program->palette.RgbValues = {32, 16, 48};
  program->views.PointerX = 10.3f;
  program->views.PointerY = 12.1f;
  RenderFrame(*program, gl);
  // Upper cell (3, 2) shows colour 67; lower cell (3, 2) shows colour 255 - 67.
  const PaletteColour up = program->palette.BasePalettes[0][67], low = program->palette.BasePalettes[0][188];
  ExpectPixel(-42 + 2.625f * 3.5f, 42 - 2.625f * 2.5f, Shown(up.red), Shown(up.green), Shown(up.blue));
  ExpectPixel(-42 + 2.625f * 3.5f, -21 - 2.625f * 2.5f, Shown(low.red), Shown(low.green), Shown(low.blue));
  // The sample and the value boxes show the mixer colour.
  ExpectPixel(39, 0, Shown(32), Shown(16), Shown(48));
  ExpectPixel(-39, 2, Shown(32), 0, 0);
  ExpectPixel(-39, 0, 0, Shown(16), 0);
  ExpectPixel(-39, -2, 0, 0, Shown(48));
  // The red bar runs from black to red.
  const OsMesaContext::Rgb left = context.Pixel(PixelX(-35), PixelY(2)), right = context.Pixel(PixelX(35), PixelY(2));
  EXPECT_LT(left.r, 20);
  EXPECT_GT(right.r, 235);
  EXPECT_EQ(right.g + right.b, 0);
  // The crosshair shows only in the black gaps.
  ExpectPixel(10.3f, 12.1f, 255, 255, 0);
  ExpectPixel(-20, 12.1f, 255, 255, 0);
  ExpectPixel(-20, 15, 0, 0, 0);
  ExpectPixel(-42 + 2.625f * 3.5f, 42 - 2.625f * 2.5f, Shown(up.red), Shown(up.green), Shown(up.blue));
}

TEST_F(PaletteWindowPixelTest, DragSquareShowsInTheGapInTheDraggedColour) {
  program->paletteView.IndexDrag = 1;
  program->paletteView.DragIndex = 200;
  program->views.PointerX = -10;
  program->views.PointerY = 10;
  RenderFrame(*program, gl);
  const PaletteColour c = program->palette.BasePalettes[0][200];
  ExpectPixel(-10.7f, 10.7f, Shown(c.red), Shown(c.green), Shown(c.blue));
  ExpectPixel(-12, 12, 0, 0, 0);
}

}  // namespace
}  // namespace tamsorix
