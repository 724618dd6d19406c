#include "views/Map3DView.h"

#include "map/MapIndex.h"
#include "views/TestScene.h"

namespace tamsorix {
namespace {

// Draws a closed line through `steps` walls from `start` along point2 at
// height z, and returns the wall after the last one drawn, where the next
// walk goes on. Stops at the first index outside the valid walls.
// `model` turns (x, y, z) into the drawn point.
template <typename Model>
std::int32_t Outline(const MapDocument& map, std::int32_t start, int steps, std::int32_t z, Gl& gl, Model model) {
  gl.Begin(GlPrimitive::LineLoop);
  std::int32_t w = start;
  for (int step = 0; step < steps; ++step) {
    if (!IsValidWall(map, w)) break;
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    model(gl, wall.x, wall.y, z);
    w = wall.point2;
  }
  gl.End();
  return w;
}

template <typename Model>
void Outlines(const MapDocument& map, Gl& gl, Model model) {
  const int sectors = SectorCount(map);
  for (int s = 0; s < sectors; ++s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    // The floor walk goes on from the wall where the ceiling walk stopped;
    // round one loop both give the same outline.
    const std::int32_t next = Outline(map, sector.wallptr, sector.wallnum, sector.ceilingz, gl, model);
    Outline(map, next, sector.wallnum, sector.floorz, gl, model);
  }
}

}  // namespace

void DrawMap3DFrame(const ViewState& views, const MapDocument& map, Gl& gl) {
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.PushMatrix();
  gl.Translate(views.Map3DShiftX, views.Map3DShiftY, -views.Map3DDistance);
  gl.Rotate(views.Map3DPitch, 1.0f, 0.0f, 0.0f);
  gl.Rotate(views.Map3DYaw, 0.0f, 1.0f, 0.0f);
  gl.ShadeModel(GlShade::Flat);
  gl.Color(1.0f, 1.0f, 1.0f);
  Outlines(map, gl, [](Gl& g, std::int32_t x, std::int32_t y, std::int32_t z) {
    g.Vertex(Model3DX(x), Model3DY(y), Model3DZ(z));
  });
  gl.ShadeModel(GlShade::Smooth);
  gl.CallList(CarList);
  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

void DrawWireFrameFromEye(const MapDocument& map, const Eye& eye, int width, int height, Gl& gl) {
  BeginEyeView(gl, eye, width, height, EyeFarPlane(map));
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.ShadeModel(GlShade::Flat);
  gl.Color(1.0f, 1.0f, 1.0f);
  Outlines(map, gl, [](Gl& g, std::int32_t x, std::int32_t y, std::int32_t z) {
    g.Vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z / 16.0));
  });
  gl.ShadeModel(GlShade::Smooth);
  EndEyeView(gl);
  gl.Flush();
  gl.SwapBuffers();
}

}  // namespace tamsorix
