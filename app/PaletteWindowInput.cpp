#include "app/PaletteWindowInput.h"

#include <optional>

#include "palette/ColourFiles.h"
#include "palette/PaletteView.h"
#include "views/Projection.h"

namespace tamsorix {
namespace {

// The event's plane position; without a client height the pointer's last
// position stands in.
PlanePoint PlaneOf(const Program& program, std::int16_t x, std::int16_t y) {
  if (std::optional<PlanePoint> p = PointerToPlane(program.views, x, y)) return *p;
  return PlanePoint{program.views.PointerX, program.views.PointerY};
}

}  // namespace

void PaletteWindowButtonDown(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y) {
  ViewState& v = program.views;
  if (button == PointerButton::Right) {
    // The position of the last move, not of the press.
    PaletteRightButtonDown(program.palette, v.PointerX, v.PointerY, host);
    return;
  }
  const PlanePoint at = PlaneOf(program, x, y);
  PaletteLeftButtonDown(program.palette, program.paletteView, at.x, at.y, v.PointerX, v.PointerY, host);
}

bool PaletteWindowPointerMove(Program& program, Host& host, std::int16_t x, std::int16_t y) {
  if (program.paletteView.MixerBar == NoMixerBar) return false;
  const PlanePoint at = PlaneOf(program, x, y);
  PaletteBarDrag(program.palette, program.paletteView, at.x, at.y, program.views.PointerX, program.views.PointerY,
                 host);
  return true;
}

void PaletteWindowLeftButtonUp(Program& program, Host& host, std::int16_t x, std::int16_t y) {
  const PaletteViewState& view = program.paletteView;
  if (view.MixerBar == NoMixerBar && !view.SampleDrag && !view.IndexDrag) return;
  const PlanePoint at = PlaneOf(program, x, y);
  // A drop that changes an entry is a colour step (one that only loads the
  // mixer or ends a bar drag changes neither file and keeps none).
  ScopedStep step(program.paletteHistory, PaletteRegions(program.palette), ColourDropStep);
  PaletteLeftButtonUp(program.palette, program.paletteView, at.x, at.y, program.views.PointerX, program.views.PointerY,
                      host);
}

}  // namespace tamsorix
