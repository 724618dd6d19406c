#pragma once
// What the 3D map window keeps for its textured mode: whether it is on,
// the eye, the tiles it draws with and where they came from, and the
// view's GL resources.
#include <chrono>
#include <cstdint>
#include <string>

#include "art/TileSet.h"
#include "palette/PaletteData.h"
#include "views/Eye.h"
#include "views/TexturedView.h"

namespace tamsorix {

struct TexturedMode {
  bool Enabled = false;  // "Textures in 3D"; the setting textured-3d

  Eye eye;
  // The player start the eye was placed at (a changed start, as with
  // another map, places it again).
  bool eyePlaced = false;
  MapHeader placedFrom;
  std::string placedFromFile;

  TileSet tiles;
  // The colours found with the tiles (their PALETTE.DAT and LOOKUP.DAT, or
  // a grey ramp when there are none), drawn with until colour files are
  // loaded in the program.
  PaletteData tileColours;
  bool tilesLooked = false;
  bool tilesReopened = false;  // their textures are still to be dropped
  std::string tilesFolder;     // where they were looked for
  bool noTilesSaid = false;
  bool problemSaid = false;

  TexturedViewCache cache;
  std::chrono::steady_clock::time_point clockStart = std::chrono::steady_clock::now();
};

}  // namespace tamsorix
