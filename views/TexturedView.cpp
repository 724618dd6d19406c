/*
 * Draws the textured 3D view with three shader programs that look up palette indices in a colour
 * table. A frame first makes sure of the programs, the colour table and the display lists,
 * remaking the last two when a hash of their sources has changed. It then draws the solid and
 * holed batches, the skies, the opaque sprites and last the translucent polygons from back to
 * front. Textures are made on first use. All that outlives a frame is kept in the cache, while the
 * drawer itself lasts for one call.
 */
#include "views/TexturedView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <tuple>

#include "map/MapIndex.h"
#include "views/TileMapping.h"
#include "views/TileTextures.h"

namespace tamsorix {
namespace {

// Shared by all three programs. Eye space looks along negative z, so depth is positive in front of
// the eye. ray stays in map directions, which lets the sky shader find its column whichever way
// the view is turned.
constexpr const char* VertexShader = R"(#version 120
uniform vec4 eye;
varying vec2 texel;
varying vec4 look;
varying vec3 ray;
varying float depth;
void main() {
  vec4 seen = gl_ModelViewMatrix * gl_Vertex;
  gl_Position = gl_ProjectionMatrix * seen;
  depth = -seen.z;
  texel = gl_MultiTexCoord0.xy;
  look = gl_MultiTexCoord1;
  ray = gl_Vertex.xyz - eye.xyz;
}
)";

// look: the shade, shade rows per unit of depth, the colour table's first
// row for the palette swap, the opacity. size: the tile texture's width
// and height, the colour table's rows.
constexpr const char* SurfaceShader = R"(
uniform sampler2D tile;
uniform sampler2D colours;
uniform vec4 size;
varying vec2 texel;
varying vec4 look;
varying float depth;
void main() {
  float index = floor(texture2D(tile, texel / size.xy).r * 255.0 + 0.5);
#ifdef HOLED
  if (index > 254.5) discard;
#endif
  float row = clamp(look.x + floor(depth * look.y), 0.0, 31.0);
  vec3 colour = texture2D(colours, vec2((index + 0.5) / 256.0, (look.z + row + 0.5) / size.z)).rgb;
  gl_FragColor = vec4(colour, look.w);
}
)";

// sky: the strip's rows, the row at the horizon, the colour table's row.
// The column follows the direction from the eye round the turn, the row
// the tangent of its elevation (128 rows for 45 degrees).
constexpr const char* SkyShader = R"(#version 120
uniform sampler2D tile;
uniform sampler2D colours;
uniform vec4 size;
uniform vec4 sky;
varying vec3 ray;
void main() {
  float s = atan(ray.y, ray.x) / 6.28318531;
  float v = sky.y + 128.0 * ray.z / max(length(ray.xy), 0.001);
  float index = floor(texture2D(tile, vec2(s, v / sky.x)).r * 255.0 + 0.5);
  vec3 colour = texture2D(colours, vec2((index + 0.5) / 256.0, (sky.z + 0.5) / size.z)).rgb;
  gl_FragColor = vec4(colour, 1.0);
}
)";

// The colour table's height: each palette swap has its own block of GameShadeRows rows.
constexpr float ColourRows = static_cast<float>(GameShadeRows * ColourTableSwaps);

// Mixes the hash of a block of bytes into the seed, so calls can be chained and their order
// counts.
std::size_t HashBytes(const void* data, std::size_t size, std::size_t seed) {
  const std::size_t h = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
  return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// What the static scene is made from: the sectors and walls, the tiles'
// sizes and animation words.
std::size_t SceneKey(const MapDocument& map, const TileSet& tiles) {
  // The records are hashed whole, so a change to any of their fields rebuilds the scene, even one
  // the scene does not use. Records past the map's counts are left out.
  std::size_t key = HashBytes(map.sectors.data(), sizeof(SectorRecord) * static_cast<std::size_t>(SectorCount(map)), 1);
  key = HashBytes(map.walls.data(), sizeof(WallRecord) * static_cast<std::size_t>(WallCount(map)), key);
  std::vector<std::uint64_t> shapes(TileCount);
  for (int i = 0; i < TileCount; ++i) {
    const TileInfo& t = tiles.Tile(i);
    // Packs a tile into 64 bits: width in the lowest 16, height in the next 16, the animation word
    // from bit 32. A 64 by 128 tile with a zero word gives 64 + 128 * 65536 = 8388672. Pixels are
    // not in the key, so new pixels of the same size need ForgetTileTextures.
    shapes[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(static_cast<std::uint16_t>(t.width)) |
                                          static_cast<std::uint64_t>(static_cast<std::uint16_t>(t.height)) << 16 |
                                          static_cast<std::uint64_t>(t.picanm) << 32;
  }
  return HashBytes(shapes.data(), shapes.size() * sizeof(std::uint64_t), key);
}

// Covers the first base palette, the lookup tables and the first GameShadeRows shade tables;
// changes elsewhere in the palette data do not remake the colour table.
std::size_t ColoursKey(const PaletteData& palette) {
  std::size_t key = HashBytes(palette.BasePalettes[0].data(), sizeof(BasePalette), 7);
  key = HashBytes(palette.LookupTables.data(), sizeof(ColourTable) * LookupTableCount, key);
  return HashBytes(palette.ShadeTables.data(), sizeof(ColourTable) * GameShadeRows, key);
}

// The look and texel must be set before the position, since in immediate mode the position call
// emits the vertex with the values current at that moment. The swap is sent as its first row in
// the colour table, so the shader just adds the shade row.
void Vertex(Gl& gl, const SceneVertex& v, const SurfaceLook& look) {
  gl.Attribute(look.shade, look.fog, static_cast<float>(ColourTableSwap(look.pal) * GameShadeRows), look.alpha);
  gl.TexCoord(v.u, v.v);
  gl.Vertex(v.x, v.y, v.z);
}

// The methods must run in the order Programs, Colours, Scene, Draw, as Draw uses what the other
// three leave in the cache.
class FrameDrawer {
 public:
  FrameDrawer(TexturedViewCache& cache, const MapDocument& map, const TileSet& tiles, const PaletteData& palette,
              Gl& gl)
      : cache_(cache), map_(map), tiles_(tiles), palette_(palette), gl_(gl) {}

  // Compiling is tried once for a cache and a failure is remembered, so later frames return at
  // once. Each program is tried only if the one before it succeeded, so a sky program means that
  // all three exist.
  bool Programs() {
    if (!cache_.programsTried) {
      cache_.programsTried = true;
      // The version line must come first in a GLSL source, so it is put in front here, with HOLED
      // defined after it for the second program.
      const std::string solid = std::string("#version 120\n") + SurfaceShader;
      const std::string holed = std::string("#version 120\n#define HOLED 1\n") + SurfaceShader;
      std::string log;
      cache_.solidProgram = gl_.CreateProgram(VertexShader, solid.c_str(), log);
      if (cache_.solidProgram) cache_.holedProgram = gl_.CreateProgram(VertexShader, holed.c_str(), log);
      if (cache_.holedProgram) cache_.skyProgram = gl_.CreateProgram(VertexShader, SkyShader, log);
      if (!cache_.skyProgram) cache_.problem = "The textured 3D view needs OpenGL shaders: " + log;
    }
    return cache_.skyProgram != 0;
  }

  // Keeps the texture while the key matches, and otherwise deletes the old one before making its
  // successor.
  void Colours() {
    const std::size_t key = ColoursKey(palette_);
    if (cache_.colours.name && key == cache_.coloursKey) return;
    if (cache_.colours.name) gl_.DeleteTexture(cache_.colours.name);
    const std::vector<std::uint8_t> table = ColourTableImage(palette_);
    cache_.colours = {gl_.CreateTexture(256, static_cast<int>(ColourRows), table.data(), GlTextureOptions{}), 256,
                      static_cast<int>(ColourRows)};
    cache_.coloursKey = key;
    ++cache_.colourTablesMade;
  }

  void Scene() {
    const std::size_t key = SceneKey(map_, tiles_);
    if (cache_.sceneMade && key == cache_.sceneKey) return;
    // The old lists go while their first number and count are still in the cache; both are
    // overwritten just below.
    gl_.DeleteLists(cache_.firstList, cache_.listCount);
    StaticScene scene = BuildStaticScene(map_, tiles_);
    // One list for each batch and each sky, in one consecutive run: solid first, then holed, then
    // skies.
    cache_.listCount = static_cast<int>(scene.solid.size() + scene.holed.size() + scene.skies.size());
    cache_.firstList = cache_.listCount > 0 ? gl_.CreateLists(cache_.listCount) : 0;
    cache_.solid.clear();
    cache_.holed.clear();
    cache_.skies.clear();
    unsigned list = cache_.firstList;
    for (auto [batches, listed] : {std::pair{&scene.solid, &cache_.solid}, std::pair{&scene.holed, &cache_.holed}})
      for (const SurfaceBatch& batch : *batches) {
        gl_.NewList(list);
        gl_.Begin(GlPrimitive::Triangles);
        // Three vertices share a look: vertices 0 to 2 take looks[0], 3 to 5 take looks[1]. Shade,
        // palette swap and opacity are thus compiled into the list, while the texture is not.
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) Vertex(gl_, batch.vertices[i], batch.looks[i / 3]);
        gl_.End();
        gl_.EndList();
        listed->push_back(
            {list++, batch.picnum, batch.form, {batch.centre[0], batch.centre[1], batch.centre[2]}, batch.radius});
      }
    for (SkyBatch& sky : scene.skies) {
      gl_.NewList(list);
      gl_.Begin(GlPrimitive::Triangles);
      for (const SceneVertex& v : sky.vertices) gl_.Vertex(v.x, v.y, v.z);
      gl_.End();
      gl_.EndList();
      // The triangles now live in the list. The rest of the sky is kept for its strip and
      // uniforms.
      sky.vertices.clear();
      cache_.skies.push_back({list++, std::move(sky)});
    }
    cache_.translucent = std::move(scene.translucent);
    cache_.sceneTriangles = scene.triangles;
    // Gathered once for each scene, so that a frame has just the sprites left to check.
    cache_.sceneAnimates = false;
    for (const auto* listed : {&cache_.solid, &cache_.holed})
      for (const auto& b : *listed) cache_.sceneAnimates |= Animates(b.picnum);
    for (const auto& s : cache_.skies) cache_.sceneAnimates |= Animates(s.sky.picnum);
    for (const SceneItem& item : cache_.translucent) cache_.sceneAnimates |= Animates(item.picnum);
    cache_.sceneKey = key;
    cache_.sceneMade = true;
    ++cache_.scenesMade;
  }

  // The texture of a tile frame in a form; made on first use.
  const TexturedViewCache::Texture& Tile(int picnum, TileForm form) {
    // Returns the cached texture, or reads the pixels and makes it the first time this picture and
    // form are asked for.
    const TileInfo& info = tiles_.Tile(picnum);
    // A tile whose sides are powers of two reads the same either way.
    const bool square = Pow2Below(info.width) == info.width && Pow2Above(info.height) == info.height &&
                        Pow2Below(info.height) == info.height;
    // Both forms then share one texture: a 64 by 128 tile is stored once, while a 64 by 100 tile
    // needs one for each form in use.
    if (square) form = TileForm::Wall;
    auto [it, fresh] = cache_.tiles.try_emplace({picnum, form});
    if (fresh) {
      // A failed read passes on an empty pixel list. The result is cached like any other, so the
      // read is not repeated until the textures are forgotten.
      Result<std::vector<std::uint8_t>> pixels = tiles_.ReadPixels(picnum);
      it->second =
          IndexTexture(FormImage(pixels ? *pixels : std::vector<std::uint8_t>{}, info.width, info.height, form));
    }
    return it->second;
  }

  // The key holds what the strip's texels depend on. Vertical panning, shade row and palette are
  // passed as uniforms, so skies that differ in those alone share a strip.
  const TexturedViewCache::Texture& SkyStrip(const SkyBatch& sky) {
    auto [it, fresh] = cache_.skyStrips.try_emplace({sky.picnum, sky.xpanning, sky.panels});
    if (fresh) it->second = IndexTexture(SkyStripImage(tiles_, sky));
    return it->second;
  }

  // A repeating texture of palette indices (one texel of index 0 for an
  // empty picture).
  TexturedViewCache::Texture IndexTexture(TileImage image) {
    if (image.texels.empty()) image = {1, 1, {0}};
    GlTextureOptions options;
    // Wall and floor coordinates run past the tile's edges, so the texture has to wrap.
    options.repeat = true;
    options.indices = true;
    ++cache_.texturesMade;
    return {gl_.CreateTexture(image.width, image.height, image.texels.data(), options), image.width, image.height};
  }

  // The shader divides texels by this size, so it must be set again with each texture. Unit 0 is
  // the one StartProgram gives to the tile sampler.
  void UseTile(unsigned program, const TexturedViewCache::Texture& t) {
    gl_.BindTextureUnit(0, t.name);
    gl_.Uniform(program, "size", static_cast<float>(t.width), static_cast<float>(t.height), ColourRows, 0.0f);
  }

  // Sets what stays the same for all the draws of a program. The eye's z is divided by 16 to match
  // the vertices, or the sky's rays would be tilted.
  void StartProgram(unsigned program, const Eye& eye) {
    gl_.UseProgram(program);
    gl_.Uniform(program, "tile", 0);
    gl_.Uniform(program, "colours", 1);
    gl_.Uniform(program, "eye", static_cast<float>(eye.x), static_cast<float>(eye.y), static_cast<float>(eye.z / 16.0),
                0.0f);
  }

  void Draw(const Eye& eye, std::int64_t clock, int width, int height) {
    BeginEyeView(gl_, eye, width, height, EyeFarPlane(map_));
    gl_.Clear(GlColorBuffer | GlDepthBuffer);
    gl_.Enable(GlCapability::DepthTest);
    gl_.Enable(GlCapability::CullFace);
    // The colour table stays on unit 1 for the whole frame, while unit 0 changes from tile to
    // tile.
    gl_.BindTextureUnit(1, cache_.colours.name);

    const ViewCone cone = ViewConeOf(eye, width, height);
    for (auto [program, listed] :
         {std::pair{cache_.solidProgram, &cache_.solid}, std::pair{cache_.holedProgram, &cache_.holed}}) {
      StartProgram(program, eye);
      for (const auto& b : *listed) {
        // Skips a whole batch whose ball is outside the view. As a batch holds its picture's
        // surfaces from the entire map, a widely used picture is rarely skipped.
        if (!cone.Sees(b.centre[0], b.centre[1], b.centre[2], b.radius)) continue;
        // The frame is picked at draw time and bound outside the list, which is how a surface
        // animates without its list being compiled again.
        UseTile(program, Tile(FrameAt(tiles_, b.picnum, clock), b.form));
        gl_.CallList(b.list);
      }
    }
    StartProgram(cache_.skyProgram, eye);
    // Skies carry no ball and are drawn without a cone test.
    for (const auto& s : cache_.skies) {
      const TexturedViewCache::Texture& strip = SkyStrip(s.sky);
      UseTile(cache_.skyProgram, strip);
      const int rows = strip.height;
      // The horizon lies at half the tile's height, moved by the panning as a part of 256 of the
      // strip: height 128, panning 64 and 128 rows give 64 + 32 = row 96. The third value is the
      // one colour table row used for the whole sky.
      gl_.Uniform(cache_.skyProgram, "sky", static_cast<float>(rows),
                  static_cast<float>((tiles_.Tile(s.sky.picnum).height >> 1) + s.sky.ypanning * rows / 256.0),
                  static_cast<float>(ColourTableSwap(s.sky.pal) * GameShadeRows + s.sky.shadeRow), 0.0f);
      gl_.CallList(s.list);
    }

    // Tells whether anything in the map moves with the clock. All sprites are considered, in view
    // or not, and the loop stops at the first that animates.
    cache_.animates = cache_.sceneAnimates;
    for (int i = 0; i < SpriteCount(map_) && !cache_.animates; ++i)
      cache_.animates = Animates(map_.sprites[static_cast<std::size_t>(i)].picnum);
    std::vector<SceneItem> items = BuildSprites(map_, tiles_, eye, clock, &cone);
    // Opaque sprites need no order: drawn a picture at a time. The
    // translucent ones and the translucent walls go back to front after.
    std::vector<SceneItem> translucent;
    // Translucent items are moved out as they are found. That is sound because the very items
    // moved from are the ones then erased.
    std::erase_if(items, [&](SceneItem& item) {
      if (item.look.alpha >= 1.0f) return false;
      translucent.push_back(std::move(item));
      return true;
    });
    for (const SceneItem& wall : cache_.translucent)
      if (ConeSees(cone, wall.polygon)) {
        // Copied, not moved, because the cached wall is needed again next frame; the current frame
        // number is written to the copy alone.
        translucent.push_back(wall);
        translucent.back().picnum = FrameAt(tiles_, wall.picnum, clock);
      }
    // Brings equal pictures together, and within a picture those with the same depth offset, so
    // the loop below can draw each run with one texture and one Begin.
    std::stable_sort(items.begin(), items.end(), [](const SceneItem& a, const SceneItem& b) {
      return std::tie(a.picnum, a.pulledForward) < std::tie(b.picnum, b.pulledForward);
    });
    SortBackToFront(translucent, eye);
    // Sprites may be seen from either side, and flips or the eye's position can turn their corners
    // the other way round.
    gl_.Disable(GlCapability::CullFace);
    // Sprites and translucent walls both use the holed program, so index 255 is discarded in each.
    StartProgram(cache_.holedProgram, eye);
    // Negative values pull the surface towards the eye, so a sprite lying on a wall or floor does
    // not flicker against it. It takes effect only while PolygonOffsetFill is enabled.
    gl_.PolygonOffset(-1.0f, -4.0f);
    for (std::size_t i = 0; i < items.size();) {
      // Finds the end of the run that starts at i; i then jumps there, so each run is drawn once.
      std::size_t end = i;
      while (end < items.size() && items[end].picnum == items[i].picnum &&
             items[end].pulledForward == items[i].pulledForward)
        ++end;
      UseTile(cache_.holedProgram, Tile(items[i].picnum, TileForm::Wall));
      if (items[i].pulledForward) gl_.Enable(GlCapability::PolygonOffsetFill);
      gl_.Begin(GlPrimitive::Triangles);
      for (std::size_t k = i; k < end; ++k) {
        const std::vector<SceneVertex>& p = items[k].polygon;
        // Fans each polygon into triangles, two for a quad, because a single Begin has to hold
        // many separate polygons.
        for (std::size_t v = 1; v + 1 < p.size(); ++v) {
          Vertex(gl_, p[0], items[k].look);
          Vertex(gl_, p[v], items[k].look);
          Vertex(gl_, p[v + 1], items[k].look);
        }
      }
      gl_.End();
      if (items[i].pulledForward) gl_.Disable(GlCapability::PolygonOffsetFill);
      i = end;
    }
    gl_.Enable(GlCapability::Blend);
    // Depth is still tested but not written, so opaque surfaces hide translucent ones while
    // translucent ones do not cut each other out.
    gl_.DepthMask(false);
    for (const SceneItem& item : translucent) {
      UseTile(cache_.holedProgram, Tile(item.picnum, TileForm::Wall));
      if (item.pulledForward) gl_.Enable(GlCapability::PolygonOffsetFill);
      // One polygon to a Begin, since the sorted order may change the picture with each item.
      gl_.Begin(GlPrimitive::Polygon);
      for (const SceneVertex& v : item.polygon) Vertex(gl_, v, item.look);
      gl_.End();
      if (item.pulledForward) gl_.Disable(GlCapability::PolygonOffsetFill);
    }
    // Must be on again before the next frame, as clearing the depth buffer does nothing while
    // depth writes are off.
    gl_.DepthMask(true);
    // Program, blending and both texture units are put back before the eye view ends, so later
    // drawing in this context does not inherit them.
    gl_.UseProgram(0);
    gl_.Disable(GlCapability::Blend);
    gl_.BindTextureUnit(1, 0);
    gl_.BindTextureUnit(0, 0);
    EndEyeView(gl_);
    gl_.Flush();
    gl_.SwapBuffers();
  }

 private:
  // A picture whose animation word gives no frames beyond its own stands still.
  bool Animates(int picnum) const { return DecodePicAnm(tiles_.Tile(picnum).picanm).frames > 0; }

  TexturedViewCache& cache_;
  const MapDocument& map_;
  const TileSet& tiles_;
  const PaletteData& palette_;
  Gl& gl_;
};

}  // namespace

// Returns false when the shader programs could not be made; nothing is drawn or swapped then, and
// cache.problem holds the reason.
bool DrawTexturedFrame(TexturedViewCache& cache, const MapDocument& map, const TileSet& tiles,
                       const PaletteData& palette, const Eye& eye, std::int64_t clock, int width, int height, Gl& gl) {
  FrameDrawer drawer(cache, map, tiles, palette, gl);
  if (!drawer.Programs()) return false;
  drawer.Colours();
  drawer.Scene();
  drawer.Draw(eye, clock, width, height);
  return true;
}

// To be called when the tiles' pixels change. The display lists can stay, as they hold texel
// coordinates but no textures; the next frame makes the textures it needs.
void ForgetTileTextures(TexturedViewCache& cache, Gl& gl) {
  for (const auto& [key, t] : cache.tiles) gl.DeleteTexture(t.name);
  for (const auto& [key, t] : cache.skyStrips) gl.DeleteTexture(t.name);
  cache.tiles.clear();
  cache.skyStrips.clear();
}

// Also drops the colour table and the compiled scene. The cleared texture name and sceneMade make
// the next frame build both again, and the zeroed list count keeps it from deleting the same lists
// twice.
void ForgetTexturedView(TexturedViewCache& cache, Gl& gl) {
  ForgetTileTextures(cache, gl);
  if (cache.colours.name) gl.DeleteTexture(cache.colours.name);
  cache.colours = {};
  gl.DeleteLists(cache.firstList, cache.listCount);
  cache.firstList = 0;
  cache.listCount = 0;
  cache.sceneMade = false;
  cache.solid.clear();
  cache.holed.clear();
  cache.skies.clear();
  cache.translucent.clear();
}

}  // namespace tamsorix
