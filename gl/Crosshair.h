#pragma once
// The crosshair the plan and the palette window draw at the pointer: two
// yellow lines through (x, y), the vertical one from -halfHeight to
// halfHeight, the horizontal one from -100 to 100 (past either side of any
// window's plane).
#include "gl/Gl.h"

namespace tamsorix {

inline constexpr float CrosshairHalfWidth = 100.0f;

inline void DrawCrosshair(Gl& gl, float x, float y, float halfHeight) {
  gl.Color(1.0f, 1.0f, 0.0f);
  gl.Begin(GlPrimitive::Lines);
  gl.Vertex(x, -halfHeight);
  gl.Vertex(x, halfHeight);
  gl.Vertex(-CrosshairHalfWidth, y);
  gl.Vertex(CrosshairHalfWidth, y);
  gl.End();
}

}  // namespace tamsorix
