#include "views/PlanView.h"

#include "map/MapIndex.h"

namespace tamsorix {
namespace {

void SetColour(Gl& gl, const PlanColour& c) { gl.Color(c.r, c.g, c.b); }

}  // namespace

void DrawMapFrame(ViewState& views, MapState& state, Gl& gl) {
  const MapDocument& map = state.document;
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.PushMatrix();
  gl.Translate(0.0f, 0.0f, -PlaneDepth);
  gl.ShadeModel(GlShade::Flat);

  // The crosshair comes first, so no outline covers it.
  SetColour(gl, PlanCrosshairColour);
  gl.Begin(GlPrimitive::Lines);
  gl.Vertex(views.PointerX, -PlaneHalfHeight);
  gl.Vertex(views.PointerX, PlaneHalfHeight);
  gl.Vertex(-100.0f, views.PointerY);
  gl.Vertex(100.0f, views.PointerY);
  gl.End();

  // Stepping past either end of the candidates wraps round; a moved
  // pointer starts again at the first candidate.
  if (views.PointerX == views.PlanLastPointerX && views.PointerY == views.PlanLastPointerY) {
    if (views.PlanCandidateCount <= views.PlanCycleIndex)
      views.PlanCycleIndex = 0;
    else if (views.PlanCycleIndex < 0)
      views.PlanCycleIndex = views.PlanCandidateCount - 1;
  } else {
    views.PlanCycleIndex = 0;
  }
  views.PlanCandidateCount = 0;
  int candidate = 0;

  const int sectors = SectorCount(map);
  for (int s = 0; s < sectors; ++s) {
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    ForEachSectorWall(map, s, [&](std::int32_t w) {
      const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
      const float x = PlanX(views, wall.x);
      const float y = PlanY(views, wall.y);
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
        return;
      }
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    });
    if (!any) continue;  // no wall to draw or to test

    const bool isCandidate =
        minX < views.PointerX && views.PointerX < maxX && minY < views.PointerY && views.PointerY < maxY;
    if (isCandidate) {
      if (candidate == views.PlanCycleIndex) {
        if (views.PlanPickRequest) {
          state.CurrentSector = s;
          views.PlanPickRequest = 0;
        }
        SetColour(gl, s == state.CurrentSector ? PlanCurrentHighlightColour : PlanHighlightColour);
      } else {
        SetColour(gl, s == state.CurrentSector ? PlanCurrentCandidateColour : PlanCandidateColour);
      }
      ++views.PlanCandidateCount;
      ++candidate;
    } else {
      SetColour(gl, s == state.CurrentSector ? PlanCurrentColour : PlanOtherColour);
    }

    gl.Begin(GlPrimitive::LineLoop);
    ForEachSectorWall(map, s, [&](std::int32_t w) {
      const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
      gl.Vertex(PlanX(views, wall.x), PlanY(views, wall.y));
    });
    gl.End();
  }

  views.PlanLastPointerX = views.PointerX;
  views.PlanLastPointerY = views.PointerY;

  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

}  // namespace tamsorix
