/*
 * Draws the plan in two passes over the sectors. The first compares the pointer with each sector's
 * box, settles which candidate is highlighted and carries out a waiting pick; the second only
 * draws from those results. The cycle index, candidate count and last pointer position live in
 * ViewState between frames, because wrapping the index needs the count of the frame before.
 */
#include "views/PlanView.h"

#include <optional>

#include "gl/Crosshair.h"
#include "map/MapIndex.h"

namespace tamsorix {
namespace {

void SetColour(Gl& gl, const PlanColour& c) { gl.Color(c.r, c.g, c.b); }

const PlanColour& OutlineColour(const PlanSectorPick& pick) {
  if (pick.highlighted) return pick.current ? PlanCurrentHighlightColour : PlanHighlightColour;
  if (pick.candidate) return pick.current ? PlanCurrentCandidateColour : PlanCandidateColour;
  return pick.current ? PlanCurrentColour : PlanOtherColour;
}

// The plane box round a sector's walls.
struct PlaneBox {
  float minX, maxX, minY, maxY;
  // A pointer exactly on an edge is outside, and a box without width or height holds nothing.
  bool StrictlyHolds(float x, float y) const { return minX < x && x < maxX && minY < y && y < maxY; }
};

// Sector s's box; nothing when it has no wall.
std::optional<PlaneBox> SectorBox(const ViewState& views, const MapDocument& map, int s) {
  std::optional<PlaneBox> box;
  ForEachSectorWall(map, s, [&](std::int32_t w) {
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    const float x = PlanX(views, wall.x);
    const float y = PlanY(views, wall.y);
    if (!box) {
      box = PlaneBox{x, x, y, y};
      return;
    }
    if (x < box->minX) box->minX = x;
    if (x > box->maxX) box->maxX = x;
    if (y < box->minY) box->minY = y;
    if (y > box->maxY) box->maxY = y;
  });
  return box;
}

}  // namespace

std::vector<PlanSectorPick> PickPlanSectors(ViewState& views, MapState& state) {
  const MapDocument& map = state.document;
  // Stepping past either end of the candidates wraps round; a moved
  // pointer starts again at the first candidate.
  if (views.PointerX == views.PlanLastPointerX && views.PointerY == views.PlanLastPointerY) {
    // This is still the last frame's count, so it must be read before the reset below. With 3
    // candidates, index 3 becomes 0 and index -1 becomes 2.
    if (views.PlanCandidateCount <= views.PlanCycleIndex)
      views.PlanCycleIndex = 0;
    else if (views.PlanCycleIndex < 0)
      views.PlanCycleIndex = views.PlanCandidateCount - 1;
  } else {
    views.PlanCycleIndex = 0;
  }
  views.PlanCandidateCount = 0;

  std::vector<PlanSectorPick> picks(static_cast<std::size_t>(SectorCount(map)));
  for (int s = 0; s < static_cast<int>(picks.size()); ++s) {
    PlanSectorPick& pick = picks[static_cast<std::size_t>(s)];
    const std::optional<PlaneBox> box = SectorBox(views, map, s);
    pick.drawn = box.has_value();
    if (!pick.drawn) continue;  // no wall to draw or to test
    pick.candidate = box->StrictlyHolds(views.PointerX, views.PointerY);
    if (pick.candidate) {
      // The count so far is this candidate's own number from 0, so it must be compared before it
      // is raised.
      pick.highlighted = views.PlanCandidateCount == views.PlanCycleIndex;
      // The request is cleared once it is carried out; with no highlighted candidate it stays set
      // for a later frame.
      if (pick.highlighted && views.PlanPickRequest) {
        state.CurrentSector = s;
        views.PlanPickRequest = 0;
      }
      ++views.PlanCandidateCount;
    }
    // Compared after the pick, so when sector 5 is picked while 2 is current, both are marked
    // current in this frame.
    pick.current = s == state.CurrentSector;
  }

  views.PlanLastPointerX = views.PointerX;
  views.PlanLastPointerY = views.PointerY;
  return picks;
}

void DrawMapFrame(ViewState& views, MapState& state, Gl& gl) {
  const std::vector<PlanSectorPick> picks = PickPlanSectors(views, state);
  const MapDocument& map = state.document;
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.PushMatrix();
  // On top of the 3 units ResizeView sets, the plane lies 73 from the eye. There the 60-degree
  // view reaches 73 x tan 30, about 42.1, up and down, which agrees with PlaneHalfHeight; changing
  // one of these values moves the outlines away from the pointer.
  gl.Translate(0.0f, 0.0f, -PlaneDepth);
  gl.ShadeModel(GlShade::Flat);

  // The crosshair comes first, so no outline covers it.
  DrawCrosshair(gl, views.PointerX, views.PointerY, PlaneHalfHeight);

  for (int s = 0; s < static_cast<int>(picks.size()); ++s) {
    const PlanSectorPick& pick = picks[static_cast<std::size_t>(s)];
    if (!pick.drawn) continue;
    SetColour(gl, OutlineColour(pick));
    gl.Begin(GlPrimitive::LineLoop);
    ForEachSectorWall(map, s, [&](std::int32_t w) {
      const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
      gl.Vertex(PlanX(views, wall.x), PlanY(views, wall.y));
    });
    gl.End();
  }

  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

}  // namespace tamsorix
