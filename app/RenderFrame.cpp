/*
 * Selects one view's drawing from WindowMode and hands it the program parts it needs.
 */
#include "app/RenderFrame.h"

#include "app/PaletteWindowFrame.h"
#include "app/Program.h"
#include "app/TileWindowMode.h"
#include "app/TexturedMap3D.h"
#include "views/Map3DView.h"
#include "views/PlanView.h"
#include "views/TestScene.h"

namespace tamsorix {

void RenderFrame(Program& program, Gl& gl) {
  switch (program.WindowMode) {
    case TestWindow: DrawTestFrame(program.views, gl); break;
    case MapWindow: DrawMapFrame(program.views, program.map, gl); break;
    case Map3DWindow:
      // The textured frame is tried anew on each redraw; false leaves the window to the wire
      // frame, so one of the two is drawn either way.
      if (!DrawTexturedMap3D(program, gl)) DrawMap3DFrame(program.views, program.map.document, gl);
      break;
    case PaletteWindow: DrawPaletteWindowFrame(program, gl); break;
    case TileWindow: DrawTileWindowFrame(program, gl); break;
    default: break;
  }
}

}  // namespace tamsorix
