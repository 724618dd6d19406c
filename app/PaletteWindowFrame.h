#pragma once
// The palette window's frame, drawn by the palette window view.
#include "gl/Gl.h"

namespace tamsorix {

struct Program;

// The whole palette window frame (clear, grids, mixer, crosshair, swap).
void DrawPaletteWindowFrame(Program& program, Gl& gl);

}  // namespace tamsorix
