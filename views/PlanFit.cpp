/*
 * Centres the box round the map's walls on the drawing plane and zooms until its tighter direction
 * fills nine tenths of the window.
 */
#include "views/PlanFit.h"

#include <algorithm>

#include "map/MapIndex.h"
#include "views/Projection.h"

namespace tamsorix {

void FitPlanToMap(ViewState& views, const MapDocument& map) {
  // The defaults go in first, so a map without walls or a window without height keeps zoom 1 and
  // no pan.
  views.PointerX = views.PointerY = 1e6f;
  views.PlanZoom = 1.0f;
  views.PlanPanX = views.PlanPanY = 0.0f;
  WallBox box;
  if (!BoxOfWalls(map, box) || views.ViewHeight <= 0) return;
  const double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  // The plane's units: the window's height is 2 x PlaneHalfHeight; a map unit is 0.001 x zoom.
  const double height = 2.0 * PlaneHalfHeight;
  const double width = height * views.ViewWidth / views.ViewHeight;
  // The minimum of one map unit keeps a flat box from dividing by zero below.
  const double across = std::max(x1 - x0, 1.0) * 0.001, down = std::max(y1 - y0, 1.0) * 0.001;
  // An 800 x 600 window is 112 x 84 plane units; a box 56000 units square takes 56 x 56, so the
  // zoom is 0.9 x min(2, 1.5) = 1.35.
  const double zoom = 0.9 * std::min(width / across, height / down);
  views.PlanZoom = static_cast<float>(zoom);
  views.PlanPanX = static_cast<float>((x0 + x1) / 2 * 0.001 * zoom);
  views.PlanPanY = static_cast<float>((y0 + y1) / 2 * 0.001 * zoom);
}

}  // namespace tamsorix
