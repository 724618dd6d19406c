#include "app/StartUp.h"

#include <cfenv>
#include <ctime>

#include "editors/MapCommands.h"
#include "views/Projection.h"
#include "views/TestScene.h"

namespace tamsorix {

void StartUp(Program& program, Host& host, std::uint32_t seed) {
  // Floating-point exceptions stay masked: a division by zero gives an
  // infinity, never a trap.
  std::fesetenv(FE_DFL_ENV);
  program.map.document.MapFileName.Assign(DefaultMapName);
  (void)LoadMapFile(program.map, program.loaded, host);
  if (program.loaded.Has(MapLoaded)) program.WindowMode = MapWindow;
  program.random.Seed(seed);
}

void StartUp(Program& program, Host& host) { StartUp(program, host, static_cast<std::uint32_t>(std::time(nullptr))); }

void PrepareGl(Program& program, Gl& gl) {
  InitGlState(gl);
  BuildDisplayLists(gl, program.random);
}

}  // namespace tamsorix
