#pragma once
// What every view shares: the fixed OpenGL state, the projection and base
// model-view set on every resize, and the pointer's mapping onto the
// drawing plane.
#include <cstdint>
#include <optional>

#include "gl/Gl.h"
#include "views/ViewState.h"

namespace tamsorix {

// Half the window's height in plane units.
inline constexpr float PlaneHalfHeight = 42.0f;

// Once, after the context is made current: depth testing on.
void InitGlState(Gl& gl);

// Stores the client size, sets the viewport, a 60-degree perspective of the
// window's aspect (near 0.001, far 100) and the base model-view (0, 0, -3).
// An empty client area (width or height 0, as when minimised) has no
// aspect: the previous projection stays, and the next real size sets a new
// one.
void ResizeView(ViewState& views, Gl& gl, int width, int height);

struct PlanePoint {
  float x = 0, y = 0;
};

// The plane position of a client pixel: the window's height maps onto
// -42..42, the centre of the client area is (0, 0), y grows upwards.
// Nothing while the client area has no height.
std::optional<PlanePoint> PointerToPlane(const ViewState& views, std::int16_t px, std::int16_t py);

}  // namespace tamsorix
