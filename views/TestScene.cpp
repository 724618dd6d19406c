/*
 * Records a winding road and a small red car as display lists, then replays them for the test
 * view. The lists have to be built before a frame calls them, and the road's shape is fixed at
 * that moment by the numbers drawn from the generator. Each frame only sets up the matrices from
 * the view's angles and offsets, so moving the view never rebuilds the geometry. The map's 3D
 * window replays the same car list.
 */
#include "views/TestScene.h"

#include <initializer_list>

namespace tamsorix {
namespace {

struct RoadStrip {
  float a, b;        // sideways offsets of the strip's edges from the centre line
  float colourA[3];  // the strip's edge at a
  float colourB[3];  // the strip's edge at b
};

// Each strip begins at the offset and colour where the one before it ends, so the road shows no
// gap or colour step between strips; change both sides of a shared edge together.
constexpr RoadStrip RoadStrips[5] = {
    {-20.0f, -2.0f, {0.0f, 0.25f, 0.0f}, {0.0f, 0.5f, 0.0f}},  // outer grass, near side
    {-2.0f, -1.0f, {0.0f, 0.5f, 0.0f}, {0.5f, 0.35f, 0.25f}},  // verge, near side
    {-1.0f, 1.0f, {0.5f, 0.35f, 0.25f}, {0.5f, 0.4f, 0.3f}},   // road surface
    {1.0f, 2.0f, {0.5f, 0.4f, 0.3f}, {0.0f, 0.5f, 0.0f}},      // verge, far side
    {2.0f, 20.0f, {0.0f, 0.5f, 0.0f}, {0.0f, 0.25f, 0.0f}},    // outer grass, far side
};

// `r` is the red part of the colour; green and blue are always sent as 0.
struct CarVertex {
  float x, y, z, r;
};

// A Polygon block holds a single shape, so every polygon needs its own Begin and End.
void Emit(Gl& gl, GlPrimitive primitive, std::initializer_list<CarVertex> vertices) {
  gl.Begin(primitive);
  for (const CarVertex& v : vertices) {
    gl.Color(v.r, 0.0f, 0.0f);
    gl.Vertex(v.x, v.y, v.z);
  }
  gl.End();
}

// All shapes share one Begin and End, and OpenGL groups the vertices purely by count: each shape
// must have exactly 4 for Quads or 3 for Triangles, or all later ones are cut wrongly.
void EmitRun(Gl& gl, GlPrimitive primitive, std::initializer_list<std::initializer_list<CarVertex>> shapes) {
  gl.Begin(primitive);
  for (const auto& shape : shapes)
    for (const CarVertex& v : shape) {
      gl.Color(v.r, 0.0f, 0.0f);
      gl.Vertex(v.x, v.y, v.z);
    }
  gl.End();
}

void SidePanel(Gl& gl, float z) {
  Emit(gl, GlPrimitive::Polygon,
       {{-0.225f, 0.21f, z, 0.7f},
        {0.0f, 0.21f, z, 0.7f},
        {0.04f, 0.19f, z, 0.6f},
        {0.34f, 0.19f, z, 0.6f},
        {0.31f, 0.07f, z, 0.5f},
        {-0.32f, 0.07f, z, 0.5f},
        {-0.35f, 0.11f, z, 0.5f}});
}

}  // namespace

void BuildRoadList(Gl& gl, RandomGenerator& random) {
  gl.NewList(RoadList);
  gl.Begin(GlPrimitive::Quads);
  float centre = 0.0f;  // L
  float drift = 0.0f;   // D
  int counter = 0;      // k
  for (int i = 0; i < RoadSegments; ++i) {
    const float previous = centre;
    // The two draws are separate statements so that their order is fixed; the same seed then gives
    // the same road.
    const int r1 = random.Next() % 4;
    const int r2 = random.Next() % 3;
    // r1 - r2 runs from -2 to 3, so a segment shifts the centre by -1 to 1.5 plus the drift. With
    // r1 = 3, r2 = 1 and drift 0.5 it moves by 1.5.
    centre = previous + 0.5f * static_cast<float>(r1 - r2) + drift;
    // The drift is redrawn on every eleventh segment, first at i = 10, as -0.5 or 0.5. The centre
    // is already worked out by then, so the new drift takes effect from the next segment.
    if (counter == 10) {
      drift = static_cast<float>(random.Next() % 2) - 0.5f;
      counter = 0;
    } else {
      ++counter;
    }
    const float x0 = 3.0f * static_cast<float>(i);
    const float x1 = 3.0f * static_cast<float>(i + 1);
    for (const RoadStrip& s : RoadStrips) {
      gl.Color(s.colourA[0], s.colourA[1], s.colourA[2]);
      // The corners go round the quad, near and far at a, then far and near at b. `previous` is
      // the centre where the last segment ended, so the segments join without a gap.
      gl.Vertex(x0, 0.0f, previous + s.a);
      gl.Vertex(x1, 0.0f, centre + s.a);
      gl.Color(s.colourB[0], s.colourB[1], s.colourB[2]);
      gl.Vertex(x1, 0.0f, centre + s.b);
      gl.Vertex(x0, 0.0f, previous + s.b);
    }
  }
  gl.End();
  gl.EndList();
}

void BuildCarList(Gl& gl) {
  gl.NewList(CarList);
  SidePanel(gl, 0.16f);
  SidePanel(gl, -0.16f);
  // Front.
  Emit(gl, GlPrimitive::Polygon,
       {{0.35f, 0.23f, 0.12f, 0.7f},
        {0.35f, 0.23f, -0.12f, 0.7f},
        {0.34f, 0.19f, -0.16f, 0.5f},
        {0.31f, 0.07f, -0.16f, 0.4f},
        {0.31f, 0.07f, 0.16f, 0.4f},
        {0.34f, 0.19f, 0.16f, 0.5f}});
  // Back.
  Emit(gl, GlPrimitive::Polygon,
       {{-0.2f, 0.23f, 0.12f, 0.9f},
        {-0.2f, 0.23f, -0.12f, 0.9f},
        {-0.225f, 0.21f, -0.16f, 0.8f},
        {-0.35f, 0.11f, -0.16f, 0.7f},
        {-0.35f, 0.11f, 0.16f, 0.7f},
        {-0.225f, 0.21f, 0.16f, 0.8f}});
  EmitRun(gl, GlPrimitive::Quads,
          {
              {{-0.26f, 0.21f, -0.1f, 0.77f},
               {-0.35f, 0.11f, -0.1f, 0.69f},
               {-0.35f, 0.11f, 0.1f, 0.69f},
               {-0.26f, 0.21f, 0.1f, 0.77f}},
              {{-0.2f, 0.23f, 0.12f, 0.9f},
               {0.0f, 0.23f, 0.12f, 0.9f},
               {0.0f, 0.21f, 0.16f, 0.8f},
               {-0.225f, 0.21f, 0.16f, 0.8f}},
              {{-0.2f, 0.23f, -0.12f, 0.9f},
               {0.0f, 0.23f, -0.12f, 0.9f},
               {0.0f, 0.21f, -0.16f, 0.8f},
               {-0.225f, 0.21f, -0.16f, 0.8f}},
              // Roof.
              {{-0.2f, 0.23f, -0.12f, 0.94f},
               {-0.2f, 0.23f, 0.12f, 0.94f},
               {0.35f, 0.23f, 0.12f, 0.94f},
               {0.35f, 0.23f, -0.12f, 0.94f}},
              {{0.0f, 0.23f, 0.12f, 0.9f},
               {0.35f, 0.23f, 0.12f, 0.9f},
               {0.34f, 0.19f, 0.16f, 0.7f},
               {0.04f, 0.19f, 0.16f, 0.7f}},
              {{0.0f, 0.23f, -0.12f, 0.9f},
               {0.35f, 0.23f, -0.12f, 0.9f},
               {0.34f, 0.19f, -0.16f, 0.7f},
               {0.04f, 0.19f, -0.16f, 0.7f}},
          });
  // These close the small gap on each side between the rear and front slanted quads and the side
  // panel; their corners repeat those shapes' corners and must move with them.
  EmitRun(gl, GlPrimitive::Triangles,
          {
              {{0.0f, 0.23f, 0.12f, 0.9f}, {0.04f, 0.19f, 0.16f, 0.7f}, {0.0f, 0.21f, 0.16f, 0.8f}},
              {{0.0f, 0.23f, -0.12f, 0.9f}, {0.04f, 0.19f, -0.16f, 0.7f}, {0.0f, 0.21f, -0.16f, 0.8f}},
          });
  gl.EndList();
}

// The lists are built one after the other because OpenGL does not allow one NewList inside
// another.
void BuildDisplayLists(Gl& gl, RandomGenerator& random) {
  BuildRoadList(gl, random);
  BuildCarList(gl);
}

void DrawTestFrame(const ViewState& views, Gl& gl) {
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  // DrawMapFrame leaves flat shading on, which would lose the blend between the strips' edge
  // colours.
  gl.ShadeModel(GlShade::Smooth);
  gl.PushMatrix();
  gl.Rotate(views.TestPitch, 1.0f, 0.0f, 0.0f);
  gl.Rotate(views.TestYaw, 0.0f, 1.0f, 0.0f);
  // Coming after the rotations in the code, the offset applies to the vertices first, so the scene
  // is shifted and then turned about the base model-view's origin.
  gl.Translate(views.TestOffsetX, views.TestOffsetY, views.TestOffsetZ);
  gl.CallList(RoadList);
  // Adds to the transform above and puts the car at x = 3, where the road's second segment begins.
  gl.Translate(3.0f, 0.0f, 0.0f);
  gl.CallList(CarList);
  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

}  // namespace tamsorix
