#pragma once
// A Gl that records every call, for tests of what a frame draws.
#include <map>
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
    DeleteTexture,
    BindTexture,
    NewList,
    EndList,
    CallList,
    Flush,
    SwapBuffers
  };
  Op op;
  double a = 0, b = 0, c = 0, d = 0;  // the call's numbers in order
  int value = 0;                      // enums, masks, list and texture names
  double e = 0, f = 0;                // Ortho's near and far
};

// A texture as it was made.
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
    float s = 0, t = 0;  // the texture coordinate in force
  };
  std::vector<Point> points;
  bool inList = false;   // compiled into a display list
  unsigned texture = 0;  // the texture it is coloured from (texturing on and one bound), else 0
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
    shapes.push_back(GlShape{p, {}, compiling_, texturing_ ? bound_ : 0u});
  }
  void End() override { Add(GlCall::Op::End); }
  void Vertex(float x, float y, float z) override {
    Add(GlCall::Op::Vertex, x, y, z);
    if (!shapes.empty()) shapes.back().points.push_back({x, y, z, r_, g_, b_, s_, t_});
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
    textures[name] = RecordedTexture{
        width, height, std::vector<std::uint8_t>(rgba, rgba + 4 * static_cast<std::size_t>(width) * height), options};
    ++texturesCreated;
    return name;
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
  }
  void EndList() override {
    Add(GlCall::Op::EndList);
    compiling_ = false;
  }
  void CallList(unsigned list) override { Add(GlCall::Op::CallList, 0, 0, 0, 0, static_cast<int>(list)); }
  void Flush() override { Add(GlCall::Op::Flush); }
  void SwapBuffers() override { Add(GlCall::Op::SwapBuffers); }

  // Every primitive begun so far, with its vertices and colours.
  std::vector<GlShape> shapes;
  // The textures that exist (made and not deleted), and how many were ever made.
  std::map<unsigned, RecordedTexture> textures;
  int texturesCreated = 0;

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
  bool compiling_ = false;
  bool texturing_ = false;
  unsigned bound_ = 0;
  unsigned lastTexture_ = 0;
};

}  // namespace tamsorix
