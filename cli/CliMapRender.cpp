// tamsorix-cli map render: a picture of a map, drawn off screen.
#include "cli/CliMapRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Program.h"
#include "art/PngFile.h"
#include "art/SourceColours.h"
#include "art/TileSet.h"
#include "cli/CliMapFile.h"
#include "cli/CliOptions.h"
#include "cli/CliTiles.h"
#include "gl/OpenGl.h"
#include "gl/OsMesaGl.h"
#include "platform/Files.h"
#include "views/Eye.h"
#include "views/Map3DView.h"
#include "views/PlanFit.h"
#include "views/PlanView.h"
#include "views/Projection.h"
#include "views/TexturedView.h"

namespace tamsorix::cli {

const char* MapRenderUsage =
    "usage: tamsorix-cli map render MAP OUT.png [--view plan|3d] [--size WxH] [--camera X,Y,Z,ANG[,HORIZ]]\n"
    "                               [--textured] [--art FOLDER|GROUP] [--palette FILE]\n"
    "\n"
    "  draws MAP off screen and writes the picture as an 8-bit RGBA PNG:\n"
    "  --view plan   the plan of every sector, fitted to the map (the default)\n"
    "  --view 3d     the 3D view from the player start, or from --camera: X, Y, Z\n"
    "                in map units, ANG in 2048ths of a turn, HORIZ the game's\n"
    "                pitch (100, the default, is level); a wire frame, or with\n"
    "                --textured the map as the game draws it with its tiles\n"
    "  --size WxH    the picture's size, 1024x768 unless given; each side 16 to 8192\n"
    "  --art         where the tiles are: a folder (its TILESnnn.ART, then its\n"
    "                DUKE3D.GRP) or a group; the map's folder unless given\n"
    "  --palette     the palette file; else PALETTE.DAT beside the tiles or in\n"
    "                their group (LOOKUP.DAT there gives the palette swaps)\n";

namespace {

// Side tests against these limits and the refusal text of ParseSize quotes them, so a change here
// reaches both.
constexpr int SmallestSide = 16, LargestSide = 8192;

std::optional<int> Side(const std::string& text) {
  // Digits only, and at most five of them, keep std::stoi from throwing: the largest text it can
  // meet is 99999. Signs and spaces are refused too.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int v = std::stoi(text);
  if (v < SmallestSide || v > LargestSide) return std::nullopt;
  return v;
}

// "WxH": the refusal, or "" with the sides set.
std::string ParseSize(const std::string& text, int& width, int& height) {
  // The first x or X splits the text: "800x600" gives "800" and "600". In "800x600x2" the second
  // part is "600x2", which Side refuses because of its letter.
  const std::size_t x = text.find_first_of("xX");
  const std::optional<int> w = x == std::string::npos ? std::nullopt : Side(text.substr(0, x));
  const std::optional<int> h = x == std::string::npos ? std::nullopt : Side(text.substr(x + 1));
  if (!w || !h)
    return "--size must be WIDTHxHEIGHT, each side " + std::to_string(SmallestSide) + " to " +
           std::to_string(LargestSide) + ", not \"" + text + "\"";
  // Set only when both sides are right, so a refusal leaves the caller's sizes alone.
  width = *w;
  height = *h;
  return {};
}

// "X,Y,Z,ANG[,HORIZ]": the refusal, or "" with the eye set.
std::string ParseCamera(const std::string& text, Eye& eye) {
  // The fifth value starts at the level pitch, so a text with four numbers needs no further
  // handling.
  double values[5] = {0, 0, 0, 0, 100};
  int count = 0;
  std::size_t at = 0;
  // `at` becomes npos only when a good number was the last part; each other way out leaves it at a
  // position, which marks a refusal. "1,2,3,512" ends with npos and 4 values. "1,2,3,4,5,6" fills
  // all five values with text still to come, and "1,2,3," stops at its empty last part.
  while (count < 5) {
    const std::size_t comma = text.find(',', at);
    const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char* end = nullptr;
    const double v = std::strtod(part.c_str(), &end);
    // The end pointer refuses trailing text such as "5a". strtod also reads "nan" and "inf": a NaN
    // is not equal to itself, and an infinity falls outside the limits.
    if (part.empty() || end != part.c_str() + part.size() || !(v == v) || v > 1e9 || v < -1e9) break;
    values[count++] = v;
    if (comma == std::string::npos) {
      at = std::string::npos;
      break;
    }
    at = comma + 1;
  }
  if (at != std::string::npos || count < 4)
    return "--camera must be X,Y,Z,ANG or X,Y,Z,ANG,HORIZ (numbers), not \"" + text + "\"";
  eye.x = values[0];
  eye.y = values[1];
  eye.z = values[2];
  // Wraps the angle into one turn, from 0 up to but not including 2048: 2560 becomes 512, and -512
  // becomes -512 + 2048 = 1536. Rounding with floor is what brings negative angles up into the
  // range.
  eye.ang = values[3] - 2048.0 * std::floor(values[3] / 2048.0);
  // A pitch beyond the limits is brought to the nearest one instead of being refused.
  eye.horiz = std::clamp(values[4], LowestHoriz, HighestHoriz);
  return {};
}

// The colours for the textured view: the palette (required) and the lookup
// tables when there are some (else palette swaps draw unswapped).
bool LoadColours(const TileSource& source, const std::optional<std::string>& paletteFile, PaletteData& palette) {
  if (!LoadPalette(source, paletteFile, palette)) return false;
  // Each table first maps every colour to itself, entry 37 holding 37. This has to come before the
  // lookup file is read, so that swaps draw unswapped where no table is loaded.
  for (std::size_t t = 0; t < LookupTableCount; ++t)
    for (int i = 0; i < 256; ++i) palette.LookupTables[t][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  Result<SourceColourFile<LookupFileInfo>> lookup = ReadSourceLookup(source, palette);
  // A lookup file that cannot be opened is passed over in silence, since it is optional. Any other
  // failure is reported, but the picture is still drawn.
  if (!lookup && lookup.error().code != Error::Code::CannotOpen)
    std::fprintf(stderr, "tamsorix-cli: %s; palette swaps draw unswapped\n", lookup.error().message.c_str());
  return true;
}

}  // namespace

int MapRender(const Args& args) {
  std::optional<std::string> view, size, camera, art, paletteFile;
  bool textured = false;
  Args positional;
  const OptionRules rules{{Value("--view", view), Value("--size", size), Value("--camera", camera),
                           Flag("--textured", textured), Value("--art", art), Value("--palette", paletteFile)},
                          UnknownOptions::DoubleDashed,
                          " for map render"};
  if (!ParseOptions(args, MapRenderUsage, rules, positional)) return ExitUsage;
  if (positional.size() != 2) return UsageError(MapRenderUsage, "map render takes MAP and OUT.png");
  // Worked out before the name is checked: an unknown view counts as the plan here, and the next
  // test refuses it before this is used.
  const bool threeD = view.value_or("plan") == "3d";
  if (view && *view != "plan" && *view != "3d")
    return UsageError(MapRenderUsage, "--view must be plan or 3d, not \"" + *view + "\"");
  if (textured && !threeD) return UsageError(MapRenderUsage, "--textured draws the 3D view: give --view 3d");
  if (camera && !threeD) return UsageError(MapRenderUsage, "--camera places the 3D view's eye: give --view 3d");
  int width = 1024, height = 768;
  if (size)
    if (std::string refused = ParseSize(*size, width, height); !refused.empty())
      return UsageError(MapRenderUsage, refused);

  int code = ExitOk;
  const std::unique_ptr<MapDocument> map = LoadMap(positional[0], code);
  if (!map) return code;
  // The player start is the eye unless --camera replaces its values, so the camera text is read
  // only after the map has been loaded.
  Eye eye = EyeAtPlayerStart(*map);
  if (camera)
    if (std::string refused = ParseCamera(*camera, eye); !refused.empty()) return UsageError(MapRenderUsage, refused);

  TileSet tiles;
  auto palette = std::make_unique<PaletteData>();
  if (textured) {
    const std::string signature = SignatureSetting();
    // When no existing path is found, the folder or group is used as it was typed. Without --art
    // the tiles are looked for beside the map.
    const TileSource source = art ? SourceAt(FindExistingPath(*art).value_or(*art), signature)
                                  : FolderSource(FolderOf(positional[0]), signature);
    tiles = TileSet::Open(source);
    SayProblems(tiles);
    // Tiles without a single picture end the command before the palette is read or a context is
    // made.
    if (tiles.CountWithPixels() == 0) return Fail("--textured: " + NoTilesText(source));
    if (!LoadColours(source, paletteFile, *palette)) return ExitFailed;
  }

  // The context must come first and outlive `gl`, whose entry points are taken from it; the state
  // is set up before anything is drawn.
  OsMesaContext context(width, height);
  if (!context.ok()) return Fail("no off-screen OpenGL context of " + *size + " could be made: " + context.problem());
  OpenGl gl(context.entries());
  InitGlState(gl);
  if (textured) {
    // Local to this branch, so the cache is gone before the context is.
    TexturedViewCache cache;
    if (!DrawTexturedFrame(cache, *map, tiles, *palette, eye, 0, width, height, gl)) return Fail(cache.problem);
  } else if (threeD) {
    DrawWireFrameFromEye(*map, eye, width, height, gl);
  } else {
    // The plan is drawn by the editor's own view code, which works on a Program, so the map is
    // copied into one. The views get their size before FitPlanToMap, which is given no size of its
    // own to fit the map to.
    auto program = MakeProgram();
    program->map.document = *map;
    program->map.CurrentSector = -1;  // every sector in the same colour
    ResizeView(program->views, gl, width, height);
    FitPlanToMap(program->views, program->map.document);
    DrawMapFrame(program->views, program->map, gl);
  }
  // Finishes the drawing before the pixels are fetched below.
  context.Finish();

  RgbaImage image{width, height, context.Rgba()};
  // Alpha is every fourth byte, at 3, 7, 11 and so on. Setting it to 255 makes the PNG opaque
  // whatever alpha the drawing left behind.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return Saved(positional[1], WritePngFile(positional[1], image));
}

}  // namespace tamsorix::cli
