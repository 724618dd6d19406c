#pragma once
// The frame for the view that WindowMode selects.
#include "gl/Gl.h"

namespace tamsorix {

struct Program;

// Draws the whole frame: the test scene, the plan, the 3D map, the palette
// window or the tile window; any other mode draws nothing. Call only while the
// window's rendering context is current.
void RenderFrame(Program& program, Gl& gl);

}  // namespace tamsorix
