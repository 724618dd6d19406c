// Frames per second of the plan view and the 3D view for a map at full
// capacity (1024 sectors, 8192 walls), beside an empty frame, on Mesa's
// software renderer (an OSMesa context, no window), in one run: at the
// window's own 448 x 448 and at 1920 x 1080, a maximised window. Then the
// textured 3D view of a full map (4096 sprites too, and its tiles) beside
// the wire frame from the same eye, the first frame after a palette change,
// and what the two ways of giving the GL a shaded tile cost.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "app/Program.h"
#include "bench/BenchProcess.h"
#include "app/RenderFrame.h"
#include "art/TileColours.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/Map3DView.h"
#include "views/Projection.h"
#include "views/TestScene.h"
#include "views/TexturedView.h"
#include "views/TileMapping.h"
#include "views/TileTextures.h"

using Clock = std::chrono::steady_clock;
using namespace tamsorix;

namespace {

// 32 x 32 sectors, each an octagon-like loop of eight walls (the corners and
// the middles of a square's sides): 1024 sectors, 8192 walls.
void MakeOctagonMap(MapDocument& map) {
  // The counts start at zero because the loops below use them as append positions: each new sector
  // or wall takes the index the count holds and then raises it.
  map.numsectors = 0;
  map.numwalls = 0;
  map.numsprites = 0;
  // The grid is centred on the origin: half is 38400, so column 0 starts at -38400 and column 31
  // at 36000.
  const int cell = 2400, half = 32 * cell / 2;
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < 32; ++col) {
      SectorRecord& s = map.sectors[static_cast<std::size_t>(map.numsectors++)];
      s = SectorRecord{};
      // Taken before the sector's walls are added, so it names the first of its eight. The last
      // sector gets 1023 * 8 = 8184, which still fits 16 bits.
      s.wallptr = static_cast<std::int16_t>(map.numwalls);
      s.wallnum = 8;
      // Ceilings run from -16384 to -24320 and floors from 8192 to 16128, so a ceiling stays the
      // smaller number in any cell while neighbouring cells differ in height.
      s.ceilingz = -16384 - 256 * row;
      s.floorz = 8192 + 256 * col;
      // Taking 200 off the cell leaves a gap between neighbours, so no two sectors share a wall.
      // Column 0 spans -38400 to -36200 and column 1 starts at -36000.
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
        // The remainder closes the loop within the sector: in the second sector, where first is 8,
        // wall 14 leads to 15 and wall 15 back to 8.
        w.point2 = static_cast<std::int16_t>(first + (i + 1) % 8);
        // With -1 in both links the wall has no sector behind it, which fits the gaps between the
        // cells.
        w.nextwall = -1;
        w.nextsector = -1;
      }
    }
}

// Calls frame for at least 1.5 seconds and returns the mean rate. Each frame is followed by finish
// inside the timed stretch, so the drawing itself is counted and not just the handing over of
// commands.
template <class F>
double FramesPerSecond(F&& frame, const std::function<void()>& finish) {
  // Five untimed frames take the one-off costs of a first draw, and the finish after them keeps
  // their leftover work out of the measurement.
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
  // Divides by the time really spent, since the last frame can run past the limit: two frames of 1
  // second each give 2 / 2.0 = 1 fps, not 2 / 1.5.
  return frames / elapsed;
}

// An OSMesa context of width x height, said on stderr when there is none.
std::unique_ptr<OsMesaContext> Context(int width, int height) {
  auto context = std::make_unique<OsMesaContext>(width, height);
  if (context->ok()) return context;
  std::fprintf(stderr, "No OSMesa context at %d x %d.\n", width, height);
  return nullptr;
}

// Measures every view at one size; false when no context could be made.
bool MeasureAt(int width, int height) {
  // Declared before gl and program, so it is destroyed after both of them. The finish function
  // holds a reference to it and must not outlive this call.
  const std::unique_ptr<OsMesaContext> context = Context(width, height);
  if (!context) return false;
  const std::function<void()> finish = [&] { context->Finish(); };
  OpenGl gl(context->entries());
  std::unique_ptr<Program> program = MakeProgram();
  // A fixed seed, set before the display lists draw on the generator, so that runs build them from
  // the same numbers and can be compared.
  program->random.Seed(1);
  InitGlState(gl);
  BuildDisplayLists(gl, program->random);
  ResizeView(program->views, gl, width, height);
  MakeOctagonMap(program->map.document);
  program->views.PointerX = 0.5f;
  program->views.PointerY = 0.5f;

  // The baseline clears colour and depth and draws nothing. The plan and 3D rates are later
  // printed as a share of it, which shows how much of a frame goes on the map.
  const double empty = FramesPerSecond(
      [&] {
        gl.Clear(GlColorBuffer | GlDepthBuffer);
        gl.Flush();
      },
      finish);
  // The three measurements make the same RenderFrame call on the same program and map; WindowMode
  // is all that is changed between them.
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

// The full map's tiles: its walls', floors', ceilings' and sprites'
// pictures, 64 x 64 (sprites 32 x 64) of varied indices.
void WriteFullMapTiles(const test::TempDir& dir) {
  test::MadeTileFile file;
  // The highest picture set below is 1247, so 1248 entries are the least that hold it. Pictures
  // not named below keep the default entry.
  file.tiles.resize(1248);
  for (int p = 20; p < 80; ++p) file.tiles[static_cast<std::size_t>(p)] = {32, 64, 0, ""};
  for (int p : {183, 184, 185, 190, 191}) file.tiles[static_cast<std::size_t>(p)] = {64, 64, 0, ""};
  file.tiles[1247] = {32, 64, 0, ""};
  dir.Write("TILES000.ART", test::MakeTileFileBytes(file));
}

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// What the alternative way costs: an RGBA texture for each tile, palette
// swap and shade row a frame touches (the rows the depths of a surface's
// corners span), against one index texture a tile and one colour table.
void CompareTextureWays(const StaticScene& scene, const TileSet& tiles, const PaletteData& palette, const Eye& eye,
                        Gl& gl, const std::function<void()>& finish) {
  // A set, because surfaces that share picture, swap and row would share one RGBA texture. Its
  // size is therefore the number of textures that way needs.
  std::set<std::tuple<int, int, int>> shaded;  // picnum, pal, row
  std::set<int> pictures;
  const double ex = eye.x, ey = eye.y, ez = eye.z / 16.0;
  // The angle has 2048 steps to a full turn: 512 becomes a quarter turn, which makes the direction
  // (0, 1).
  const double fx = std::cos(eye.ang * 3.14159265358979 / 1024), fy = std::sin(eye.ang * 3.14159265358979 / 1024);
  for (const auto* batches : {&scene.solid, &scene.holed})
    for (const SurfaceBatch& b : *batches) {
      pictures.insert(b.picnum);
      // Vertices come in threes, one look per triangle, so the triangle starting at vertex 6 uses
      // looks[2].
      for (std::size_t i = 0; i < b.vertices.size(); i += 3) {
        const SurfaceLook& look = b.looks[i / 3];
        double lo = 1e30, hi = 0;
        for (std::size_t k = i; k < i + 3; ++k) {
          // Depth is measured along the view direction, not as straight distance: for an eye at
          // the origin facing along x, a corner at (3000, 4000) has depth 3000, not 5000. Corners
          // behind the eye count as 0, which also makes 0 a valid start for hi.
          const double depth = std::max(0.0, (b.vertices[k].x - ex) * fx + (b.vertices[k].y - ey) * fy);
          lo = std::min(lo, depth);
          hi = std::max(hi, depth);
          (void)ez;
        }
        // Fog adds rows with depth. With shade 4, fog 1/512 and depths 1024 to 3072, first is 4 +
        // 2 = 6 and last is 4 + 6 = 10, so five rows are added. The clamp keeps both ends in 0 to
        // 31, so a surface past the darkest row still counts once.
        const int first = std::clamp(static_cast<int>(look.shade + std::floor(lo * look.fog)), 0, 31);
        const int last = std::clamp(static_cast<int>(look.shade + std::floor(hi * look.fog)), 0, 31);
        for (int row = first; row <= last; ++row) shaded.insert({b.picnum, look.pal, row});
      }
    }
  // Index textures and the colour table.
  std::vector<unsigned> names;
  // The clock starts after the survey above, so working out which textures are needed is charged
  // to neither way.
  Clock::time_point start = Clock::now();
  std::size_t indexBytes = 0;
  for (int picnum : pictures) {
    const TileInfo& info = tiles.Tile(picnum);
    // Reading the pixels is part of the timed work in both ways: once per picture here, once per
    // picture, swap and row in the RGBA loop.
    const TileImage image = WallFormImage(*tiles.ReadPixels(picnum), info.width, info.height);
    GlTextureOptions options;
    options.repeat = options.indices = true;
    names.push_back(gl.CreateTexture(image.width, image.height, image.texels.data(), options));
    indexBytes += image.texels.size();
  }
  const std::vector<std::uint8_t> table = ColourTableImage(palette);
  // A row is 256 colours of 4 bytes, or 1024 bytes, so the table's size divided by 1024 is its
  // height: 32768 bytes would make 32 rows.
  names.push_back(gl.CreateTexture(256, static_cast<int>(table.size() / 1024), table.data(), GlTextureOptions{}));
  finish();
  const double indexMs = Milliseconds(start);
  // The table is built and uploaded a second time to time it alone, as that is what a palette
  // change costs the index way. This copy is left out of indexBytes, which counts the table once.
  Clock::time_point tableStart = Clock::now();
  const std::vector<std::uint8_t> again = ColourTableImage(palette);
  names.push_back(gl.CreateTexture(256, static_cast<int>(again.size() / 1024), again.data(), GlTextureOptions{}));
  finish();
  const double tableMs = Milliseconds(tableStart);
  indexBytes += table.size();
  // RGBA textures of each tile, swap and row.
  start = Clock::now();
  std::size_t rgbaBytes = 0;
  // Swap and shade are baked into the texels here, so one picture seen at five rows is coloured
  // and uploaded five times.
  for (const auto& [picnum, pal, row] : shaded) {
    const TileInfo& info = tiles.Tile(picnum);
    const std::vector<std::uint8_t> rgba =
        ColourTile(*tiles.ReadPixels(picnum), info.width, info.height, ShadedColours(palette, row, pal));
    GlTextureOptions options;
    options.repeat = true;
    names.push_back(gl.CreateTexture(info.width, info.height, rgba.data(), options));
    rgbaBytes += rgba.size();
  }
  finish();
  const double rgbaMs = Milliseconds(start);
  // Frees everything made by both ways, the second colour table included, while the caller's
  // context is still there.
  for (unsigned n : names) gl.DeleteTexture(n);
  std::printf("  textures for the walls, floors and ceilings (%zu pictures):\n", pictures.size());
  std::printf(
      "    index textures + colour table   %8.1f ms  %8zu bytes  (a palette change remakes the table: %.1f ms)\n",
      indexMs, indexBytes, tableMs);
  std::printf(
      "    RGBA per picture, swap and row  %8.1f ms  %8zu bytes  (%zu textures, all made again on a palette "
      "change; a row per surface, not per texel)\n",
      rgbaMs, rgbaBytes, shaded.size());
  // The floor of 0.001 ms keeps the division finite if the clock saw no time pass. As an example,
  // 300 ms against 20 ms prints 15.0.
  std::printf("    chosen: index textures, %.1f times less to make and %.1f times less to keep\n",
              rgbaMs / std::max(indexMs, 1e-3), static_cast<double>(rgbaBytes) / static_cast<double>(indexBytes));
}

// Times the textured view in three states: with an empty cache, with a filled one, and just after
// a colour changed. Returns false if there is no context or the first frame cannot be drawn; a
// missed goal is printed but still returns true.
bool MeasureTextured(int width, int height) {
  const std::unique_ptr<OsMesaContext> context = Context(width, height);
  if (!context) return false;
  const std::function<void()> finish = [&] { context->Finish(); };
  OpenGl gl(context->entries());
  InitGlState(gl);
  auto map = std::make_unique<MapDocument>();
  tamsorix::MakeFullMap(*map);
  auto palette = std::make_unique<PaletteData>();
  MakeSamplePalette(*palette);
  // Declared before tiles, so the folder object outlives the tile set opened on it.
  test::TempDir dir;
  WriteFullMapTiles(dir);
  const TileSet tiles = TileSet::Open(FolderSource(dir.path()));
  const Eye eye = EyeAtPlayerStart(*map);
  TexturedViewCache cache;

  Clock::time_point start = Clock::now();
  // The cache is empty at this call, so the time covers making what later frames reuse. It is kept
  // apart from the frame rate for that reason.
  if (!DrawTexturedFrame(cache, *map, tiles, *palette, eye, 0, width, height, gl)) {
    std::fprintf(stderr, "The textured view cannot draw: %s\n", cache.problem.c_str());
    return false;
  }
  finish();
  const double firstMs = Milliseconds(start);
  const double wire = FramesPerSecond([&] { DrawWireFrameFromEye(*map, eye, width, height, gl); }, finish);
  std::int64_t clock = 0;
  const double textured = FramesPerSecond(
      [&] { DrawTexturedFrame(cache, *map, tiles, *palette, eye, clock++, width, height, gl); }, finish);
  // A palette edit: the first frame after it.
  palette->BasePalettes[0][17].red ^= 1;
  start = Clock::now();
  DrawTexturedFrame(cache, *map, tiles, *palette, eye, clock, width, height, gl);
  finish();
  const double afterPaletteMs = Milliseconds(start);

  std::printf("Textured 3D view at %d x %d from the player start (%d sectors, %d walls, %d sprites, %d triangles):\n",
              width, height, map->numsectors, map->numwalls, map->numsprites, cache.sceneTriangles);
  std::printf("  wire frame from the same eye  %8.1f fps\n", wire);
  std::printf("  textured                      %8.1f fps  (%.2f of the wire frame; goal >= 0.30: %s)\n", textured,
              textured / wire, textured >= 0.3 * wire ? "met" : "NOT met");
  std::printf("  first frame (textures, colour table, scene lists)  %8.1f ms\n", firstMs);
  std::printf(
      "  first frame after a palette change                 %8.1f ms  (goal <= 200 ms: %s; %d colour "
      "tables made, %d textures)\n",
      afterPaletteMs, afterPaletteMs <= 200 ? "met" : "NOT met", cache.colourTablesMade, cache.texturesMade);
  // Runs last, after the frame figures are taken, so its extra textures cannot disturb them. The
  // scene is a temporary that lives until the call returns.
  CompareTextureWays(BuildStaticScene(*map, tiles), tiles, *palette, eye, gl, finish);
  return true;
}

// tamsorix-cli map render of a full map (its tiles and colours beside it),
// the whole process, beside map info of the same map: medians of paired
// runs, each side first in turn.
void MeasureRender() {
  test::TempDir dir;
  auto map = std::make_unique<MapDocument>();
  tamsorix::MakeFullMap(*map);
  auto palette = std::make_unique<PaletteData>();
  MakeSamplePalette(*palette);
  // The command line runs below read both files, so a failed write ends the measurement here. main
  // is not told, and its exit code stays the same.
  if (!WriteMapFile(*map, dir / "full.map").ok() || !WritePaletteFile(*palette, dir / "palette.dat").ok()) {
    std::fprintf(stderr, "Cannot write the full map.\n");
    return;
  }
  WriteFullMapTiles(dir);
  const std::string cli = TAMSORIX_CLI_PATH;
  const std::vector<std::string> render = {cli,      "map", "render",     dir / "full.map", dir / "out.png",
                                           "--view", "3d",  "--textured", "--size",         "1920x1080"};
  // The same command as render but for --textured and the output name, so the difference between
  // their times is the cost of texturing.
  const std::vector<std::string> wire = {cli,      "map", "render", dir / "full.map", dir / "wire.png",
                                         "--view", "3d",  "--size", "1920x1080"};
  const std::vector<std::string> info = {cli, "map", "info", dir / "full.map"};
  std::vector<double> renders, wires, infos;
  for (int round = 0; round < 7; ++round) {
    // Odd rounds run info first and even rounds run it last, so that a slow drift of the machine
    // does not always fall on the same side. Either way info runs once a round, giving seven times
    // for each command.
    if (round % 2) infos.push_back(bench::Run(info).seconds);
    renders.push_back(bench::Run(render).seconds);
    wires.push_back(bench::Run(wire).seconds);
    if (round % 2 == 0) infos.push_back(bench::Run(info).seconds);
  }
  // Takes a copy, so sorting leaves the caller's list in round order. The list must not be empty;
  // with seven values index 3 is the fourth smallest.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double r = median(renders), w = median(wires), i = median(infos);
  std::printf("tamsorix-cli map render of the full map at 1920 x 1080, the whole process (median of 7):\n");
  std::printf("  map info                 %8.1f ms\n", i * 1000);
  std::printf("  map render, wire frame   %8.1f ms  (%.1f times map info)\n", w * 1000, w / i);
  std::printf("  map render, textured     %8.1f ms  (%.1f times map info)\n", r * 1000, r / i);
}

}  // namespace

int main() {
  // Each result is stored before they are combined, so a failure at one size does not stop the
  // later measurements, as chaining the calls with && would.
  const bool window = MeasureAt(448, 448);
  const bool maximised = MeasureAt(1920, 1080);
  const bool textured = MeasureTextured(1920, 1080);
  MeasureRender();
  // The exit code tells whether the views could be measured, not whether they were fast enough:
  // missed goals still give 0.
  return window && maximised && textured ? 0 : 1;
}
