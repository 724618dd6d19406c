// Frames per second of the plan view and the 3D view for a map at full
// capacity (1024 sectors, 8192 walls), beside an empty frame, on Mesa's
// software renderer (an OSMesa context, no window), in one run: at the
// window's own 448 x 448 and at 1920 x 1080, a maximised window.
#include <GL/osmesa.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Program.h"
#include "app/RenderFrame.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "views/Projection.h"
#include "views/TestScene.h"

using Clock = std::chrono::steady_clock;
using namespace tamsorix;

namespace {

// 32 x 32 sectors, each an octagon-like loop of eight walls (the corners and
// the middles of a square's sides): 1024 sectors, 8192 walls.
void MakeFullMap(MapDocument& map) {
  map.numsectors = 0;
  map.numwalls = 0;
  map.numsprites = 0;
  const int cell = 2400, half = 32 * cell / 2;
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < 32; ++col) {
      SectorRecord& s = map.sectors[static_cast<std::size_t>(map.numsectors++)];
      s = SectorRecord{};
      s.wallptr = static_cast<std::int16_t>(map.numwalls);
      s.wallnum = 8;
      s.ceilingz = -16384 - 256 * row;
      s.floorz = 8192 + 256 * col;
      const int x0 = col * cell - half, y0 = row * cell - half, x1 = x0 + cell - 200, y1 = y0 + cell - 200;
      const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
      const int xs[8] = {x0, xm, x1, x1, x1, xm, x0, x0};
      const int ys[8] = {y0, y0, y0, ym, y1, y1, y1, ym};
      const int first = map.numwalls;
      for (int i = 0; i < 8; ++i) {
        WallRecord& w = map.walls[static_cast<std::size_t>(map.numwalls++)];
        w = WallRecord{};
        w.x = xs[i];
        w.y = ys[i];
        w.point2 = static_cast<std::int16_t>(first + (i + 1) % 8);
        w.nextwall = -1;
        w.nextsector = -1;
      }
    }
}

template <class F>
double FramesPerSecond(F&& frame, void (*finish)()) {
  for (int i = 0; i < 5; ++i) frame();
  finish();
  int frames = 0;
  const Clock::time_point start = Clock::now();
  double elapsed = 0;
  while (elapsed < 1.5) {
    frame();
    finish();
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return frames / elapsed;
}

// Measures every view at one size; false when no context could be made.
bool MeasureAt(int width, int height) {
  OsMesaContext context(width, height);
  if (!context.ok()) {
    std::fprintf(stderr, "No OSMesa context at %d x %d.\n", width, height);
    return false;
  }
  auto finish = reinterpret_cast<void (*)()>(OSMesaGetProcAddress("glFinish"));
  OpenGl gl(context.entries());
  std::unique_ptr<Program> program = MakeProgram();
  program->random.Seed(1);
  InitGlState(gl);
  BuildDisplayLists(gl, program->random);
  ResizeView(program->views, gl, width, height);
  MakeFullMap(program->map.document);
  program->views.PointerX = 0.5f;
  program->views.PointerY = 0.5f;

  const double empty = FramesPerSecond(
      [&] {
        gl.Clear(GlColorBuffer | GlDepthBuffer);
        gl.Flush();
      },
      finish);
  program->WindowMode = MapWindow;
  const double plan = FramesPerSecond([&] { RenderFrame(*program, gl); }, finish);
  program->WindowMode = Map3DWindow;
  const double threeD = FramesPerSecond([&] { RenderFrame(*program, gl); }, finish);
  program->WindowMode = TestWindow;
  const double test = FramesPerSecond([&] { RenderFrame(*program, gl); }, finish);

  std::printf("Frames per second at %d x %d on the software renderer (%d sectors, %d walls):\n", width, height,
              program->map.document.numsectors, program->map.document.numwalls);
  std::printf("  empty frame (clear only)   %8.0f fps\n", empty);
  std::printf("  test scene                 %8.0f fps\n", test);
  std::printf("  plan view, full map        %8.0f fps  (%.2f of an empty frame; goal >= 60 fps: %s)\n", plan,
              plan / empty, plan >= 60 ? "met" : "NOT met");
  std::printf("  3D view, full map          %8.0f fps  (%.2f of an empty frame; goal >= 60 fps: %s)\n", threeD,
              threeD / empty, threeD >= 60 ? "met" : "NOT met");
  return true;
}

}  // namespace

int main() {
  const bool window = MeasureAt(448, 448);
  const bool maximised = MeasureAt(1920, 1080);
  return window && maximised ? 0 : 1;
}
