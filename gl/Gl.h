#pragma once
// The legacy OpenGL calls the views use, behind one interface: the real one
// calls OpenGL 1.1 and GLU; the recording one keeps the call stream so tests
// can check what a frame draws without any GL at all.
#include <cstdint>

namespace tamsorix {

enum class GlPrimitive { Lines, LineLoop, Triangles, Quads, Polygon };
enum class GlMatrix { ModelView, Projection };
enum class GlShade { Flat, Smooth };
// Blend draws with source alpha over what is there (SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA); Texture2D colours primitives from the bound texture
// times the current colour.
enum class GlCapability { DepthTest, Texture2D, Blend };

// How a texture is sampled: clamped to its edges or repeated, the nearest
// texel or a linear mix of four.
struct GlTextureOptions {
  bool repeat = false;
  bool smooth = false;
};

inline constexpr std::uint32_t GlColorBuffer = 1;
inline constexpr std::uint32_t GlDepthBuffer = 2;

class Gl {
 public:
  virtual ~Gl() = default;
  virtual void Clear(std::uint32_t buffers) = 0;
  virtual void Enable(GlCapability capability) = 0;
  virtual void Disable(GlCapability capability) = 0;
  virtual void ShadeModel(GlShade shade) = 0;
  virtual void Viewport(int x, int y, int width, int height) = 0;
  virtual void MatrixMode(GlMatrix matrix) = 0;
  virtual void LoadIdentity() = 0;
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void Translate(float x, float y, float z) = 0;
  virtual void Rotate(float degrees, float x, float y, float z) = 0;
  virtual void Perspective(double fovyDegrees, double aspect, double zNear, double zFar) = 0;  // gluPerspective
  virtual void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) = 0;
  virtual void Begin(GlPrimitive primitive) = 0;
  virtual void End() = 0;
  virtual void Vertex(float x, float y, float z) = 0;
  void Vertex(float x, float y) { Vertex(x, y, 0.0f); }
  virtual void Color(float r, float g, float b) = 0;
  virtual void TexCoord(float s, float t) = 0;
  // A texture of width x height eight-bit RGBA pixels, given row by row
  // from the top (the top row at t = 0); returns its name, never 0.
  virtual unsigned CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) = 0;
  virtual void DeleteTexture(unsigned texture) = 0;
  virtual void BindTexture(unsigned texture) = 0;  // 0: none
  virtual void NewList(unsigned list) = 0;         // compile only
  virtual void EndList() = 0;
  virtual void CallList(unsigned list) = 0;
  virtual void Flush() = 0;
  virtual void SwapBuffers() = 0;
};

}  // namespace tamsorix
