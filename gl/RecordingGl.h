#pragma once
// A Gl that records every call, for tests of what a frame draws.
#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/Gl.h"

namespace tamsorix {

struct GlCall {
  enum class Op {
    Clear,
    Enable,
    Disable,
    ShadeModel,
    Viewport,
    MatrixMode,
    LoadIdentity,
    PushMatrix,
    PopMatrix,
    Translate,
    Rotate,
    Perspective,
    Ortho,
    Begin,
    End,
    Vertex,
    Color,
    TexCoord,
    CreateTexture,
    UpdateTexture,
    DeleteTexture,
    BindTexture,
    NewList,
    EndList,
    CallList,
    Flush,
    SwapBuffers,
    DepthMask,
    PolygonOffset,
    LoadMatrix,
    CreateLists,
    DeleteLists,
    BindTextureUnit,
    Attribute,
    CreateProgram,
    UseProgram,
    Uniform
  };
  Op op;
  double a = 0, b = 0, c = 0, d = 0;  // the call's numbers in order
  int value = 0;                      // enums, masks, list and texture names
  double e = 0, f = 0;                // Ortho's near and far
};

// A texture as it was made: four bytes a texel, or one for indices.
struct RecordedTexture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  GlTextureOptions options;
};

// One primitive as drawn: its kind, vertices and the colour in force at each.
struct GlShape {
  GlPrimitive primitive;
  struct Point {
    float x, y, z;
    float r, g, b;
    float s = 0, t = 0;         // the texture coordinate in force
    float a[4] = {0, 0, 0, 0};  // the attribute in force
  };
  std::vector<Point> points;
  bool inList = false;   // compiled into a display list
  unsigned texture = 0;  // the texture it is coloured from (texturing on and one bound), else 0
  unsigned list = 0;     // the list it is compiled into
  unsigned bound = 0;    // the texture bound to unit 0 when begun, texturing on or not
  unsigned program = 0;  // the program in use when begun
};

class RecordingGl : public Gl {
 public:
  std::vector<GlCall> calls;

  void Clear(std::uint32_t buffers) override { Add(GlCall::Op::Clear, 0, 0, 0, 0, static_cast<int>(buffers)); }
  void Enable(GlCapability c) override {
    Add(GlCall::Op::Enable, 0, 0, 0, 0, static_cast<int>(c));
    if (c == GlCapability::Texture2D) texturing_ = true;
  }
  void Disable(GlCapability c) override {
    Add(GlCall::Op::Disable, 0, 0, 0, 0, static_cast<int>(c));
    if (c == GlCapability::Texture2D) texturing_ = false;
  }
  void ShadeModel(GlShade s) override { Add(GlCall::Op::ShadeModel, 0, 0, 0, 0, static_cast<int>(s)); }
  void Viewport(int x, int y, int w, int h) override { Add(GlCall::Op::Viewport, x, y, w, h); }
  void MatrixMode(GlMatrix m) override { Add(GlCall::Op::MatrixMode, 0, 0, 0, 0, static_cast<int>(m)); }
  void LoadIdentity() override { Add(GlCall::Op::LoadIdentity); }
  void PushMatrix() override { Add(GlCall::Op::PushMatrix); }
  void PopMatrix() override { Add(GlCall::Op::PopMatrix); }
  void Translate(float x, float y, float z) override { Add(GlCall::Op::Translate, x, y, z); }
  void Rotate(float deg, float x, float y, float z) override { Add(GlCall::Op::Rotate, deg, x, y, z); }
  void Perspective(double f, double a, double n, double z) override { Add(GlCall::Op::Perspective, f, a, n, z); }
  void Ortho(double l, double r, double b, double t, double n, double f) override {
    Add(GlCall::Op::Ortho, l, r, b, t);
    calls.back().e = n;
    calls.back().f = f;
  }
  void Begin(GlPrimitive p) override {
    Add(GlCall::Op::Begin, 0, 0, 0, 0, static_cast<int>(p));
    shapes.push_back(GlShape{p, {}, compiling_, texturing_ ? bound_ : 0u, compiling_ ? list_ : 0u, bound_, program_});
  }
  void End() override { Add(GlCall::Op::End); }
  void Vertex(float x, float y, float z) override {
    Add(GlCall::Op::Vertex, x, y, z);
    if (!shapes.empty()) shapes.back().points.push_back({x, y, z, r_, g_, b_, s_, t_, {a_[0], a_[1], a_[2], a_[3]}});
  }
  using Gl::Vertex;
  void Color(float r, float g, float b) override {
    Add(GlCall::Op::Color, r, g, b);
    r_ = r;
    g_ = g;
    b_ = b;
  }
  void TexCoord(float s, float t) override {
    Add(GlCall::Op::TexCoord, s, t);
    s_ = s;
    t_ = t;
  }
  unsigned CreateTexture(int width, int height, const std::uint8_t* rgba, const GlTextureOptions& options) override {
    const unsigned name = ++lastTexture_;
    Add(GlCall::Op::CreateTexture, width, height, 0, 0, static_cast<int>(name));
    const std::size_t bytes = (options.indices ? 1u : 4u) * static_cast<std::size_t>(width) * height;
    // Texels left unset are recorded as 0.
    textures[name] = RecordedTexture{
        width, height, rgba ? std::vector<std::uint8_t>(rgba, rgba + bytes) : std::vector<std::uint8_t>(bytes, 0),
        options};
    ++texturesCreated;
    return name;
  }
  void UpdateTexture(unsigned texture, int x, int y, int width, int height, const std::uint8_t* rgba) override {
    Add(GlCall::Op::UpdateTexture, x, y, width, height, static_cast<int>(texture));
    RecordedTexture& t = textures.at(texture);
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > t.width || y + height > t.height || t.options.indices)
      throw std::out_of_range("UpdateTexture outside the texture");
    ++texturesUpdated;
    for (int row = 0; row < height; ++row)
      std::copy(rgba + 4 * static_cast<std::size_t>(row) * width, rgba + 4 * static_cast<std::size_t>(row + 1) * width,
                t.rgba.begin() + 4 * (static_cast<std::ptrdiff_t>(y + row) * t.width + x));
    bound_ = texture;
  }
  void DeleteTexture(unsigned texture) override {
    Add(GlCall::Op::DeleteTexture, 0, 0, 0, 0, static_cast<int>(texture));
    textures.erase(texture);
  }
  void BindTexture(unsigned texture) override {
    Add(GlCall::Op::BindTexture, 0, 0, 0, 0, static_cast<int>(texture));
    bound_ = texture;
  }
  void NewList(unsigned list) override {
    Add(GlCall::Op::NewList, 0, 0, 0, 0, static_cast<int>(list));
    compiling_ = true;
    list_ = list;
  }
  void EndList() override {
    Add(GlCall::Op::EndList);
    compiling_ = false;
  }
  void CallList(unsigned list) override { Add(GlCall::Op::CallList, 0, 0, 0, 0, static_cast<int>(list)); }
  void Flush() override { Add(GlCall::Op::Flush); }
  void SwapBuffers() override { Add(GlCall::Op::SwapBuffers); }

  void DepthMask(bool write) override { Add(GlCall::Op::DepthMask, 0, 0, 0, 0, write ? 1 : 0); }
  void PolygonOffset(float factor, float units) override { Add(GlCall::Op::PolygonOffset, factor, units); }
  void LoadMatrix(const float m[16]) override {
    Add(GlCall::Op::LoadMatrix);
    for (int i = 0; i < 16; ++i) matrix[i] = m[i];
  }
  unsigned CreateLists(int count) override {
    const unsigned first = nextList_;
    nextList_ += static_cast<unsigned>(count);
    Add(GlCall::Op::CreateLists, count, 0, 0, 0, static_cast<int>(first));
    return first;
  }
  void DeleteLists(unsigned first, int count) override {
    Add(GlCall::Op::DeleteLists, count, 0, 0, 0, static_cast<int>(first));
  }
  void BindTextureUnit(int unit, unsigned texture) override {
    Add(GlCall::Op::BindTextureUnit, unit, 0, 0, 0, static_cast<int>(texture));
    if (unit == 0) bound_ = texture;
  }
  void Attribute(float a, float b, float c, float d) override {
    Add(GlCall::Op::Attribute, a, b, c, d);
    a_[0] = a;
    a_[1] = b;
    a_[2] = c;
    a_[3] = d;
  }
  unsigned CreateProgram(const char* vertex, const char* fragment, std::string& log) override {
    Add(GlCall::Op::CreateProgram);
    if (!shadersWork) {
      log = "no shaders in this recording";
      return 0;
    }
    const unsigned name = ++lastProgram_;
    programs[name] = {vertex, fragment};
    return name;
  }
  void UseProgram(unsigned program) override {
    Add(GlCall::Op::UseProgram, 0, 0, 0, 0, static_cast<int>(program));
    program_ = program;
  }
  void Uniform(unsigned program, const char* name, int value) override {
    Add(GlCall::Op::Uniform, value, 0, 0, 0, static_cast<int>(program));
    uniforms[name] = {static_cast<float>(value), 0, 0, 0};
  }
  void Uniform(unsigned program, const char* name, float x, float y, float z, float w) override {
    Add(GlCall::Op::Uniform, x, y, z, w, static_cast<int>(program));
    uniforms[name] = {x, y, z, w};
  }

  // Whether CreateProgram gives a program (as a GL with shaders does).
  bool shadersWork = true;
  // The programs made, the last value given to each uniform (by name) and
  // the last matrix loaded.
  std::map<unsigned, std::pair<std::string, std::string>> programs;
  std::map<std::string, std::array<float, 4>> uniforms;
  float matrix[16] = {};

  // Every primitive begun so far, with its vertices and colours.
  std::vector<GlShape> shapes;
  // The textures that exist (made and not deleted), and how many were ever made.
  std::map<unsigned, RecordedTexture> textures;
  int texturesCreated = 0;
  // How many times texels of a texture were replaced (UpdateTexture).
  int texturesUpdated = 0;

  // Forgets the calls and shapes; the textures stay, as they do in GL.
  void Reset() {
    calls.clear();
    shapes.clear();
  }
  int Count(GlCall::Op op) const {
    int n = 0;
    for (const GlCall& c : calls) n += c.op == op;
    return n;
  }

 private:
  void Add(GlCall::Op op, double a = 0, double b = 0, double c = 0, double d = 0, int value = 0) {
    calls.push_back({op, a, b, c, d, value});
  }
  float r_ = 1, g_ = 1, b_ = 1;
  float s_ = 0, t_ = 0;
  float a_[4] = {0, 0, 0, 0};
  unsigned list_ = 0, nextList_ = 1000, lastProgram_ = 0, program_ = 0;
  bool compiling_ = false;
  bool texturing_ = false;
  unsigned bound_ = 0;
  unsigned lastTexture_ = 0;
};

}  // namespace tamsorix
