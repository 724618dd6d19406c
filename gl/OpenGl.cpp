/*
 * Turns the calls of the Gl interface into calls through a table of OpenGL function pointers,
 * translating the interface's own enums and masks into OpenGL's numbers on the way. The base entry
 * points are called without a test, so a table must pass IsComplete before an OpenGl draws with
 * it; the later additions are tested one by one or, for building shaders, all together through
 * HasShaders. Drawing state lives in the GL context, which must be current during the calls;
 * between them the object itself gathers nothing but uniform locations.
 */
#include "gl/OpenGl.h"

#include <cmath>
#include <numbers>
#include <vector>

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
// Filter and wrap values are int because TexParameteri takes its value as int, while the parameter
// names above are unsigned.
constexpr int kNearest = 0x2600;
constexpr int kLinear = 0x2601;
constexpr int kRepeat = 0x2901;
constexpr int kClampToEdge = 0x812F;
constexpr unsigned kUnpackAlignment = 0x0CF5;
constexpr unsigned kCullFace = 0x0B44;
constexpr unsigned kPolygonOffsetFill = 0x8037;
constexpr unsigned kLuminance = 0x1909;
// An int because TexImage2D takes the internal format as int; kRgba serves as both internal and
// pixel format and is cast at the call.
constexpr int kLuminance8 = 0x8040;
constexpr unsigned kTexture0 = 0x84C0;
constexpr unsigned kVertexShader = 0x8B31;
constexpr unsigned kFragmentShader = 0x8B30;
constexpr unsigned kCompileStatus = 0x8B81;
constexpr unsigned kLinkStatus = 0x8B82;
constexpr unsigned kInfoLogLength = 0x8B84;

unsigned CapabilityOf(GlCapability capability) {
  switch (capability) {
    case GlCapability::DepthTest: return kDepthTest;
    case GlCapability::Texture2D: return kTexture2D;
    case GlCapability::Blend: return kBlend;
    case GlCapability::CullFace: return kCullFace;
    case GlCapability::PolygonOffsetFill: return kPolygonOffsetFill;
  }
  // The switch names all five capabilities, so only a number cast from outside the enum gets here.
  return kDepthTest;
}

// A shader or program's information log.
template <typename GetLength, typename GetLog>
std::string InfoLog(GetLength length, GetLog log) {
  // Asks twice, first for the length and then for the text. OpenGL counts the closing zero in the
  // length and reports 0 when there is no log.
  int size = 0;
  length(&size);
  // At least one zeroed char, so that data() is a valid empty string when the length is 0.
  std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  log(static_cast<int>(text.size()), text.data());
  // Built from a char pointer, so the string stops at the first zero and carries neither the
  // terminator nor unused chars.
  return text.data();
}

}  // namespace

// Perspective is not asked for, since OpenGl::Perspective can fall back on MultMatrixd, which is.
bool IsComplete(const GlEntryPoints& g) {
  return g.Clear && g.Enable && g.Disable && g.BlendFunc && g.Ortho && g.TexCoord2f && g.GenTextures &&
         g.DeleteTextures && g.BindTexture && g.TexParameteri && g.TexImage2D && g.TexSubImage2D && g.PixelStorei &&
         g.ShadeModel && g.Viewport && g.MatrixMode && g.LoadIdentity && g.PushMatrix && g.PopMatrix && g.Translatef &&
         g.Rotatef && g.MultMatrixd && g.Begin && g.End && g.Vertex3f && g.Color3f && g.NewList && g.EndList &&
         g.CallList && g.Flush;
}

// CreateProgram relies on this one test to call the shader functions without testing each pointer
// again.
bool HasShaders(const GlEntryPoints& g) {
  return IsComplete(g) && g.DepthMask && g.PolygonOffset && g.LoadMatrixf && g.GenLists && g.DeleteLists &&
         g.ActiveTexture && g.MultiTexCoord4f && g.CreateShader && g.ShaderSource && g.CompileShader && g.GetShaderiv &&
         g.GetShaderInfoLog && g.DeleteShader && g.CreateProgram && g.AttachShader && g.LinkProgram && g.GetProgramiv &&
         g.GetProgramInfoLog && g.UseProgram && g.GetUniformLocation && g.Uniform1i && g.Uniform4f;
}

// The angles and distances must give finite numbers: fovyDegrees above 0 and below 180, aspect not
// 0, zNear and zFar different. With 90 degrees, aspect 2, near 1 and far 3, f is 1, m[0] is 0.5,
// m[10] is 4 / -2 = -2 and m[14] is 6 / -2 = -3.
void PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, double m[16]) {
  const double radians = fovyDegrees / 2 * std::numbers::pi / 180;
  // The cotangent of half the angle: the narrower the view, the larger things are drawn.
  const double f = std::cos(radians) / std::sin(radians);
  const double depth = zNear - zFar;
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (zFar + zNear) / depth;
  // Puts -z into w, so the later division by w shrinks what is far. In the example above z = -1
  // gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1, the two ends of the depth range.
  m[11] = -1;
  m[14] = 2 * zFar * zNear / depth;
}

void OpenGl::Clear(std::uint32_t buffers) {
  // The interface's bits are not OpenGL's: both buffers, 1 | 2 = 3, become 0x4000 | 0x0100 =
  // 0x4100. Other bits are dropped.
  unsigned mask = 0;
  if (buffers & GlColorBuffer) mask |= kColorBufferBit;
  if (buffers & GlDepthBuffer) mask |= kDepthBufferBit;
  gl_.Clear(mask);
}

void OpenGl::Enable(GlCapability capability) {
  // Set on each enabling because OpenGL starts with a blend function of (one, zero), which would
  // overwrite what is there and ignore alpha.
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

// Both ways multiply onto the current matrix rather than replace it, so the caller picks the
// projection matrix and loads the identity first.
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

// The new texture stays bound on the active unit, replacing whatever was bound there.
unsigned OpenGl::CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) {
  unsigned name = 0;
  gl_.GenTextures(1, &name);
  gl_.BindTexture(kTexture2D, name);
  const int filter = options.smooth ? kLinear : kNearest;
  const int wrap = options.repeat ? kRepeat : kClampToEdge;
  // Must be set: OpenGL's default minifying filter reads mipmaps, and with only level 0 given the
  // texture would count as incomplete and not be sampled.
  gl_.TexParameteri(kTexture2D, kTextureMinFilter, filter);
  gl_.TexParameteri(kTexture2D, kTextureMagFilter, filter);
  gl_.TexParameteri(kTexture2D, kTextureWrapS, wrap);
  gl_.TexParameteri(kTexture2D, kTextureWrapT, wrap);
  // Rows are packed without padding. A one-byte index texture 5 wide has rows of 5 bytes, but the
  // default alignment of 4 would step 8 bytes from row to row and skew the picture.
  gl_.PixelStorei(kUnpackAlignment, 1);
  if (options.indices)
    gl_.TexImage2D(kTexture2D, 0, kLuminance8, width, height, 0, kLuminance, kUnsignedByte, rgba);
  else
    gl_.TexImage2D(kTexture2D, 0, static_cast<int>(kRgba), width, height, 0, kRgba, kUnsignedByte, rgba);
  return name;
}

// The texels go in as RGBA, four bytes each, so this does not suit a texture made with
// options.indices.
void OpenGl::UpdateTexture(unsigned texture, int x, int y, int width, int height, const std::uint8_t* rgba) {
  gl_.BindTexture(kTexture2D, texture);
  gl_.PixelStorei(kUnpackAlignment, 1);
  gl_.TexSubImage2D(kTexture2D, 0, x, y, width, height, kRgba, kUnsignedByte, rgba);
}

void OpenGl::DeleteTexture(unsigned texture) { gl_.DeleteTextures(1, &texture); }
void OpenGl::BindTexture(unsigned texture) { gl_.BindTexture(kTexture2D, texture); }

// Compiling records the calls without drawing them; they take effect when CallList runs the list.
void OpenGl::NewList(unsigned list) { gl_.NewList(list, kCompile); }
void OpenGl::EndList() { gl_.EndList(); }
void OpenGl::CallList(unsigned list) { gl_.CallList(list); }
void OpenGl::Flush() { gl_.Flush(); }

void OpenGl::SwapBuffers() {
  if (swap_) swap_(swapContext_);
}

// From here on the entry points may be missing even from a complete table, so each is tested and a
// missing one makes the call do nothing.
void OpenGl::DepthMask(bool write) {
  if (gl_.DepthMask) gl_.DepthMask(write ? 1 : 0);
}

void OpenGl::PolygonOffset(float factor, float units) {
  if (gl_.PolygonOffset) gl_.PolygonOffset(factor, units);
}

void OpenGl::LoadMatrix(const float m[16]) {
  if (gl_.LoadMatrixf) gl_.LoadMatrixf(m);
}

unsigned OpenGl::CreateLists(int count) { return gl_.GenLists ? gl_.GenLists(count) : 0; }

void OpenGl::DeleteLists(unsigned first, int count) {
  // 0 is what CreateLists returns when it made no lists, so that result can be passed back here.
  if (gl_.DeleteLists && first != 0) gl_.DeleteLists(first, count);
}

void OpenGl::BindTextureUnit(int unit, unsigned texture) {
  // Without ActiveTexture there is just the one unit: unit 0 still works and others are ignored,
  // rather than overwriting unit 0's texture.
  if (!gl_.ActiveTexture) {
    if (unit == 0) gl_.BindTexture(kTexture2D, texture);
    return;
  }
  gl_.ActiveTexture(kTexture0 + static_cast<unsigned>(unit));
  gl_.BindTexture(kTexture2D, texture);
  // Back to unit 0, because BindTexture, CreateTexture and UpdateTexture act on whichever unit is
  // active.
  gl_.ActiveTexture(kTexture0);
}

void OpenGl::Attribute(float a, float b, float c, float d) {
  // Travels as the texture coordinates of unit 1, which a vertex shader reads as
  // gl_MultiTexCoord1. Like a colour, it holds for the vertices that follow.
  if (gl_.MultiTexCoord4f) gl_.MultiTexCoord4f(kTexture0 + 1, a, b, c, d);
}

unsigned OpenGl::CompiledShader(unsigned type, const char* source, std::string& log) {
  const unsigned shader = gl_.CreateShader(type);
  if (shader == 0) {
    log = "no shader could be made";
    return 0;
  }
  // Null lengths tell OpenGL that the source ends at its zero.
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  int ok = 0;
  gl_.GetShaderiv(shader, kCompileStatus, &ok);
  if (ok) return shader;
  // The log is read before the shader is deleted, since it goes with it.
  log = std::string(type == kVertexShader ? "vertex shader: " : "fragment shader: ") +
        InfoLog([&](int* n) { gl_.GetShaderiv(shader, kInfoLogLength, n); },
                [&](int n, char* text) { gl_.GetShaderInfoLog(shader, n, nullptr, text); });
  gl_.DeleteShader(shader);
  return 0;
}

unsigned OpenGl::CreateProgram(const char* vertexSource, const char* fragmentSource, std::string& log) {
  if (!HasShaders(gl_)) {
    log = "this OpenGL has no shaders";
    return 0;
  }
  // CompiledShader has already filled the log when it returns 0. On success the log is left as the
  // caller gave it.
  const unsigned vertex = CompiledShader(kVertexShader, vertexSource, log);
  if (vertex == 0) return 0;
  const unsigned fragment = CompiledShader(kFragmentShader, fragmentSource, log);
  if (fragment == 0) {
    gl_.DeleteShader(vertex);
    return 0;
  }
  const unsigned program = gl_.CreateProgram();
  gl_.AttachShader(program, vertex);
  gl_.AttachShader(program, fragment);
  gl_.LinkProgram(program);
  // Shaders attached to a program are only marked for deletion, so the program keeps them and they
  // go when it does.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  int ok = 0;
  gl_.GetProgramiv(program, kLinkStatus, &ok);
  if (ok) return program;
  log = "link: " + InfoLog([&](int* n) { gl_.GetProgramiv(program, kInfoLogLength, n); },
                           [&](int n, char* text) { gl_.GetProgramInfoLog(program, n, nullptr, text); });
  return 0;
}

void OpenGl::UseProgram(unsigned program) {
  if (gl_.UseProgram) gl_.UseProgram(program);
}

// Looks each name up once per program and remembers the answer, -1 included, so a uniform the
// program lacks is not asked for again either.
int OpenGl::UniformLocation(unsigned program, const char* name) {
  if (!gl_.GetUniformLocation) return -1;
  for (const UniformPlace& p : uniformLocations_)
    if (p.program == program && p.name == name) return p.location;
  const int location = gl_.GetUniformLocation(program, name);
  uniformLocations_.push_back({program, name, location});
  return location;
}

// The program must be the one in use: OpenGL writes to the current program, and the argument here
// only finds the location.
void OpenGl::Uniform(unsigned program, const char* name, int value) {
  const int location = UniformLocation(program, name);
  // A location of -1 means the program has no active uniform of that name, so setting it does
  // nothing.
  if (location >= 0 && gl_.Uniform1i) gl_.Uniform1i(location, value);
}

void OpenGl::Uniform(unsigned program, const char* name, float x, float y, float z, float w) {
  const int location = UniformLocation(program, name);
  if (location >= 0 && gl_.Uniform4f) gl_.Uniform4f(location, x, y, z, w);
}

}  // namespace tamsorix
