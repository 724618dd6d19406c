#include "views/PaletteWindowFrame.h"

#include "app/Program.h"

namespace tamsorix {

// The palette window view draws here; until it does, the frame is left as it is.
void DrawPaletteWindowFrame(Program& program, Gl& gl) {
  (void)program;
  (void)gl;
}

}  // namespace tamsorix
