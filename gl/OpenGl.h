#pragma once
// The Gl interface on a real OpenGL 1.1 context. The calls go through a
// table of entry points, so the same code drives the system's libGL (in the
// window) and an off-screen OSMesa context (in pixel tests), whose entry
// points must be looked up rather than linked.
#include <string>
#include <vector>

#include "gl/Gl.h"

namespace tamsorix {

struct GlEntryPoints {
  void (*Clear)(unsigned mask) = nullptr;
  void (*Enable)(unsigned cap) = nullptr;
  void (*Disable)(unsigned cap) = nullptr;
  void (*BlendFunc)(unsigned source, unsigned destination) = nullptr;
  void (*ShadeModel)(unsigned mode) = nullptr;
  void (*Viewport)(int x, int y, int width, int height) = nullptr;
  void (*MatrixMode)(unsigned mode) = nullptr;
  void (*LoadIdentity)() = nullptr;
  void (*PushMatrix)() = nullptr;
  void (*PopMatrix)() = nullptr;
  void (*Translatef)(float x, float y, float z) = nullptr;
  void (*Rotatef)(float angle, float x, float y, float z) = nullptr;
  void (*MultMatrixd)(const double* m) = nullptr;
  void (*Ortho)(double left, double right, double bottom, double top, double zNear, double zFar) = nullptr;
  void (*Begin)(unsigned mode) = nullptr;
  void (*End)() = nullptr;
  void (*Vertex3f)(float x, float y, float z) = nullptr;
  void (*Color3f)(float r, float g, float b) = nullptr;
  void (*TexCoord2f)(float s, float t) = nullptr;
  void (*GenTextures)(int n, unsigned* textures) = nullptr;
  void (*DeleteTextures)(int n, const unsigned* textures) = nullptr;
  void (*BindTexture)(unsigned target, unsigned texture) = nullptr;
  void (*TexParameteri)(unsigned target, unsigned name, int value) = nullptr;
  void (*TexImage2D)(unsigned target, int level, int internalFormat, int width, int height, int border, unsigned format,
                     unsigned type, const void* pixels) = nullptr;
  void (*TexSubImage2D)(unsigned target, int level, int x, int y, int width, int height, unsigned format, unsigned type,
                        const void* pixels) = nullptr;
  void (*PixelStorei)(unsigned name, int value) = nullptr;
  void (*NewList)(unsigned list, unsigned mode) = nullptr;
  void (*EndList)() = nullptr;
  void (*CallList)(unsigned list) = nullptr;
  void (*Flush)() = nullptr;
  // gluPerspective when GLU is at hand; otherwise the same matrix is built
  // here and multiplied on with MultMatrixd.
  void (*Perspective)(double fovy, double aspect, double zNear, double zFar) = nullptr;

  // What the textured 3D view adds: state of OpenGL 1.x and the shaders of
  // OpenGL 2.0.
  void (*DepthMask)(unsigned char flag) = nullptr;
  void (*PolygonOffset)(float factor, float units) = nullptr;
  void (*LoadMatrixf)(const float* m) = nullptr;
  unsigned (*GenLists)(int range) = nullptr;
  void (*DeleteLists)(unsigned list, int range) = nullptr;
  void (*ActiveTexture)(unsigned unit) = nullptr;
  void (*MultiTexCoord4f)(unsigned unit, float s, float t, float r, float q) = nullptr;
  unsigned (*CreateShader)(unsigned type) = nullptr;
  void (*ShaderSource)(unsigned shader, int count, const char* const* sources, const int* lengths) = nullptr;
  void (*CompileShader)(unsigned shader) = nullptr;
  void (*GetShaderiv)(unsigned shader, unsigned name, int* value) = nullptr;
  void (*GetShaderInfoLog)(unsigned shader, int size, int* length, char* log) = nullptr;
  void (*DeleteShader)(unsigned shader) = nullptr;
  unsigned (*CreateProgram)() = nullptr;
  void (*AttachShader)(unsigned program, unsigned shader) = nullptr;
  void (*LinkProgram)(unsigned program) = nullptr;
  void (*GetProgramiv)(unsigned program, unsigned name, int* value) = nullptr;
  void (*GetProgramInfoLog)(unsigned program, int size, int* length, char* log) = nullptr;
  void (*UseProgram)(unsigned program) = nullptr;
  int (*GetUniformLocation)(unsigned program, const char* name) = nullptr;
  void (*Uniform1i)(int location, int value) = nullptr;
  void (*Uniform4f)(int location, float x, float y, float z, float w) = nullptr;
};

// True when every entry point of OpenGL 1.1 except Perspective is there.
bool IsComplete(const GlEntryPoints& entries);
// True when the entry points of the textured 3D view (shaders included) are
// there too.
bool HasShaders(const GlEntryPoints& entries);

// The perspective matrix gluPerspective multiplies on, column-major.
void PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, double out[16]);

class OpenGl : public Gl {
 public:
  // `swap` presents the frame (the window's buffer swap); may be empty.
  using SwapFunction = void (*)(void* context);
  explicit OpenGl(const GlEntryPoints& entries, SwapFunction swap = nullptr, void* swapContext = nullptr)
      : gl_(entries), swap_(swap), swapContext_(swapContext) {}

  void Clear(std::uint32_t buffers) override;
  void Enable(GlCapability capability) override;
  void Disable(GlCapability capability) override;
  void ShadeModel(GlShade shade) override;
  void Viewport(int x, int y, int width, int height) override;
  void MatrixMode(GlMatrix matrix) override;
  void LoadIdentity() override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees, float x, float y, float z) override;
  void Perspective(double fovyDegrees, double aspect, double zNear, double zFar) override;
  void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override;
  void Begin(GlPrimitive primitive) override;
  void End() override;
  void Vertex(float x, float y, float z) override;
  using Gl::Vertex;
  void Color(float r, float g, float b) override;
  void TexCoord(float s, float t) override;
  unsigned CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) override;
  void UpdateTexture(unsigned texture, int x, int y, int width, int height, const std::uint8_t* rgba) override;
  void DeleteTexture(unsigned texture) override;
  void BindTexture(unsigned texture) override;
  void NewList(unsigned list) override;
  void EndList() override;
  void CallList(unsigned list) override;
  void Flush() override;
  void SwapBuffers() override;
  void DepthMask(bool write) override;
  void PolygonOffset(float factor, float units) override;
  void LoadMatrix(const float columnMajor[16]) override;
  unsigned CreateLists(int count) override;
  void DeleteLists(unsigned first, int count) override;
  void BindTextureUnit(int unit, unsigned texture) override;
  void Attribute(float a, float b, float c, float d) override;
  unsigned CreateProgram(const char* vertexSource, const char* fragmentSource, std::string& log) override;
  void UseProgram(unsigned program) override;
  void Uniform(unsigned program, const char* name, int value) override;
  void Uniform(unsigned program, const char* name, float x, float y, float z, float w) override;

 private:
  int UniformLocation(unsigned program, const char* name);
  unsigned CompiledShader(unsigned type, const char* source, std::string& log);

  GlEntryPoints gl_;
  SwapFunction swap_;
  void* swapContext_;
  struct UniformPlace {
    unsigned program;
    std::string name;
    int location;
  };
  std::vector<UniformPlace> uniformLocations_;  // few: looked through in turn
};

// The system's libGL and GLU (library tamsorix_views_gl).
GlEntryPoints SystemGlEntryPoints();

}  // namespace tamsorix
