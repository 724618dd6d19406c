#pragma once
// The legacy OpenGL calls the views use, behind one interface: the real one
// calls OpenGL 1.1 and GLU (and, for the textured 3D view, the shaders of
// OpenGL 2.0 in a compatibility profile); the recording one keeps the call
// stream so tests can check what a frame draws without any GL at all.
#include <cstdint>
#include <string>

namespace tamsorix {

enum class GlPrimitive { Lines, LineLoop, Triangles, Quads, Polygon };
enum class GlMatrix { ModelView, Projection };
enum class GlShade { Flat, Smooth };
// Blend draws with source alpha over what is there (SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA); Texture2D colours primitives from the bound texture
// times the current colour; CullFace leaves out the back of polygons (those
// turning clockwise on screen); PolygonOffsetFill moves polygons' depth by
// the PolygonOffset.
enum class GlCapability { DepthTest, Texture2D, Blend, CullFace, PolygonOffsetFill };

// How a texture is sampled: clamped to its edges or repeated, the nearest
// texel or a linear mix of four; its texels four bytes (RGBA) or one (a
// palette index, which a shader reads as the red channel).
struct GlTextureOptions {
  bool repeat = false;
  bool smooth = false;
  bool indices = false;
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
  // from the top (the top row at t = 0); returns its name, never 0. With
  // `rgba` null the texels are left unset, for UpdateTexture to fill.
  virtual unsigned CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) = 0;
  // Replaces the width x height texels at (x, y) (from the top left) of an
  // RGBA texture with `rgba`, given row by row from the top; the texture
  // stays bound.
  virtual void UpdateTexture(unsigned texture, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
  virtual void DeleteTexture(unsigned texture) = 0;
  virtual void BindTexture(unsigned texture) = 0;  // 0: none
  virtual void NewList(unsigned list) = 0;         // compile only
  virtual void EndList() = 0;
  virtual void CallList(unsigned list) = 0;
  virtual void Flush() = 0;
  virtual void SwapBuffers() = 0;

  // What the textured 3D view adds.
  virtual void DepthMask(bool write) = 0;
  virtual void PolygonOffset(float factor, float units) = 0;
  virtual void LoadMatrix(const float columnMajor[16]) = 0;
  virtual unsigned CreateLists(int count) = 0;  // the first of `count` new list names; 0 when none
  virtual void DeleteLists(unsigned first, int count) = 0;
  // Binds a texture to texture unit `unit` (0 is the one BindTexture uses).
  virtual void BindTextureUnit(int unit, unsigned texture) = 0;
  // The second texture coordinate set: four numbers a vertex carries to a
  // shader.
  virtual void Attribute(float a, float b, float c, float d) = 0;
  // A linked program of the two GLSL sources; 0, and the reason in `log`,
  // when shaders are missing or the sources fail.
  virtual unsigned CreateProgram(const char* vertexSource, const char* fragmentSource, std::string& log) = 0;
  virtual void UseProgram(unsigned program) = 0;  // 0: the fixed pipeline
  virtual void Uniform(unsigned program, const char* name, int value) = 0;
  virtual void Uniform(unsigned program, const char* name, float x, float y, float z, float w) = 0;
};

}  // namespace tamsorix
