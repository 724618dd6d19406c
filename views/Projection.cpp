/*
 * Keeps the window's size, the OpenGL matrices and the pointer's mapping in step. ResizeView
 * stores the size that PointerToPlane later divides by, so it has to run before a pointer position
 * can be mapped.
 */
#include "views/Projection.h"

namespace tamsorix {

void InitGlState(Gl& gl) { gl.Enable(GlCapability::DepthTest); }

void ResizeView(ViewState& views, Gl& gl, int width, int height) {
  views.ViewWidth = width;
  views.ViewHeight = height;
  gl.Viewport(0, 0, width, height);
  if (width > 0 && height > 0) {
    gl.MatrixMode(GlMatrix::Projection);
    gl.LoadIdentity();
    gl.Perspective(60.0, static_cast<double>(width) / static_cast<double>(height), 0.001, 100.0);
  }
  // Leaves the model-view matrix selected even for an empty window, as the frame functions push
  // and translate without choosing a matrix.
  gl.MatrixMode(GlMatrix::ModelView);
  gl.LoadIdentity();
  gl.Translate(0.0f, 0.0f, -3.0f);
}

std::optional<PlanePoint> PointerToPlane(const ViewState& views, std::int16_t px, std::int16_t py) {
  if (views.ViewHeight <= 0) return std::nullopt;
  // Worked out in double and rounded once, so each value is the float
  // nearest to the exact position.
  const double scale = static_cast<double>(views.ViewHeight) / (2.0 * PlaneHalfHeight);
  PlanePoint p;
  // In a window 840 pixels high the scale is 10 pixels a unit, so the top row, py = 0, gives y =
  // 42.
  p.x = static_cast<float>((static_cast<double>(px) - static_cast<double>(views.ViewWidth) * 0.5) / scale);
  p.y = static_cast<float>((static_cast<double>(views.ViewHeight) * 0.5 - static_cast<double>(py)) / scale);
  return p;
}

}  // namespace tamsorix
