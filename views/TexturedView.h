#pragma once
// The textured 3D view: the map as the game shows it, from an eye, drawn
// through the Gl interface with shaders of the compatibility profile.
//
// Tiles go to the GL as their palette indices (one byte a texel) and the
// colour data as one colour table (256 indices x 32 shade rows x 26 palette
// swaps); a small shader looks every texel up through the shade row its
// distance gives, so the shade is the game's per texel and a palette edit
// only remakes the colour table. What a frame needs is made once and kept:
// a tile's textures until the tiles are reopened, the colour table until
// the colour data changes, and display lists of the walls, floors,
// ceilings and skies until the map or the tiles change. Sprites and
// translucent walls are drawn every frame, back to front.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "art/TileSet.h"
#include "gl/Gl.h"
#include "map/MapDocument.h"
#include "palette/PaletteData.h"
#include "views/Eye.h"
#include "views/TexturedScene.h"

namespace tamsorix {

struct TexturedViewCache {
  struct Texture {
    unsigned name = 0;
    int width = 0, height = 0;
  };
  struct ListedBatch {
    unsigned list = 0;
    int picnum = 0;
    TileForm form = TileForm::Wall;
    float centre[3] = {0, 0, 0};
    float radius = 0;
  };
  struct ListedSky {
    unsigned list = 0;
    SkyBatch sky;  // without its vertices
  };

  bool programsTried = false;
  unsigned solidProgram = 0, holedProgram = 0, skyProgram = 0;
  std::string problem;  // why nothing can be drawn, when nothing can

  std::map<std::pair<int, TileForm>, Texture> tiles;
  std::map<std::tuple<int, int, std::array<int, 8>>, Texture> skyStrips;  // picnum, xpanning, panels
  Texture colours;
  std::size_t coloursKey = 0;

  std::size_t sceneKey = 0;
  bool sceneMade = false;
  unsigned firstList = 0;
  int listCount = 0;
  std::vector<ListedBatch> solid, holed;
  std::vector<ListedSky> skies;
  std::vector<SceneItem> translucent;
  int sceneTriangles = 0;
  bool sceneAnimates = false;  // a wall, floor, ceiling or sky picture animates
  bool animates = false;       // the last frame showed a picture that animates

  // Counts for tests and figures: textures and scenes made so far.
  int texturesMade = 0;
  int scenesMade = 0;
  int colourTablesMade = 0;
};

// Draws one frame of the textured view (clearing first, presenting after)
// in a viewport of width x height; `clock` is the game's clock (120 ticks
// a second) that animated tiles follow. False, drawing nothing, when the GL
// gives no shaders (the reason in cache.problem).
bool DrawTexturedFrame(TexturedViewCache& cache, const MapDocument& map, const TileSet& tiles,
                       const PaletteData& palette, const Eye& eye, std::int64_t clock, int width, int height, Gl& gl);

// Frees the textures and lists; the next frame makes them again.
void ForgetTexturedView(TexturedViewCache& cache, Gl& gl);
// Frees the tile textures only (after the tiles were opened again).
void ForgetTileTextures(TexturedViewCache& cache, Gl& gl);

}  // namespace tamsorix
