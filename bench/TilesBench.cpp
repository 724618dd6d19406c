// The game's tiles on a full set (6,144 tiles in 24 files, about 40 MB) made
// by code, side by side in one run:
// - opening the set (headers and tables only) beside reading those files
//   whole into memory (goal: at most 0.1 of it), and beside reading every
//   byte through one buffer, the least such a read can take;
// - the tile window at 1920 x 1080 on Mesa's software renderer (OSMesa):
//   the first frame after switching to it (goal: at most 100 ms), and
//   scrolling a row a frame with 64-pixel cells beside the plan view of a
//   full map (goal: at least 0.5 of its frame rate), first while each new
//   row's tiles are made, then again with every tile made; the plan view
//   and the tile window take turns, round by round;
// - tamsorix-cli art sheet of all 6,144 tiles, the whole process, beside
//   libpng alone writing the same pixels: the rest (the work around libpng)
//   at most 0.2 of libpng's time.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowProc.h"
#include "app/Program.h"
#include "app/RenderFrame.h"
#include "art/PngFile.h"
#include "art/SourceColours.h"
#include "art/TileSheet.h"
#include "bench/BenchProcess.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "map/SampleMap.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "resources/MenuIds.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"
#include "views/Projection.h"

using namespace tamsorix;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Files = 24, TilesPerFile = 256;
constexpr int Width = 1920, Height = 1080;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The median of several measurements, and their lowest and highest.
struct Spread {
  double median = 0, low = 0, high = 0;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

template <class F>
Spread Timed(int rounds, F&& f) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    f();
    times.push_back(Since(start));
  }
  return SpreadOf(times);
}

// The full set: tile sizes cycle through a mix of small and large pictures
// (about 6.6 KB a tile), a few empty, each tile's indices varied.
std::int64_t MakeFullSet(const test::TempDir& dir) {
  const std::pair<std::int16_t, std::int16_t> sizes[] = {{64, 64},  {128, 128}, {32, 32}, {64, 128},
                                                         {128, 64}, {80, 80},   {96, 64}, {48, 48}};
  std::int64_t bytes = 0;
  for (int k = 0; k < Files; ++k) {
    test::MadeTileFile f;
    f.first = k * TilesPerFile;
    f.seed = static_cast<std::uint32_t>(k * TilesPerFile + 1);
    for (int i = 0; i < TilesPerFile; ++i) {
      const auto [w, h] = sizes[(k * TilesPerFile + i) % 8];
      const bool empty = i % 64 == 63;
      f.tiles.push_back({empty ? std::int16_t{0} : w, empty ? std::int16_t{0} : h, 0, {}});
    }
    const std::string file = test::MakeTileFileBytes(f);
    dir.Write(TileFileName(k), file);
    bytes += static_cast<std::int64_t>(file.size());
  }
  return bytes;
}

// Reads every tile file whole into memory of its own, kept until all are
// read, as a program that loads the whole set would.
std::int64_t ReadWhole(const test::TempDir& dir) {
  std::vector<std::vector<char>> files;
  std::int64_t total = 0;
  for (int k = 0; k < Files; ++k) {
    const int fd = ::open((dir / TileFileName(k)).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
    std::vector<char>& bytes = files.emplace_back(static_cast<std::size_t>(st.st_size));
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::read(fd, bytes.data() + at, bytes.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    total += static_cast<std::int64_t>(bytes.size());
    ::close(fd);
  }
  return total;
}

// The same through one buffer used again for every file: the least work
// reading every byte can take, for comparison.
std::int64_t ReadThrough(const test::TempDir& dir, std::vector<char>& buffer) {
  std::int64_t total = 0;
  for (int k = 0; k < Files; ++k) {
    const int fd = ::open((dir / TileFileName(k)).c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += n;
    ::close(fd);
  }
  return total;
}

void OpeningTheSet(const test::TempDir& dir, std::int64_t bytes) {
  std::vector<char> buffer(4 << 20);
  ReadThrough(dir, buffer);  // the files in the page cache for every side
  // Turn about, so every side sees the same load on the machine. The sets
  // stay open until the end: closing their files is no part of opening
  // them.
  constexpr int Rounds = 15;
  std::vector<double> opens, wholes, throughs;
  std::vector<TileSet> sets;
  sets.reserve(Rounds);
  for (int round = 0; round < Rounds; ++round) {
    opens.push_back(Timed(1, [&] { sets.push_back(TileSet::Open(FolderSource(dir.path()))); }).median);
    wholes.push_back(Timed(1, [&] { (void)ReadWhole(dir); }).median);
    throughs.push_back(Timed(1, [&] { (void)ReadThrough(dir, buffer); }).median);
  }
  const Spread open = SpreadOf(opens), whole = SpreadOf(wholes), through = SpreadOf(throughs);
  const TileSet& set = sets.back();
  std::printf("Opening a set of %d tiles (%d with pixels) in %d files, %.1f MB (median of %d, lowest..highest):\n",
              TileCount, set.CountWithPixels(), Files, static_cast<double>(bytes) / 1e6, Rounds);
  auto line = [](const char* what, const Spread& t) {
    std::printf("  %-34s %7.3f ms (%.3f..%.3f)\n", what, t.median * 1e3, t.low * 1e3, t.high * 1e3);
  };
  line("open (headers and tables)", open);
  line("read the files whole into memory", whole);
  line("read them through one buffer", through);
  const double ratio = open.median / whole.median;
  std::printf("  ratio %.3f (goal <= 0.1: %s); %.3f of reading through one buffer\n\n", ratio,
              ratio <= 0.1 ? "met" : "NOT met", open.median / through.median);
}

bool TheTileWindow() {
  OsMesaContext context(Width, Height);
  if (!context.ok()) {
    std::fprintf(stderr, "No OSMesa context at %d x %d.\n", Width, Height);
    return false;
  }
  auto finish = [&] { context.Finish(); };
  OpenGl gl(context.entries());
  std::unique_ptr<Program> program = MakeProgram();
  ScriptedHost host;
  InitGlState(gl);
  ResizeView(program->views, gl, Width, Height);
  auto send = [&](WindowMessage m) { MainWindowProc(*program, host, gl, m); };
  WindowMessage switchToTiles;
  switchToTiles.kind = WindowMessageKind::Command;
  switchToTiles.command = CmdSwitchTiles;

  // The plan view of a full map, in the same context.
  MakeFullMap(program->map.document);
  program->loaded.Set(MapLoaded);
  auto fps = [&](auto&& frame) {
    for (int i = 0; i < 3; ++i) frame();
    finish();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    while (Since(start) < 1.0) {
      frame();
      finish();
      ++frames;
    }
    return frames / Since(start);
  };
  const TileGridLayout layout = LayOutTileGrid(Width, Height, DefaultTileCell);
  WindowMessage down, up;
  down.kind = up.kind = WindowMessageKind::KeyDown;
  down.key = WindowKey::Down;
  up.key = WindowKey::Up;
  // A row a frame from the top to the end (each new row's tiles made as it
  // shows), or back up again (every tile made).
  auto scroll = [&](const WindowMessage& key) {
    int frames = 0;
    const Clock::time_point start = Clock::now();
    for (int row = 0; row < layout.LastTopRow(); ++row) {
      send(key);
      RenderFrame(*program, gl);
      finish();
      ++frames;
    }
    return frames / Since(start);
  };

  // Round by round: the plan view, then a switch to the tile window (the
  // set opened again, the colour files loaded, the shown tiles made and
  // drawn: the first frame), then scrolling down and up.
  constexpr int Rounds = 5;
  std::vector<double> plans, firsts, makings, mades, makingRatios, madeRatios;
  int made = 0, held = 0;
  for (int round = 0; round < Rounds; ++round) {
    program->WindowMode = MapWindow;
    program->loaded = LoadedFlags{};
    program->loaded.Set(MapLoaded);
    plans.push_back(fps([&] { RenderFrame(*program, gl); }));
    const Clock::time_point start = Clock::now();
    send(switchToTiles);
    RenderFrame(*program, gl);
    finish();
    firsts.push_back(Since(start));
    if (program->WindowMode != TileWindow) {
      std::fprintf(stderr, "The tile window did not open.\n");
      return false;
    }
    made = program->tileWindow.textures.TexturesHeld();
    makings.push_back(scroll(down));
    mades.push_back(scroll(up));
    held = program->tileWindow.textures.TexturesHeld();
    makingRatios.push_back(makings.back() / plans.back());
    madeRatios.push_back(mades.back() / plans.back());
  }
  const Spread plan = SpreadOf(plans), first = SpreadOf(firsts), making = SpreadOf(makings), madeAll = SpreadOf(mades);
  const Spread makingRatio = SpreadOf(makingRatios), madeRatio = SpreadOf(madeRatios);

  std::printf("The tile window at %d x %d on the software renderer, 64-pixel cells (%d columns, %d rows shown),\n",
              Width, Height, layout.columns, layout.fullRows);
  std::printf("median of %d rounds (lowest..highest):\n", Rounds);
  std::printf("  first frame after switching    %8.1f ms (%.1f..%.1f; %d tiles made; goal <= 100 ms: %s)\n",
              first.median * 1e3, first.low * 1e3, first.high * 1e3, made, first.high <= 0.1 ? "met" : "NOT met");
  std::printf("  plan view of a full map        %8.1f fps (%.1f..%.1f; %d sectors, %d walls, %d sprites)\n",
              plan.median, plan.low, plan.high, program->map.document.numsectors, program->map.document.numwalls,
              program->map.document.numsprites);
  std::printf(
      "  scrolling, new rows' tiles     %8.1f fps (%.1f..%.1f); of the plan view %.2f (%.2f..%.2f; goal >= 0.5: %s)\n",
      making.median, making.low, making.high, makingRatio.median, makingRatio.low, makingRatio.high,
      makingRatio.median >= 0.5 ? "met" : "NOT met");
  std::printf(
      "  scrolling, every tile made     %8.1f fps (%.1f..%.1f); of the plan view %.2f (%.2f..%.2f; goal >= 0.5: %s; %d "
      "tiles)\n\n",
      madeAll.median, madeAll.low, madeAll.high, madeRatio.median, madeRatio.low, madeRatio.high,
      madeRatio.median >= 0.5 ? "met" : "NOT met", held);
  program->tileWindow.textures.Forget(gl);
  return true;
}

// libpng alone writing `image` to a file, as the tool's writer calls it
// (without the rename around it).
bool LibpngWrites(const std::string& path, const RgbaImage& image) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = WritePng(f, image);
  return std::fclose(f) == 0 && ok;
}

bool TheSheet(const test::TempDir& dir) {
  // The pixels the command writes, made here as it makes them.
  const TileSource source = FolderSource(dir.path());
  const TileSet tiles = TileSet::Open(source);
  auto palette = std::make_unique<PaletteData>();
  (void)ReadSourcePalette(source, *palette);
  const SheetOptions options;
  Result<RgbaImage> sheet =
      MakeTileSheet(tiles, SheetTiles(tiles, options.from, options.to), Palette0Colours(*palette), options);
  if (!sheet) {
    std::fprintf(stderr, "The sheet could not be made: %s\n", sheet.error().message.c_str());
    return false;
  }
  const std::string cli = TAMSORIX_CLI_PATH;
  const std::vector<std::string> command = {cli, "art", "sheet", dir.path(), dir / "sheet.png"};
  const std::vector<std::string> start = {cli, "--version"};
  // Turn about, the best of each side. libpng's own time moves by a tenth
  // from one round to the next on a busy machine, more than the work
  // around it takes, so that work is also measured directly: what the
  // command does before libpng (open the set, read the colours, lay the
  // sheet out), here in this process, plus starting the program.
  constexpr int Rounds = 4;
  std::vector<double> wholes, libpngs, works, starts;
  for (int round = 0; round < Rounds; ++round) {
    wholes.push_back(bench::Run(command).seconds);
    libpngs.push_back(Timed(1, [&] {
                        if (!LibpngWrites(dir / "libpng.png", *sheet)) std::fprintf(stderr, "libpng failed\n");
                      }).median);
    works.push_back(Timed(1, [&] {
                      const TileSet opened = TileSet::Open(source);
                      auto colours = std::make_unique<PaletteData>();
                      (void)ReadSourcePalette(source, *colours);
                      (void)MakeTileSheet(opened, SheetTiles(opened, options.from, options.to),
                                          Palette0Colours(*colours), options);
                    }).median);
    starts.push_back(bench::Run(start).seconds);
  }
  // The command wrote the same picture.
  Result<RgbaImage> written = ReadPngFile(dir / "sheet.png", 1 << 16, std::int64_t{1} << 31);
  if (!written || written->pixels != sheet->pixels) {
    std::fprintf(stderr, "art sheet did not write the sheet made here.\n");
    return false;
  }
  const Spread whole = SpreadOf(wholes), libpng = SpreadOf(libpngs), work = SpreadOf(works), began = SpreadOf(starts);
  auto line = [](const char* what, const Spread& t) {
    std::printf("  %-33s %6.0f ms (%.0f; %.0f..%.0f)\n", what, t.low * 1e3, t.median * 1e3, t.low * 1e3, t.high * 1e3);
  };
  std::printf("art sheet of every tile with pixels, %d x %d pixels, best of %d (median; lowest..highest):\n",
              sheet->width, sheet->height, Rounds);
  line("libpng writing the pixels", libpng);
  line("open, colours and lay out", work);
  line("starting tamsorix-cli", began);
  // libpng's time is taken as the lower of its time here and what is left
  // of the whole command's, so the goal is judged on the smaller of the two.
  const double around = work.low + began.low;
  const double libpngTime = std::min(libpng.low, whole.low - around);
  line("tamsorix-cli art sheet, whole", whole);
  std::printf("  %-33s %6.0f ms\n", "whole less those two (its libpng)", (whole.low - around) * 1e3);
  std::printf("  %-33s %6.0f ms, %.3f of libpng's time (%.0f ms; goal <= 0.2: %s)\n", "the work around libpng",
              around * 1e3, around / libpngTime, libpngTime * 1e3, around / libpngTime <= 0.2 ? "met" : "NOT met");
  return true;
}

}  // namespace

int main() {
  const test::TempDir dir(true);  // the current folder, as the window reads it
  const std::int64_t bytes = MakeFullSet(dir);
  auto palette = std::make_unique<PaletteData>();
  MakeSamplePalette(*palette);
  if (!WritePaletteFile(*palette, dir / "palette.dat") || !WriteLookupFile(*palette, dir / "lookup.dat")) {
    std::fprintf(stderr, "The colour files could not be written.\n");
    return 1;
  }
  OpeningTheSet(dir, bytes);
  const bool window = TheTileWindow();
  const bool sheet = TheSheet(dir);
  return window && sheet ? 0 : 1;
}
