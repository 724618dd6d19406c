#include "views/PlanFit.h"

#include <algorithm>

#include "map/MapIndex.h"
#include "views/Projection.h"

namespace tamsorix {

void FitPlanToMap(ViewState& views, const MapDocument& map) {
  views.PointerX = views.PointerY = 1e6f;
  views.PlanZoom = 1.0f;
  views.PlanPanX = views.PlanPanY = 0.0f;
  const int walls = WallCount(map);
  if (walls == 0 || views.ViewHeight <= 0) return;
  double x0 = map.walls[0].x, x1 = x0, y0 = map.walls[0].y, y1 = y0;
  for (int w = 1; w < walls; ++w) {
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    x0 = std::min<double>(x0, wall.x);
    x1 = std::max<double>(x1, wall.x);
    y0 = std::min<double>(y0, wall.y);
    y1 = std::max<double>(y1, wall.y);
  }
  // The plane's units: the window's height is 2 x PlaneHalfHeight; a map unit is 0.001 x zoom.
  const double height = 2.0 * PlaneHalfHeight;
  const double width = height * views.ViewWidth / views.ViewHeight;
  const double across = std::max(x1 - x0, 1.0) * 0.001, down = std::max(y1 - y0, 1.0) * 0.001;
  const double zoom = 0.9 * std::min(width / across, height / down);
  views.PlanZoom = static_cast<float>(zoom);
  views.PlanPanX = static_cast<float>((x0 + x1) / 2 * 0.001 * zoom);
  views.PlanPanY = static_cast<float>((y0 + y1) / 2 * 0.001 * zoom);
}

}  // namespace tamsorix
