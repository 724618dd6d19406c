#include "views/Map3DView.h"

#include "map/MapIndex.h"
#include "views/TestScene.h"

namespace tamsorix {
namespace {

void Outline(const MapDocument& map, int s, std::int32_t z, Gl& gl) {
  gl.Begin(GlPrimitive::LineLoop);
  const float mz = Model3DZ(z);
  ForEachSectorWall(map, s, [&](std::int32_t w) {
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    gl.Vertex(Model3DX(wall.x), Model3DY(wall.y), mz);
  });
  gl.End();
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
  const int sectors = SectorCount(map);
  for (int s = 0; s < sectors; ++s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    Outline(map, s, sector.ceilingz, gl);
    Outline(map, s, sector.floorz, gl);
  }
  gl.ShadeModel(GlShade::Smooth);
  gl.CallList(CarList);
  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

}  // namespace tamsorix
