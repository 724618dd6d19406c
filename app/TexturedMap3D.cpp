/*
 * Keeps the textured 3D map in step with the map's folder, the player start and the GL texture
 * cache. LookForTiles opens tiles and colours once per folder and sets tilesReopened; the next
 * DrawTexturedMap3D, which has the GL at hand, then drops the old textures. Drawing and dragging
 * both go through PlaceEye first, so the eye always belongs to the current map. All of this state
 * lives in program.textured.
 */
#include "app/TexturedMap3D.h"

#include "app/NavigationTable.h"
#include "art/SourceColours.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "views/TexturedView.h"
#include "views/TileMapping.h"

namespace tamsorix {
namespace {

// Compares only the start position and angle, so other header changes leave the eye where the user
// moved it.
bool SameStart(const MapHeader& a, const MapHeader& b) {
  return a.posx == b.posx && a.posy == b.posy && a.posz == b.posz && a.ang == b.ang;
}

// Places the eye at the player start the first time, and again whenever
// the start (or the map's file) is not the one it was placed from.
void PlaceEye(Program& program) {
  TexturedMode& t = program.textured;
  const MapDocument& map = program.map.document;
  // A new file name alone also counts as another map and sends the eye back to the start.
  if (t.eyePlaced && SameStart(t.placedFrom, map.header) && t.placedFromFile == map.MapFileName.str()) return;
  PutEyeAtPlayerStart(program);
}

// The colours beside the tiles: their palette and lookup files, a lookup
// table left as it was where there is no lookup file, and a grey ramp
// without shading where there is no palette.
void LoadTileColours(const TileSource& source, PaletteData& colours) {
  // Clears what an earlier folder supplied, so none of its colours remain when the new folder
  // lacks a file.
  colours = PaletteData{};
  for (std::size_t t = 0; t < LookupTableCount; ++t)
    for (std::size_t i = 0; i < 256; ++i) colours.LookupTables[t][i] = static_cast<std::uint8_t>(i);
  if (!ReadSourcePalette(source, colours)) {
    for (std::size_t i = 0; i < 256; ++i) {
      // Scales 0..255 to 0..63, rounding down: 128 gives 31 and 255 gives 63.
      const auto v = static_cast<std::uint8_t>(i * 63 / 255);
      colours.BasePalettes[0][i] = {v, v, v};
    }
    for (std::size_t r = 0; r < GameShadeRows; ++r)
      for (std::size_t i = 0; i < 256; ++i) colours.ShadeTables[r][i] = static_cast<std::uint8_t>(i);
  }
  (void)ReadSourceLookup(source, colours);
}

// Multiplies before dividing to keep parts of a second: 1500 ms give one and a half times
// ClockRate, where dividing first would give just one. The steady clock never runs backwards when
// the system time is changed.
std::int64_t ClockTicks(const TexturedMode& t) {
  const auto elapsed = std::chrono::steady_clock::now() - t.clockStart;
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * ClockRate / 1000;
}

}  // namespace

std::string NoTilesText(const std::string& folder) {
  return "No tiles were found in " + (folder.empty() ? std::string("the current folder") : folder) +
         " (TILESnnn.ART, loose or in its " + DefaultGroupFileName + "). The 3D map window stays a wire frame.";
}

std::string TilesFolderOf(const Program& program) { return FolderOf(program.map.document.MapFileName.str()); }

bool LookForTiles(Program& program) {
  TexturedMode& t = program.textured;
  const std::string folder = TilesFolderOf(program);
  // A folder without tiles is remembered as well, so it is not searched again on each frame.
  // tilesLooked covers the first call, when the stored folder could match by chance.
  if (!t.tilesLooked || folder != t.tilesFolder) {
    const TileSource source = FolderSource(folder);
    t.tiles = TileSet::Open(source);
    LoadTileColours(source, t.tileColours);
    t.tilesFolder = folder;
    t.tilesLooked = true;
    // The message about missing tiles is due once per folder, so a new folder may show it again.
    t.noTilesSaid = false;
    t.tilesReopened = true;
  }
  return t.tiles.CountWithPixels() > 0;
}

void SayWhyNoTextures(Program& program, Host& host) {
  TexturedMode& t = program.textured;
  if (!t.Enabled || program.WindowMode != Map3DWindow) return;
  if (!LookForTiles(program)) {
    if (!t.noTilesSaid) host.MessageBox(MainWindowId, NoTilesText(t.tilesFolder), Textures3DTitle);
    t.noTilesSaid = true;
    return;
  }
  // Reached only when tiles were found, so the two messages never appear in the same call.
  if (!t.cache.problem.empty() && !t.problemSaid) {
    host.MessageBox(MainWindowId, t.cache.problem + " The 3D map window stays a wire frame.", Textures3DTitle);
    t.problemSaid = true;
  }
}

void ToggleTextures3D(Program& program, Host& host) {
  TexturedMode& t = program.textured;
  t.Enabled = !t.Enabled;
  const Result<void> written = WriteSettingLine(SettingsFilePath(), Textured3DSetting, t.Enabled ? "yes" : "no");
  if (!written) host.MessageBox(MainWindowId, written.error().message, Textures3DTitle);
  // Checks Enabled itself, so turning the mode off brings up no message about tiles.
  SayWhyNoTextures(program, host);
  host.RequestRedraw();
}

bool ShowsTextures(Program& program) {
  TexturedMode& t = program.textured;
  // LookForTiles comes last because it may open files; with the mode off or a problem recorded, no
  // folder is searched.
  return t.Enabled && t.cache.problem.empty() && LookForTiles(program);
}

bool DrawTexturedMap3D(Program& program, Gl& gl) {
  if (!ShowsTextures(program)) return false;
  TexturedMode& t = program.textured;
  // Must follow ShowsTextures, which may have just reopened the tiles, and precede the drawing,
  // which would otherwise find textures of the earlier set in the cache.
  if (t.tilesReopened) {
    ForgetTileTextures(t.cache, gl);
    t.tilesReopened = false;
  }
  PlaceEye(program);
  KeepEyeNearMap(t.eye, program.map.document);
  // The colour files loaded in the program (and edited in the palette
  // window) win over those beside the tiles.
  const PaletteData& colours = program.loaded.Has(PaletteLoaded) ? program.palette : t.tileColours;
  return DrawTexturedFrame(t.cache, program.map.document, t.tiles, colours, t.eye, ClockTicks(t),
                           program.views.ViewWidth, program.views.ViewHeight, gl);
}

void PutEyeAtPlayerStart(Program& program) {
  TexturedMode& t = program.textured;
  const MapDocument& map = program.map.document;
  t.eye = EyeAtPlayerStart(map);
  t.eyePlaced = true;
  // PlaceEye compares against this start and file name. Without them it would see a difference
  // each time and put the eye back after every drag.
  t.placedFrom = map.header;
  t.placedFromFile = map.MapFileName.str();
}

void DragEye(Program& program, std::int32_t buttons, std::int32_t dx, std::int32_t dy) {
  TexturedMode& t = program.textured;
  const DragBinding* binding = FindDragBinding(TexturedMap3DDrags, buttons);
  if (!binding) return;
  // A drag can come before the first textured frame. Placing the eye only afterwards would throw
  // that drag away.
  PlaceEye(program);
  switch (binding->effect) {
    case DragEffect::EyeTurn: TurnEye(t.eye, dx, dy); break;
    case DragEffect::EyeAlong: MoveEye(t.eye, dy); break;
    case DragEffect::EyeHeight: RaiseEye(t.eye, dy); break;
    default: break;
  }
  KeepEyeNearMap(t.eye, program.map.document);
}

}  // namespace tamsorix
