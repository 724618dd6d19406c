/*
 * Passes the program's palette, its view state and the last pointer position to DrawPaletteWindow.
 */
#include "app/PaletteWindowFrame.h"

#include "app/Program.h"
#include "palette/PaletteView.h"

namespace tamsorix {

void DrawPaletteWindowFrame(Program& program, Gl& gl) {
  DrawPaletteWindow(gl, program.palette, program.paletteView, program.views.PointerX, program.views.PointerY);
}

}  // namespace tamsorix
