#pragma once
// The plan view made to show a whole map, for pictures of it: the pan and
// zoom that fit its walls' points into the window with a margin, and the
// pointer moved off the window, so no crosshair or candidate shows.
#include "map/MapDocument.h"
#include "views/ViewState.h"

namespace tamsorix {

// `views` must hold the window's size (ResizeView).
void FitPlanToMap(ViewState& views, const MapDocument& map);

}  // namespace tamsorix
