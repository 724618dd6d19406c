#pragma once
// What the textured 3D view draws, worked out from the map and the tiles'
// sizes without any GL: the walls (one-sided, upper and lower parts, masked
// and one-way openings), floors and ceilings (the sector's polygon with its
// holes, flat or sloped), skies and sprites, each with texture coordinates
// in texels and the shade, fog, palette and opacity it is drawn with.
//
// The static part depends on the map and the tiles only; the sprites, which
// turn towards the eye and animate, are made for every frame.
#include <array>
#include <cstdint>
#include <vector>

#include "art/TileSet.h"
#include "map/MapDocument.h"
#include "views/Eye.h"

namespace tamsorix {

// The texture a surface samples: a wall's (the tile's width, its height
// rounded up to a power of two, the rows past the tile repeating its top)
// or a floor's (both sides rounded down to powers of two, the pixels read
// as the game addresses them).
enum class TileForm : std::uint8_t { Wall, Plane };

struct SceneVertex {
  float x = 0, y = 0, z = 0;  // map units; z is the z field / 16, still growing downwards
  float u = 0, v = 0;         // texels of the form
};

struct SurfaceLook {
  float shade = 0;  // the shade before distance
  float fog = 0;    // shade rows added per map unit of depth
  int pal = 0;      // palette swap (lookup table number, 0 none)
  float alpha = 1;  // below 1: translucent
};

// Triangles of one picture in one form: one texture draws them all.
struct SurfaceBatch {
  int picnum = 0;  // before animation
  TileForm form = TileForm::Wall;
  bool transparent255 = false;
  std::vector<SceneVertex> vertices;  // three a triangle
  std::vector<SurfaceLook> looks;     // one a triangle
  float centre[3] = {0, 0, 0};        // a ball round the triangles (z / 16, as the vertices)
  float radius = 0;
};

// Sky polygons sharing one sky: the tiles of its panels, its panning, its
// shade row and palette. Their texels follow the direction from the eye.
struct SkyBatch {
  int picnum = 0;
  std::array<int, 8> panels{};  // tile offsets of the panels
  int xpanning = 0, ypanning = 0;
  int shadeRow = 0;
  int pal = 0;
  std::vector<SceneVertex> vertices;  // three a triangle; u and v unused
};

// A convex polygon drawn on its own, back to front with the others:
// sprites and translucent masked walls.
struct SceneItem {
  int picnum = 0;         // the frame for sprites; the base picture for walls
  bool animates = false;  // whether the clock still picks the frame
  std::vector<SceneVertex> polygon;
  SurfaceLook look;
  bool pulledForward = false;  // lies on a wall or floor: drawn with a depth offset
  bool transparent255 = true;
};

struct StaticScene {
  std::vector<SurfaceBatch> solid;     // walls, floors, ceilings, one-way openings
  std::vector<SurfaceBatch> holed;     // opaque masked walls (index 255 shows through)
  std::vector<SceneItem> translucent;  // translucent masked walls
  std::vector<SkyBatch> skies;
  int triangles = 0;
};

StaticScene BuildStaticScene(const MapDocument& map, const TileSet& tiles);

// The sprites the game shows, for an eye and a clock time (ticks of 120 a
// second), in no order; with a view cone, only those it sees.
std::vector<SceneItem> BuildSprites(const MapDocument& map, const TileSet& tiles, const Eye& eye, std::int64_t clock,
                                    const ViewCone* cone = nullptr);

// Whether a view cone sees any of a polygon.
bool ConeSees(const ViewCone& cone, const std::vector<SceneVertex>& polygon);

// The frame of picture `picnum` at clock time `clock`, within 0..6143.
int FrameAt(const TileSet& tiles, int picnum, std::int64_t clock);

// The items from the farthest to the nearest, by the distance from the eye
// to each polygon's middle.
void SortBackToFront(std::vector<SceneItem>& items, const Eye& eye);

}  // namespace tamsorix
