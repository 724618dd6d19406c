// Real pixels from the Gl implementation on an OSMesa context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "gl/RecordingGl.h"

namespace tamsorix {
namespace {

constexpr int kSize = 448;

// The projection and base model-view every view starts from: 60 degrees,
// the window's aspect, and the eye 3 units back.
void BaseView(Gl& gl, int w, int h) {
  gl.Viewport(0, 0, w, h);
  gl.MatrixMode(GlMatrix::Projection);
  gl.LoadIdentity();
  gl.Perspective(60.0, static_cast<double>(w) / h, 0.001, 100.0);
  gl.MatrixMode(GlMatrix::ModelView);
  gl.LoadIdentity();
  gl.Translate(0, 0, -3);
}

// Plane units (the window's height spans -42..42) to window pixels.
int PlaneToPixelX(float x) { return static_cast<int>(std::lround(kSize / 2.0 + x * kSize / 84.0)); }
int PlaneToPixelY(float y) { return static_cast<int>(std::lround(kSize / 2.0 - y * kSize / 84.0)); }

// Window pixels from the top left, the buffers cleared.
void WindowPixels(Gl& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.MatrixMode(GlMatrix::Projection);
  gl.LoadIdentity();
  gl.Ortho(0, kSize, kSize, 0, -1, 1);
  gl.MatrixMode(GlMatrix::ModelView);
  gl.LoadIdentity();
  gl.Clear(GlColorBuffer | GlDepthBuffer);
}

// The whole texture stretched over (x0, y0)..(x1, y1), blended over what
// is there; then the texture is deleted and the frame flushed.
void BlendedTexture(Gl& gl, unsigned texture, float x0, float y0, float x1, float y1) {
  gl.Enable(GlCapability::Texture2D);
  gl.Enable(GlCapability::Blend);
  gl.BindTexture(texture);
  gl.Begin(GlPrimitive::Quads);
  gl.TexCoord(0, 0);
  gl.Vertex(x0, y0);
  gl.TexCoord(1, 0);
  gl.Vertex(x1, y0);
  gl.TexCoord(1, 1);
  gl.Vertex(x1, y1);
  gl.TexCoord(0, 1);
  gl.Vertex(x0, y1);
  gl.End();
  gl.Disable(GlCapability::Blend);
  gl.Disable(GlCapability::Texture2D);
  gl.DeleteTexture(texture);
  gl.Flush();
}

class OpenGlPixelTest : public ::testing::Test {
 protected:
  OsMesaContext context{kSize, kSize};
  void SetUp() override { ASSERT_TRUE(context.ok()) << "no OSMesa context"; }
};

TEST(PerspectiveMatrixTest, MatchesTheProjectionOfSixtyDegrees) {
  double m[16];
  PerspectiveMatrix(60.0, 2.0, 0.001, 100.0, m);
  const double f = 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
  EXPECT_NEAR(m[0], f / 2.0, 1e-9);
  EXPECT_NEAR(m[5], f, 1e-9);
  EXPECT_NEAR(m[10], (100.0 + 0.001) / (0.001 - 100.0), 1e-9);
  EXPECT_EQ(m[11], -1.0);
  EXPECT_NEAR(m[14], 2 * 100.0 * 0.001 / (0.001 - 100.0), 1e-12);
  EXPECT_EQ(m[15], 0.0);
}

TEST_F(OpenGlPixelTest, ARedOutlineInThePlaneIsRedOnScreen) {
  OpenGl gl(context.entries());
  BaseView(gl, kSize, kSize);
  gl.Enable(GlCapability::DepthTest);
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.PushMatrix();
  gl.Translate(0, 0, -70);
  gl.Color(1, 0, 0);
  gl.Begin(GlPrimitive::LineLoop);
  gl.Vertex(-20, -20);
  gl.Vertex(20, -20);
  gl.Vertex(20, 20);
  gl.Vertex(-20, 20);
  gl.End();
  gl.PopMatrix();
  gl.Flush();

  // Somewhere along the left edge of the square, near x = -20 plane units.
  const int px = PlaneToPixelX(-20);
  bool found = false;
  for (int dx = -2; dx <= 2 && !found; ++dx) {
    OsMesaContext::Rgb c = context.Pixel(px + dx, PlaneToPixelY(0));
    found = c.r > 200 && c.g < 40 && c.b < 40;
  }
  EXPECT_TRUE(found) << "no red pixel on the outline's left edge";
  OsMesaContext::Rgb centre = context.Pixel(kSize / 2, kSize / 2);
  EXPECT_EQ(centre.r + centre.g + centre.b, 0) << "inside the outline stays black";
  OsMesaContext::Rgb corner = context.Pixel(2, 2);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(OpenGlPixelTest, ADisplayListDrawsWhenCalledAndSmoothShadingBlends) {
  OpenGl gl(context.entries());
  BaseView(gl, kSize, kSize);
  gl.ShadeModel(GlShade::Smooth);
  // A green field from dark (left) to bright (right) covering the plane.
  gl.NewList(1);
  gl.Begin(GlPrimitive::Quads);
  gl.Color(0, 0.25f, 0);
  gl.Vertex(-60, -60);
  gl.Color(0, 0.5f, 0);
  gl.Vertex(60, -60);
  gl.Vertex(60, 60);
  gl.Color(0, 0.25f, 0);
  gl.Vertex(-60, 60);
  gl.End();
  gl.EndList();
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  OsMesaContext::Rgb before = context.Pixel(kSize / 2, kSize / 2);
  EXPECT_EQ(before.g, 0) << "compiling a list draws nothing";

  gl.PushMatrix();
  gl.Translate(0, 0, -70);
  gl.CallList(1);
  gl.PopMatrix();
  gl.Flush();
  OsMesaContext::Rgb left = context.Pixel(10, kSize / 2);
  OsMesaContext::Rgb right = context.Pixel(kSize - 10, kSize / 2);
  EXPECT_EQ(left.r, 0);
  EXPECT_EQ(left.b, 0);
  EXPECT_GT(left.g, 60);
  EXPECT_GT(right.g, left.g + 20) << "the field brightens towards the right";
}

TEST_F(OpenGlPixelTest, TheDepthTestHidesWhatIsBehind) {
  OpenGl gl(context.entries());
  BaseView(gl, kSize, kSize);
  gl.Enable(GlCapability::DepthTest);
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  auto square = [&](float z, float r, float g, float b) {
    gl.Color(r, g, b);
    gl.Begin(GlPrimitive::Quads);
    gl.Vertex(-1, -1, z);
    gl.Vertex(1, -1, z);
    gl.Vertex(1, 1, z);
    gl.Vertex(-1, 1, z);
    gl.End();
  };
  square(0, 1, 0, 0);   // near, drawn first
  square(-1, 0, 0, 1);  // behind it
  gl.Flush();
  OsMesaContext::Rgb c = context.Pixel(kSize / 2, kSize / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_EQ(c.b, 0);
}

// A 2 x 2 texture stretched over a square in window pixels: each quarter
// shows its texel, the top row first, and a transparent texel lets the
// background through once blending is on.
TEST_F(OpenGlPixelTest, ATextureShowsItsTexelsTopRowFirstAndTransparentOnesBlend) {
  OpenGl gl(context.entries());
  WindowPixels(gl);
  // A white backdrop, then the texture over it.
  gl.Color(1, 1, 1);
  gl.Begin(GlPrimitive::Quads);
  gl.Vertex(0, 0);
  gl.Vertex(kSize, 0);
  gl.Vertex(kSize, kSize);
  gl.Vertex(0, kSize);
  gl.End();
  const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
  const unsigned texture = gl.CreateTexture(2, 2, rgba, GlTextureOptions{});
  ASSERT_NE(texture, 0u);
  BlendedTexture(gl, texture, 100, 100, 300, 300);
  struct Expect {
    int x, y;
    OsMesaContext::Rgb rgb;
  };
  const Expect expected[] = {{150, 150, {255, 0, 0}},
                             {250, 150, {0, 255, 0}},
                             {150, 250, {0, 0, 255}},
                             {250, 250, {255, 255, 255}},
                             {50, 50, {255, 255, 255}}};
  for (const Expect& e : expected) {
    const OsMesaContext::Rgb got = context.Pixel(e.x, e.y);
    EXPECT_EQ(got.r, e.rgb.r) << e.x << "," << e.y;
    EXPECT_EQ(got.g, e.rgb.g) << e.x << "," << e.y;
    EXPECT_EQ(got.b, e.rgb.b) << e.x << "," << e.y;
  }
}

// A 4 x 3 red texture whose texels (1, 1) and (2, 1) are replaced by
// green and blue, and (3, 2) by a transparent one: what the recording Gl
// keeps and what OpenGL shows agree, the rest staying red.
struct UpdatedTexel {
  int x, y;
  std::uint8_t r, g, b, a;
};
constexpr UpdatedTexel kUpdatedTexels[] = {{0, 0, 255, 0, 0, 255}, {1, 1, 0, 255, 0, 255}, {2, 1, 0, 0, 255, 255},
                                           {3, 1, 255, 0, 0, 255}, {3, 2, 0, 0, 0, 0},     {0, 2, 255, 0, 0, 255}};

unsigned MakeUpdatedTexture(Gl& gl) {
  std::vector<std::uint8_t> red;
  for (int i = 0; i < 12; ++i) red.insert(red.end(), {255, 0, 0, 255});
  const unsigned texture = gl.CreateTexture(4, 3, red.data(), GlTextureOptions{});
  const std::uint8_t greenBlue[8] = {0, 255, 0, 255, 0, 0, 255, 255};
  gl.UpdateTexture(texture, 1, 1, 2, 1, greenBlue);
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  gl.UpdateTexture(texture, 3, 2, 1, 1, clear);
  return texture;
}

TEST(RecordingGlTest, UpdateTextureReplacesJustTheTexelsItNames) {
  RecordingGl gl;
  const unsigned texture = MakeUpdatedTexture(gl);
  const RecordedTexture& t = gl.textures.at(texture);
  for (const UpdatedTexel& e : kUpdatedTexels) {
    const std::size_t at = 4 * static_cast<std::size_t>(e.y * 4 + e.x);
    EXPECT_EQ(t.rgba[at], e.r) << e.x << "," << e.y;
    EXPECT_EQ(t.rgba[at + 1], e.g) << e.x << "," << e.y;
    EXPECT_EQ(t.rgba[at + 2], e.b) << e.x << "," << e.y;
    EXPECT_EQ(t.rgba[at + 3], e.a) << e.x << "," << e.y;
  }
  EXPECT_EQ(gl.texturesUpdated, 2);
  EXPECT_EQ(gl.Count(GlCall::Op::UpdateTexture), 2);
  // Texels outside the texture are a fault of the caller.
  const std::uint8_t four[16] = {};
  EXPECT_THROW(gl.UpdateTexture(texture, 3, 0, 2, 1, four), std::out_of_range);
  EXPECT_THROW(gl.UpdateTexture(texture, 0, 2, 1, 2, four), std::out_of_range);
}

TEST_F(OpenGlPixelTest, UpdateTextureReplacesJustTheTexelsItNames) {
  OpenGl gl(context.entries());
  WindowPixels(gl);
  const unsigned texture = MakeUpdatedTexture(gl);
  // Each texel 100 pixels square, from (0, 0); blending shows the
  // transparent one as the black background.
  BlendedTexture(gl, texture, 0, 0, 400, 300);
  for (const UpdatedTexel& e : kUpdatedTexels) {
    const OsMesaContext::Rgb got = context.Pixel(e.x * 100 + 50, e.y * 100 + 50);
    const int alpha = e.a;
    EXPECT_EQ(got.r, e.r * alpha / 255) << e.x << "," << e.y;
    EXPECT_EQ(got.g, e.g * alpha / 255) << e.x << "," << e.y;
    EXPECT_EQ(got.b, e.b * alpha / 255) << e.x << "," << e.y;
  }
}

TEST_F(OpenGlPixelTest, AnIndexTextureShowsThroughAColourTableInAShader) {
  OpenGl gl(context.entries());
  ASSERT_TRUE(HasShaders(context.entries()));
  const char* vertex =
      "#version 120\n"
      "varying vec2 st;\n"
      "void main() { gl_Position = ftransform(); st = gl_MultiTexCoord0.xy; }\n";
  const char* fragment =
      "#version 120\n"
      "uniform sampler2D tile; uniform sampler2D colours; varying vec2 st;\n"
      "void main() {\n"
      "  float index = floor(texture2D(tile, st).r * 255.0 + 0.5);\n"
      "  if (index == 255.0) discard;\n"
      "  gl_FragColor = texture2D(colours, vec2((index + 0.5) / 256.0, 0.5));\n"
      "}\n";
  std::string log;
  const unsigned program = gl.CreateProgram(vertex, fragment, log);
  ASSERT_NE(program, 0u) << log;
  std::string badLog;
  EXPECT_EQ(gl.CreateProgram(vertex, "#version 120\nvoid main() { nonsense; }\n", badLog), 0u);
  EXPECT_NE(badLog.find("fragment shader"), std::string::npos) << badLog;

  // Two by two indices (the t = 0 row 7 and 200, the next 255 and 7) and a
  // table giving 7 red and 200 blue.
  const std::uint8_t indices[4] = {7, 200, 255, 7};
  std::uint8_t colours[256 * 4] = {};
  colours[7 * 4 + 0] = 255;
  colours[200 * 4 + 2] = 255;
  for (int i = 0; i < 256; ++i) colours[i * 4 + 3] = 255;
  const unsigned table = gl.CreateTexture(256, 1, colours, GlTextureOptions{});
  GlTextureOptions repeatedIndices;
  repeatedIndices.repeat = true;
  repeatedIndices.indices = true;
  const unsigned tile = gl.CreateTexture(2, 2, indices, repeatedIndices);
  gl.BindTextureUnit(1, table);
  gl.BindTextureUnit(0, tile);

  gl.Viewport(0, 0, kSize, kSize);
  gl.MatrixMode(GlMatrix::Projection);
  gl.LoadIdentity();
  gl.MatrixMode(GlMatrix::ModelView);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gl.LoadMatrix(identity);
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.UseProgram(program);
  gl.Uniform(program, "tile", 0);
  gl.Uniform(program, "colours", 1);
  // The quad covers the window; texture coordinates 0..2 repeat the tile.
  gl.Begin(GlPrimitive::Quads);
  gl.TexCoord(0, 0);
  gl.Vertex(-1, -1, 0);
  gl.TexCoord(2, 0);
  gl.Vertex(1, -1, 0);
  gl.TexCoord(2, 2);
  gl.Vertex(1, 1, 0);
  gl.TexCoord(0, 2);
  gl.Vertex(-1, 1, 0);
  gl.End();
  gl.UseProgram(0);
  gl.Flush();
  const int q = kSize / 4;  // one texel of the repeated tile
  auto at = [&](int x, int y) { return context.Pixel(x * q + q / 2, kSize - 1 - (y * q + q / 2)); };
  EXPECT_EQ(at(0, 0).r, 255) << "bottom left: index 7";
  EXPECT_EQ(at(1, 0).b, 255) << "bottom: index 200";
  EXPECT_EQ(at(3, 0).b, 255) << "repeated";
  const OsMesaContext::Rgb hole = at(0, 1);
  EXPECT_EQ(hole.r + hole.g + hole.b, 0) << "index 255 discarded";
  EXPECT_EQ(at(1, 1).r, 255);
  gl.DeleteTexture(tile);
  gl.DeleteTexture(table);
}

}  // namespace
}  // namespace tamsorix
