#include "gl/OpenGl.h"

#include <cmath>
#include <numbers>

namespace tamsorix {
namespace {

// The enumerants of OpenGL 1.1 that the views use; this file includes no GL
// header, so it also serves contexts whose functions are looked up.
constexpr unsigned kColorBufferBit = 0x00004000;
constexpr unsigned kDepthBufferBit = 0x00000100;
constexpr unsigned kDepthTest = 0x0B71;
constexpr unsigned kFlat = 0x1D00;
constexpr unsigned kSmooth = 0x1D01;
constexpr unsigned kModelView = 0x1700;
constexpr unsigned kProjection = 0x1701;
constexpr unsigned kLines = 0x0001;
constexpr unsigned kLineLoop = 0x0002;
constexpr unsigned kTriangles = 0x0004;
constexpr unsigned kQuads = 0x0007;
constexpr unsigned kPolygon = 0x0009;
constexpr unsigned kCompile = 0x1300;
constexpr unsigned kTexture2D = 0x0DE1;
constexpr unsigned kBlend = 0x0BE2;
constexpr unsigned kSrcAlpha = 0x0302;
constexpr unsigned kOneMinusSrcAlpha = 0x0303;
constexpr unsigned kRgba = 0x1908;
constexpr unsigned kUnsignedByte = 0x1401;
constexpr unsigned kTextureMagFilter = 0x2800;
constexpr unsigned kTextureMinFilter = 0x2801;
constexpr unsigned kTextureWrapS = 0x2802;
constexpr unsigned kTextureWrapT = 0x2803;
constexpr int kNearest = 0x2600;
constexpr int kLinear = 0x2601;
constexpr int kRepeat = 0x2901;
constexpr int kClampToEdge = 0x812F;
constexpr unsigned kUnpackAlignment = 0x0CF5;

unsigned CapabilityOf(GlCapability capability) {
  switch (capability) {
    case GlCapability::DepthTest: return kDepthTest;
    case GlCapability::Texture2D: return kTexture2D;
    case GlCapability::Blend: return kBlend;
  }
  return kDepthTest;
}

}  // namespace

bool IsComplete(const GlEntryPoints& g) {
  return g.Clear && g.Enable && g.Disable && g.BlendFunc && g.Ortho && g.TexCoord2f && g.GenTextures &&
         g.DeleteTextures && g.BindTexture && g.TexParameteri && g.TexImage2D && g.PixelStorei && g.ShadeModel &&
         g.Viewport && g.MatrixMode && g.LoadIdentity && g.PushMatrix && g.PopMatrix && g.Translatef && g.Rotatef &&
         g.MultMatrixd && g.Begin && g.End && g.Vertex3f && g.Color3f && g.NewList && g.EndList && g.CallList &&
         g.Flush;
}

void PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, double m[16]) {
  const double radians = fovyDegrees / 2 * std::numbers::pi / 180;
  const double f = std::cos(radians) / std::sin(radians);
  const double depth = zNear - zFar;
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (zFar + zNear) / depth;
  m[11] = -1;
  m[14] = 2 * zFar * zNear / depth;
}

void OpenGl::Clear(std::uint32_t buffers) {
  unsigned mask = 0;
  if (buffers & GlColorBuffer) mask |= kColorBufferBit;
  if (buffers & GlDepthBuffer) mask |= kDepthBufferBit;
  gl_.Clear(mask);
}

void OpenGl::Enable(GlCapability capability) {
  if (capability == GlCapability::Blend) gl_.BlendFunc(kSrcAlpha, kOneMinusSrcAlpha);
  gl_.Enable(CapabilityOf(capability));
}

void OpenGl::Disable(GlCapability capability) { gl_.Disable(CapabilityOf(capability)); }

void OpenGl::ShadeModel(GlShade shade) { gl_.ShadeModel(shade == GlShade::Flat ? kFlat : kSmooth); }
void OpenGl::Viewport(int x, int y, int width, int height) { gl_.Viewport(x, y, width, height); }
void OpenGl::MatrixMode(GlMatrix matrix) { gl_.MatrixMode(matrix == GlMatrix::ModelView ? kModelView : kProjection); }
void OpenGl::LoadIdentity() { gl_.LoadIdentity(); }
void OpenGl::PushMatrix() { gl_.PushMatrix(); }
void OpenGl::PopMatrix() { gl_.PopMatrix(); }
void OpenGl::Translate(float x, float y, float z) { gl_.Translatef(x, y, z); }
void OpenGl::Rotate(float degrees, float x, float y, float z) { gl_.Rotatef(degrees, x, y, z); }

void OpenGl::Perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
  if (gl_.Perspective) {
    gl_.Perspective(fovyDegrees, aspect, zNear, zFar);
    return;
  }
  double m[16];
  PerspectiveMatrix(fovyDegrees, aspect, zNear, zFar, m);
  gl_.MultMatrixd(m);
}

void OpenGl::Ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
  gl_.Ortho(left, right, bottom, top, zNear, zFar);
}

void OpenGl::Begin(GlPrimitive primitive) {
  unsigned mode = kLines;
  switch (primitive) {
    case GlPrimitive::Lines: mode = kLines; break;
    case GlPrimitive::LineLoop: mode = kLineLoop; break;
    case GlPrimitive::Triangles: mode = kTriangles; break;
    case GlPrimitive::Quads: mode = kQuads; break;
    case GlPrimitive::Polygon: mode = kPolygon; break;
  }
  gl_.Begin(mode);
}

void OpenGl::End() { gl_.End(); }
void OpenGl::Vertex(float x, float y, float z) { gl_.Vertex3f(x, y, z); }
void OpenGl::Color(float r, float g, float b) { gl_.Color3f(r, g, b); }
void OpenGl::TexCoord(float s, float t) { gl_.TexCoord2f(s, t); }

unsigned OpenGl::CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) {
  unsigned name = 0;
  gl_.GenTextures(1, &name);
  gl_.BindTexture(kTexture2D, name);
  const int filter = options.smooth ? kLinear : kNearest;
  const int wrap = options.repeat ? kRepeat : kClampToEdge;
  gl_.TexParameteri(kTexture2D, kTextureMinFilter, filter);
  gl_.TexParameteri(kTexture2D, kTextureMagFilter, filter);
  gl_.TexParameteri(kTexture2D, kTextureWrapS, wrap);
  gl_.TexParameteri(kTexture2D, kTextureWrapT, wrap);
  gl_.PixelStorei(kUnpackAlignment, 1);
  gl_.TexImage2D(kTexture2D, 0, static_cast<int>(kRgba), width, height, 0, kRgba, kUnsignedByte, rgba);
  return name;
}

void OpenGl::DeleteTexture(unsigned texture) { gl_.DeleteTextures(1, &texture); }
void OpenGl::BindTexture(unsigned texture) { gl_.BindTexture(kTexture2D, texture); }

void OpenGl::NewList(unsigned list) { gl_.NewList(list, kCompile); }
void OpenGl::EndList() { gl_.EndList(); }
void OpenGl::CallList(unsigned list) { gl_.CallList(list); }
void OpenGl::Flush() { gl_.Flush(); }

void OpenGl::SwapBuffers() {
  if (swap_) swap_(swapContext_);
}

}  // namespace tamsorix
