#pragma once
// The map window: the plan of every sector's outline, a crosshair at the
// pointer, the sectors whose box holds the pointer as candidates, one of
// them highlighted, and the pick that makes it the current sector.
#include <cstdint>
#include <vector>

#include "gl/Gl.h"
#include "map/MapDocument.h"
#include "views/Projection.h"
#include "views/ViewState.h"

namespace tamsorix {

// Plan colours (red, green, blue).
struct PlanColour {
  float r, g, b;
};
inline constexpr PlanColour PlanCurrentColour{1.0f, 0.0f, 0.0f};
inline constexpr PlanColour PlanOtherColour{1.0f, 1.0f, 1.0f};
inline constexpr PlanColour PlanCurrentCandidateColour{1.0f, 1.0f, 0.0f};
inline constexpr PlanColour PlanCandidateColour{0.0f, 1.0f, 1.0f};
inline constexpr PlanColour PlanCurrentHighlightColour{0.5f, 1.0f, 0.5f};
inline constexpr PlanColour PlanHighlightColour{0.0f, 1.0f, 0.0f};

// The drawing plane lies this far along -z from the base model-view.
inline constexpr float PlaneDepth = 70.0f;

// Where map point (x, y) is drawn on the plane (worked out in double and
// rounded once: the float nearest to the exact position).
inline float PlanX(const ViewState& v, std::int32_t x) {
  return static_cast<float>(static_cast<double>(x) * 0.001 * static_cast<double>(v.PlanZoom) -
                            static_cast<double>(v.PlanPanX));
}
inline float PlanY(const ViewState& v, std::int32_t y) {
  return static_cast<float>(static_cast<double>(v.PlanPanY) -
                            static_cast<double>(y) * 0.001 * static_cast<double>(v.PlanZoom));
}

// What the pointer makes of one sector in a frame of the map window.
struct PlanSectorPick {
  bool drawn = false;        // it has a wall: an outline, and a box to test
  bool candidate = false;    // its box holds the pointer (strictly inside)
  bool highlighted = false;  // the candidate the cycle index names
  // Whether it is the current sector when its turn comes, sector by sector:
  // a pick makes the highlighted sector current from that sector on.
  bool current = false;
};

// The picking of one map window frame, before anything is drawn: wraps the
// cycle index round the last frame's candidates (or starts it again at the
// first when the pointer moved), counts the candidates, carries out a
// pending pick on the highlighted one and keeps the pointer position for
// the next frame. One entry per sector below the count.
std::vector<PlanSectorPick> PickPlanSectors(ViewState& views, MapState& map);

// The map window frame: picks, then draws the crosshair and every sector's
// outline in the colour of its pick.
void DrawMapFrame(ViewState& views, MapState& map, Gl& gl);

}  // namespace tamsorix
