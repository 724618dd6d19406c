#include "app/Navigation.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/NavigationTable.h"
#include "app/PaletteWindowInput.h"
#include "app/TexturedMap3D.h"
#include "map/MapIndex.h"
#include "views/Projection.h"

namespace tamsorix {
namespace {

// Angles stay within -360..360 however far one step turns.
void WrapAngle(float& degrees) {
  while (degrees > 360.0f) degrees -= 360.0f;
  while (degrees < -360.0f) degrees += 360.0f;
}

void LimitZoom(float& zoom) {
  if (zoom > 3.8f) zoom = 3.8f;
  if (zoom < 0.4f) zoom = 0.4f;
}

}  // namespace

void DragCamera(ViewState& v, std::uint8_t windowMode, std::int32_t buttons, std::int32_t prevX, std::int32_t curX,
                std::int32_t prevY, std::int32_t curY) {
  // Each step is worked out in double and rounded once as it is stored, so
  // a camera value lands on the float nearest to the exact result.
  const double a = static_cast<double>(prevX) - static_cast<double>(curX);  // positive when the pointer moves left
  const double b = static_cast<double>(curY) - static_cast<double>(prevY);  // positive when it moves down
  const DragBinding* binding = FindDragBinding(windowMode, buttons);
  if (!binding) return;  // the palette window has no camera
  switch (binding->effect) {
    case DragEffect::TestSidewaysAndHeight:
      v.TestOffsetZ -= 0.01 * a;
      v.TestOffsetY -= 0.01 * b;
      if (v.TestOffsetY > -0.1f) v.TestOffsetY = -0.1f;
      break;
    case DragEffect::TestTurn:
      v.TestPitch += 0.36 * b;
      v.TestYaw -= 0.36 * a;
      if (v.TestPitch > 80.0f) v.TestPitch = 80.0f;
      if (v.TestPitch < 0.0f) v.TestPitch = 0.0f;
      WrapAngle(v.TestYaw);
      break;
    case DragEffect::TestAlongRoad: v.TestOffsetX -= 0.01 * (a + b); break;
    case DragEffect::PlanPan:
      v.PlanPanX += 0.1 * a;
      v.PlanPanY -= 0.1 * b;
      break;
    case DragEffect::PlanZoom:
      v.PlanZoom -= 0.00025 * (a + b) * v.PlanZoom;
      LimitZoom(v.PlanZoom);
      break;
    case DragEffect::PlanZoomFast:
      v.PlanZoom -= 0.001 * (a + b) * v.PlanZoom;
      LimitZoom(v.PlanZoom);
      break;
    case DragEffect::Map3DShift:
      v.Map3DShiftX -= 0.02 * a;
      v.Map3DShiftY -= 0.02 * b;
      break;
    case DragEffect::Map3DTurn:
      v.Map3DPitch += 0.36 * b;
      v.Map3DYaw -= 0.36 * a;
      WrapAngle(v.Map3DPitch);
      WrapAngle(v.Map3DYaw);
      break;
    case DragEffect::Map3DDistance: v.Map3DDistance -= 0.02 * (a + b); break;
    case DragEffect::EyeTurn:
    case DragEffect::EyeAlong:
    case DragEffect::EyeHeight: break;  // the textured view's eye: DragEye
  }
}

void EndDrag(Program& program, Host& host) {
  program.drag.DragButtons = 0;
  // A colour drag ends without a drop: the button was never released over a cell.
  PaletteViewState& palette = program.paletteView;
  palette.MixerBar = NoMixerBar;
  palette.SampleDrag = 0;
  palette.IndexDrag = 0;
  host.RequestRedraw();
}

void PointerButtonDown(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y) {
  // A modal window that opens while the button is held (the palette
  // window's browsers open on a right press) takes the capture: the drag
  // ends then, and the dialog gets the pointer.
  host.SetCapture([&program, &host] { EndDrag(program, host); });
  program.drag.DragCurX = x;
  program.drag.DragCurY = y;
  if (program.WindowMode == PaletteWindow) {
    PaletteWindowButtonDown(program, host, button, x, y);
    return;
  }
  program.drag.DragButtons |= button == PointerButton::Left ? DragLeft : DragRight;
}

void PointerButtonUp(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y) {
  if (button == PointerButton::Left) PaletteWindowLeftButtonUp(program, host, x, y);
  host.ReleaseCapture();
  program.drag.DragButtons = 0;
}

void PointerMove(Program& program, Host& host, std::int16_t x, std::int16_t y) {
  DragState& d = program.drag;
  if (d.DragButtons != 0) {
    d.DragPrevX = d.DragCurX;
    d.DragPrevY = d.DragCurY;
    d.DragCurX = x;
    d.DragCurY = y;
    if (program.WindowMode == Map3DWindow && ShowsTextures(program))
      DragEye(program, d.DragButtons, d.DragCurX - d.DragPrevX, d.DragCurY - d.DragPrevY);
    else
      DragCamera(program.views, program.WindowMode, d.DragButtons, d.DragPrevX, d.DragCurX, d.DragPrevY, d.DragCurY);
    host.RequestRedraw();
    return;
  }
  if (PaletteWindowPointerMove(program, host, x, y)) return;
  // Without a client height there is no plane: the last position stays.
  if (std::optional<PlanePoint> p = PointerToPlane(program.views, x, y)) {
    program.views.PointerX = p->x;
    program.views.PointerY = p->y;
  }
  host.RequestRedraw();
}

void CharacterKey(Program& program, Host& host, unsigned character) {
  ViewState& v = program.views;
  PaletteData& palette = program.palette;
  const MapDocument& map = program.map.document;
  std::int32_t& current = program.map.CurrentSector;
  const KeyBinding* binding = FindKeyBinding(character);
  if (!binding) return;  // other characters do nothing
  switch (binding->effect) {
    case KeyEffect::NextSector:
      current = WrapSelection(static_cast<std::int64_t>(current) + 1, SectorCount(map));
      host.RenderNow();
      break;
    case KeyEffect::PreviousSector:
      // On a map without sectors the selection stays at 0.
      current = WrapSelection(static_cast<std::int64_t>(current) - 1, SectorCount(map));
      host.RenderNow();
      break;
    case KeyEffect::NextCandidate:
      if (v.PlanCycleIndex < INT32_MAX) ++v.PlanCycleIndex;
      host.RenderNow();
      break;
    case KeyEffect::PreviousCandidate:
      if (v.PlanCycleIndex > INT32_MIN) --v.PlanCycleIndex;
      host.RenderNow();
      break;
    case KeyEffect::PickCandidate:
      v.PlanPickRequest = 1;
      host.RenderNow();
      break;
    case KeyEffect::PreviousTable:
    case KeyEffect::NextTable: {
      const int step = binding->effect == KeyEffect::NextTable ? 1 : -1;
      if (palette.ShowShadeTable)
        palette.CurrentShadeTable = std::clamp(palette.CurrentShadeTable + step, 0, LastShadeTable);
      else
        palette.CurrentLookupTable = std::clamp(palette.CurrentLookupTable + step, 0, LastLookupTable);
      host.RequestRedraw();
      break;
    }
    case KeyEffect::PreviousBasePalette:
    case KeyEffect::NextBasePalette: {
      const int step = binding->effect == KeyEffect::NextBasePalette ? 1 : -1;
      palette.CurrentBasePalette = std::clamp(palette.CurrentBasePalette + step, 0, LastBasePalette);
      host.RequestRedraw();
      break;
    }
    case KeyEffect::ToggleShadeTables:
      palette.ShowShadeTable = palette.ShowShadeTable ? 0 : 1;
      host.RequestRedraw();
      break;
  }
}

}  // namespace tamsorix
