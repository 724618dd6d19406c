/*
 * Turns the map's sectors, walls and sprites into textured polygons, calling no GL. The static
 * scene comes from one pass over the sectors: each wall is cut to the part that shows and each
 * floor and ceiling is triangulated. The pieces then go to opaque batches shared by picture, to
 * skies, or to a list of single translucent polygons. Sprites are worked out apart from this, for
 * one eye and clock time, and end up as four-cornered polygons. Translucent walls and sprites have
 * the same item type, so one sort by distance can put both in drawing order.
 */
#include "views/TexturedScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "map/MapIndex.h"
#include "views/GameLooks.h"
#include "views/SectorPolygon.h"
#include "views/TileMapping.h"

namespace tamsorix {
namespace {

// Numbers outside 0 to TileCount - 1 become picture 0, so a bad number in a map record cannot
// index past the tiles.
int ValidPicture(int picnum) { return picnum >= 0 && picnum < TileCount ? picnum : 0; }

// The visibility field is reread as an unsigned byte, so a stored -1 counts as 255. The fragment
// shader multiplies the result by depth and adds the whole rows to the shade.
float Fog(const SectorRecord& sector) {
  return static_cast<float>(DefaultVisibility * VisibilityFactor(static_cast<std::uint8_t>(sector.visibility)) /
                            524288.0);
}

// A point of a wall's face: t along the wall, z in z units.
struct FacePoint {
  // t is 0 at the wall's own point and 1 at the point where it ends.
  double t, z;
};

// One bound of the wall's face: z >= (or <=) the line from z0 at t = 0 to
// z1 at t = 1.
struct Bound {
  // z grows downwards, so a ceiling is a bound with below set and a floor is one without it.
  bool below;  // the face lies at or below the line (z >= line)
  double z0, z1;
  // Positive inside the bound, zero on it, negative outside. With below set, z0 = -100 and z1 =
  // -300, the line at t = 0.5 is at -200, so a point at z = -150 has a gap of 50 and is kept.
  double Gap(const FacePoint& p) const {
    const double line = z0 + (z1 - z0) * p.t;
    return below ? p.z - line : line - p.z;
  }
};

// t gets the tighter tolerance because it spans just 0 to 1, while z is measured in map z units.
bool Same(const FacePoint& a, const FacePoint& b) { return std::abs(a.t - b.t) < 1e-9 && std::abs(a.z - b.z) < 1e-6; }

// The face cut by one bound (a point on the bound stays, once).
std::vector<FacePoint> ClipFace(const std::vector<FacePoint>& face, const Bound& bound) {
  std::vector<FacePoint> out;
  // Neighbouring corners that coincide are dropped here, and the loop after the clipping does the
  // same for the last corner against the first.
  auto add = [&](const FacePoint& p) {
    if (out.empty() || !Same(out.back(), p)) out.push_back(p);
  };
  // Walks the edges from a to b, the last one leading back to the first corner. Each turn adds a
  // if it is inside and then the crossing, if there is one, which keeps the corners in their
  // order.
  for (std::size_t i = 0; i < face.size(); ++i) {
    const FacePoint& a = face[i];
    const FacePoint& b = face[(i + 1) % face.size()];
    const double ga = bound.Gap(a), gb = bound.Gap(b);
    if (ga >= 0) add(a);
    // Both signs are strict: a corner lying on the bound has a gap of 0 and is added as a corner,
    // so it must not count as a crossing too.
    if ((ga > 0 && gb < 0) || (ga < 0 && gb > 0)) {
      // The crossing divides the edge in the ratio of the gaps: 30 at a and -10 at b give k = 30 /
      // 40 = 0.75, three quarters of the way to b.
      const double k = ga / (ga - gb);
      add({a.t + (b.t - a.t) * k, a.z + (b.z - a.z) * k});
    }
  }
  while (out.size() > 1 && Same(out.front(), out.back())) out.pop_back();
  // One or two points may be left when the face merely touches the bound; FacePolygon drops such
  // results.
  return out;
}

// The part of the wall's face within all the bounds, as a convex polygon
// turning counter-clockwise as seen from the wall's front (t to the right,
// z downwards).
std::vector<FacePoint> FacePolygon(const std::vector<Bound>& bounds) {
  // Finds the range of z over both ends of all the bounds, to size the rectangle that is then cut
  // down.
  double low = 0, high = 0;
  bool first = true;
  for (const Bound& b : bounds)
    for (double z : {b.z0, b.z1}) {
      low = first ? z : std::min(low, z);
      high = first ? z : std::max(high, z);
      first = false;
    }
  // The rectangle reaches one unit past the range at top and bottom, so its own edges lie outside
  // the bounds' lines and the bounds do the cutting. Where a ceiling line and a floor line cross
  // along the wall, a triangle remains.
  std::vector<FacePoint> face = {{0, low - 1}, {0, high + 1}, {1, high + 1}, {1, low - 1}};
  for (const Bound& b : bounds) {
    face = ClipFace(face, b);
    if (face.size() < 3) return {};
  }
  // Twice the signed area by the shoelace formula, with z negated so that up is positive. A
  // positive sum means counter-clockwise.
  double area = 0;
  for (std::size_t i = 0; i < face.size(); ++i) {
    const FacePoint& a = face[i];
    const FacePoint& b = face[(i + 1) % face.size()];
    area += a.t * -b.z - b.t * -a.z;
  }
  // Catches faces with no height, such as a wall whose ceiling and floor lines coincide.
  if (std::abs(area) < 1e-6) return {};
  if (area < 0) std::reverse(face.begin(), face.end());
  return face;
}

// Good for one Build, which moves the finished scene out. The map and tiles are held by reference
// and must outlive the builder.
class SceneBuilder {
 public:
  SceneBuilder(const MapDocument& map, const TileSet& tiles) : map_(map), tiles_(tiles) {}

  StaticScene Build() {
    // Must come before the sectors are walked, as Sky copies these offsets into each sky it makes.
    panels_ = SkyPanelOffsetsOfMap(map_);
    const int sectors = SectorCount(map_);
    for (int s = 0; s < sectors; ++s) {
      AddWalls(s);
      AddPlanes(s);
    }
    // The balls wait until all sectors are done, because a batch gathers triangles from the whole
    // map.
    for (auto* batches : {&scene_.solid, &scene_.holed})
      for (SurfaceBatch& b : *batches) SetBall(b);
    return std::move(scene_);
  }

 private:
  // The ball is centred on the bounding box and its radius is half the box's diagonal, so it holds
  // all the vertices. A flat box of 300 by 400 gives a radius of 250. Batches get triangles as
  // soon as they are made, so the starting extremes are replaced.
  static void SetBall(SurfaceBatch& b) {
    double x0 = 1e30, y0 = 1e30, z0 = 1e30, x1 = -1e30, y1 = -1e30, z1 = -1e30;
    for (const SceneVertex& v : b.vertices) {
      x0 = std::min<double>(x0, v.x);
      x1 = std::max<double>(x1, v.x);
      y0 = std::min<double>(y0, v.y);
      y1 = std::max<double>(y1, v.y);
      z0 = std::min<double>(z0, v.z);
      z1 = std::max<double>(z1, v.z);
    }
    b.centre[0] = static_cast<float>((x0 + x1) / 2);
    b.centre[1] = static_cast<float>((y0 + y1) / 2);
    b.centre[2] = static_cast<float>((z0 + z1) / 2);
    b.radius = static_cast<float>(std::hypot(x1 - x0, y1 - y0, z1 - z0) / 2);
  }

  // The batch of a picture: one for the whole map, as each list drawn and
  // each change of texture costs a software GL more than many triangles.
  SurfaceBatch& Batch(std::vector<SurfaceBatch>& list, int picnum, TileForm form, bool transparent255) {
    // The first part of the key tells the two lists apart, since the same picture may be in both.
    // transparent255 is left out because the callers tie it to the list: true for holed, false for
    // solid.
    const auto key = std::make_tuple(&list == &scene_.solid, picnum, form);
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
      // The position is stored instead of a pointer, as the list may move its batches when it
      // grows. For the same reason the returned reference holds only until the next batch is added
      // to that list.
      it = batchIndex_.emplace(key, list.size()).first;
      SurfaceBatch batch;
      batch.picnum = picnum;
      batch.form = form;
      batch.transparent255 = transparent255;
      list.push_back(std::move(batch));
    }
    return list[it->second];
  }

  // Cuts each wall of the sector into the parts that show from inside it. A wall shared by two
  // sectors has a record on each side, and each is handled with its own sector.
  void AddWalls(int s) {
    const SectorRecord& sec = map_.sectors[static_cast<std::size_t>(s)];
    for (int w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
      // Wall numbers rise through the run, so the first one out of range ends the sector.
      if (!IsValidWall(map_, w)) break;
      const WallRecord& wall = map_.walls[static_cast<std::size_t>(w)];
      std::int32_t x2 = 0, y2 = 0;
      // A wall with no valid end or no length has no face to draw.
      if (!WallSegmentEnd(map_, w, x2, y2) || (x2 == wall.x && y2 == wall.y)) continue;
      const double x1 = wall.x, y1 = wall.y;
      // Heights are taken at both ends of the wall, so sloped ceilings and floors give slanting
      // bounds.
      const Bound ceiling{true, CeilingZAt(map_, s, x1, y1), CeilingZAt(map_, s, x2, y2)};
      const Bound floor{false, FloorZAt(map_, s, x1, y1), FloorZAt(map_, s, x2, y2)};
      // With no valid sector behind it, the wall is solid from floor to ceiling.
      if (!IsValidSector(map_, wall.nextsector)) {
        AddWallPart(w, s, WallPart::Whole, {ceiling, floor}, x2, y2);
        continue;
      }
      const int n = wall.nextsector;
      const SectorRecord& next = map_.sectors[static_cast<std::size_t>(n)];
      const double nc1 = CeilingZAt(map_, n, x1, y1), nc2 = CeilingZAt(map_, n, x2, y2);
      const double nf1 = FloorZAt(map_, n, x1, y1), nf2 = FloorZAt(map_, n, x2, y2);
      // The upper part lies between this sector's ceiling and the neighbour's: with ceilings at
      // -8192 here and -4096 there it covers z from -8192 to -4096. The sector's own floor stays a
      // bound, in case the neighbour's ceiling is lower than that. The lower part mirrors this
      // with the neighbour's floor.
      if (UpperPartShows(sec, next)) AddWallPart(w, s, WallPart::Upper, {ceiling, floor, {false, nc1, nc2}}, x2, y2);
      if (LowerPartShows(sec, next)) AddWallPart(w, s, WallPart::Lower, {ceiling, floor, {true, nf1, nf2}}, x2, y2);
      // What both sectors leave open: below both ceilings and above both floors.
      const std::vector<Bound> opening = {ceiling, floor, {true, nc1, nc2}, {false, nf1, nf2}};
      // One-way is tested first, so a wall with both bits set gets the one-way look.
      if (wall.cstat & WallOneWay)
        AddWallPart(w, s, WallPart::OneWay, opening, x2, y2);
      else if (wall.cstat & WallMasked)
        AddWallPart(w, s, WallPart::Masked, opening, x2, y2);
    }
  }

  // Makes one polygon of a wall part and files it by its opacity and transparency. Nothing is
  // added when the tile has no pixels or the bounds leave no face.
  void AddWallPart(int w, int s, WallPart part, const std::vector<Bound>& bounds, double x2, double y2) {
    const WallLook look = LookOfWallPart(map_, w, s, part);
    const int picnum = ValidPicture(look.picnum);
    const TileInfo& tile = tiles_.Tile(picnum);
    if (!tile.HasPixels()) return;
    const std::vector<FacePoint> face = FacePolygon(bounds);
    if (face.empty()) return;
    const WallRecord& wall = map_.walls[static_cast<std::size_t>(w)];
    const SectorRecord& sec = map_.sectors[static_cast<std::size_t>(s)];
    std::vector<SceneVertex> polygon;
    for (const FacePoint& p : face) {
      SceneVertex v;
      v.x = static_cast<float>(wall.x + (x2 - wall.x) * p.t);
      v.y = static_cast<float>(wall.y + (y2 - wall.y) * p.t);
      // Only the vertex is scaled down by 16; the texture row below is worked out from p.z in full
      // z units.
      v.z = static_cast<float>(p.z / 16.0);
      v.u = static_cast<float>(WallU(p.t, look.xrepeat, look.xpanning, look.xflip));
      v.v = static_cast<float>(WallV(p.z, look.zAlign, look.yrepeat, look.ypanning, tile.height, look.yflip));
      polygon.push_back(v);
    }
    const SurfaceLook surface{static_cast<float>(look.shade), Fog(sec), look.pal, look.alpha};
    // Translucent walls must be sorted by distance on each frame, so they stay single polygons.
    // They keep the base picture, and animates tells that its frame is still to be chosen.
    if (look.alpha < 1.0f) {
      SceneItem item;
      item.picnum = picnum;
      item.animates = true;
      item.polygon = std::move(polygon);
      item.look = surface;
      scene_.translucent.push_back(std::move(item));
      return;
    }
    // Holed batches are drawn by a shader that discards index 255; solid ones skip that test.
    SurfaceBatch& batch = look.transparent255 ? Batch(scene_.holed, picnum, TileForm::Wall, true)
                                              : Batch(scene_.solid, picnum, TileForm::Wall, false);
    AddFan(batch, polygon, surface);
  }

  // Splits a convex polygon into triangles that share its first corner, so five corners give three
  // triangles. One look goes in for each three vertices; the view relies on this when it finds a
  // vertex's look at index / 3.
  void AddFan(SurfaceBatch& batch, const std::vector<SceneVertex>& polygon, const SurfaceLook& look) {
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
      batch.vertices.push_back(polygon[0]);
      batch.vertices.push_back(polygon[i]);
      batch.vertices.push_back(polygon[i + 1]);
      batch.looks.push_back(look);
      ++scene_.triangles;
    }
  }

  void AddPlanes(int s) {
    const SectorRecord& sec = map_.sectors[static_cast<std::size_t>(s)];
    // The triangulation uses x and y alone, so the floor and ceiling share it. A sector whose
    // outline gives no triangles gets neither.
    const std::vector<PlanePoint2> triangles = TriangulateLoops(SectorLoops(map_, s));
    if (triangles.empty()) return;
    AddPlane(s, false, triangles, sec.floorstat, sec.floorpicnum, sec.floorshade, sec.floorpal);
    AddPlane(s, true, triangles, sec.ceilingstat, sec.ceilingpicnum, sec.ceilingshade, sec.ceilingpal);
  }

  // Lifts the flat triangles to the plane's height at each corner, which also covers slopes, then
  // adds them to a sky or to the picture's plane batch.
  void AddPlane(int s, bool ceiling, const std::vector<PlanePoint2>& triangles, std::uint16_t stat, int picnum,
                int shade, int pal) {
    const SectorRecord& sec = map_.sectors[static_cast<std::size_t>(s)];
    picnum = ValidPicture(picnum);
    const TileInfo& tile = tiles_.Tile(picnum);
    if (!tile.HasPixels()) return;
    const PlaneMapping mapping = ceiling ? CeilingMappingOf(map_, s) : FloorMappingOf(map_, s);
    std::vector<SceneVertex> vertices;
    vertices.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      // Floors face up as triangulated; ceilings face down.
      const std::size_t order[3] = {i, ceiling ? i + 2 : i + 1, ceiling ? i + 1 : i + 2};
      // Swapping the second and third corners turns a ceiling's triangles over, so that back-face
      // culling keeps the side seen from below.
      for (std::size_t k : order) {
        const PlanePoint2& p = triangles[k];
        const double z = ceiling ? CeilingZAt(map_, s, p.x, p.y) : FloorZAt(map_, s, p.x, p.y);
        const TexelPoint t = PlaneTexel(mapping, tile.width, tile.height, p.x, p.y);
        vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(z / 16.0),
                            static_cast<float>(t.u), static_cast<float>(t.v)});
      }
    }
    const auto visibility = static_cast<std::uint8_t>(sec.visibility);
    // A parallax plane becomes a window onto the sky. Its shade and visibility go into one fixed
    // shade row, and the texel coordinates worked out above are not used.
    if (stat & PlaneParallax) {
      SkyBatch& sky = Sky(picnum, static_cast<std::uint8_t>(ceiling ? sec.ceilingxpanning : sec.floorxpanning),
                          static_cast<std::uint8_t>(ceiling ? sec.ceilingypanning : sec.floorypanning),
                          SkyShadeRow(shade, DefaultVisibility, visibility), static_cast<std::uint8_t>(pal));
      sky.vertices.insert(sky.vertices.end(), vertices.begin(), vertices.end());
      scene_.triangles += static_cast<int>(vertices.size() / 3);
      return;
    }
    SurfaceBatch& batch = Batch(scene_.solid, picnum, TileForm::Plane, false);
    const SurfaceLook look{static_cast<float>(shade), Fog(sec), static_cast<std::uint8_t>(pal), 1.0f};
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    // One look for each triangle, keeping looks in step with vertices as AddFan does.
    batch.looks.insert(batch.looks.end(), vertices.size() / 3, look);
    scene_.triangles += static_cast<int>(vertices.size() / 3);
  }

  // Finds the sky with exactly these settings or adds one. The panels are not compared, as they
  // are the same for the whole map. The reference is good until another sky is added.
  SkyBatch& Sky(int picnum, int xpanning, int ypanning, int shadeRow, int pal) {
    for (SkyBatch& sky : scene_.skies)
      if (sky.picnum == picnum && sky.xpanning == xpanning && sky.ypanning == ypanning && sky.shadeRow == shadeRow &&
          sky.pal == pal)
        return sky;
    SkyBatch sky;
    sky.picnum = picnum;
    sky.panels = panels_;
    sky.xpanning = xpanning;
    sky.ypanning = ypanning;
    sky.shadeRow = shadeRow;
    sky.pal = pal;
    scene_.skies.push_back(std::move(sky));
    return scene_.skies.back();
  }

  const MapDocument& map_;
  const TileSet& tiles_;
  StaticScene scene_;
  std::array<int, 8> panels_{};
  // Where each batch stands in its list, keyed by solid or holed, picture and form.
  std::map<std::tuple<bool, int, TileForm>, std::size_t> batchIndex_;
};

// A full turn is 2048 units, so 512 becomes a quarter turn.
double Radians(double ang) { return ang * std::numbers::pi / 1024.0; }

// A quad from its top-left corner round to the bottom-left one, with its
// texture's corners.
std::vector<SceneVertex> Quad(const double corner[4][3], double u0, double u1, double v0, double v1) {
  // The corners run top-left, top-right, bottom-right, bottom-left. Passing u0 and u1 or v0 and v1
  // swapped mirrors the picture without moving the corners.
  const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  std::vector<SceneVertex> quad;
  for (int i = 0; i < 4; ++i)
    quad.push_back({static_cast<float>(corner[i][0]), static_cast<float>(corner[i][1]),
                    static_cast<float>(corner[i][2] / 16.0), static_cast<float>(us[i]), static_cast<float>(vs[i])});
  return quad;
}

// Cuts an upright sprite's heights to top..bottom, moving its rows along.
bool ClipHeights(double& top, double& bottom, double& vTop, double& vBottom, double lowest, double highest) {
  // The uncut heights are kept because both new rows are measured against them. For heights -1000
  // to 0 with rows 0 to 100, a lowest of -750 moves the top row to 25; with the rows flipped, 100
  // to 0, it becomes 75.
  const double t0 = top, b0 = bottom;
  top = std::max(top, lowest);
  bottom = std::min(bottom, highest);
  // Nothing is left between the limits. The heights have already been changed by now, so the
  // caller must drop the sprite.
  if (top >= bottom) return false;
  const double dv = vBottom - vTop;
  const double vt = vTop + dv * (top - t0) / (b0 - t0), vb = vTop + dv * (bottom - t0) / (b0 - t0);
  vTop = vt;
  vBottom = vb;
  return true;
}

}  // namespace

StaticScene BuildStaticScene(const MapDocument& map, const TileSet& tiles) { return SceneBuilder(map, tiles).Build(); }

// The number is checked twice: before the tile's animation word is read, and again because the
// offset may lead outside the tiles.
int FrameAt(const TileSet& tiles, int picnum, std::int64_t clock) {
  picnum = ValidPicture(picnum);
  return ValidPicture(picnum + AnimationOffset(tiles.Tile(picnum).picanm, clock));
}

// Tests a ball round the average of the corners, reaching to the farthest one. It may accept a
// polygon just outside the cone, which costs a little drawing but hides nothing. An empty polygon
// counts as unseen.
bool ConeSees(const ViewCone& cone, const std::vector<SceneVertex>& polygon) {
  if (polygon.empty()) return false;
  double x = 0, y = 0, z = 0;
  for (const SceneVertex& v : polygon) {
    x += v.x;
    y += v.y;
    z += v.z;
  }
  const double n = static_cast<double>(polygon.size());
  x /= n;
  y /= n;
  z /= n;
  double radius = 0;
  for (const SceneVertex& v : polygon) radius = std::max(radius, std::hypot(v.x - x, v.y - y, v.z - z));
  return cone.Sees(x, y, z, radius);
}

// Passes over sprites that are hidden, lie in no valid sector, have no pixels, face away or are
// clipped to nothing. Inside the switch, continue goes on to the next sprite.
std::vector<SceneItem> BuildSprites(const MapDocument& map, const TileSet& tiles, const Eye& eye, std::int64_t clock,
                                    const ViewCone* cone) {
  std::vector<SceneItem> items;
  const int count = SpriteCount(map);
  // The eye's right-hand direction on the map: at angle 0 it looks along x and its right is along
  // y.
  const double eyeRightX = -std::sin(Radians(eye.ang)), eyeRightY = std::cos(Radians(eye.ang));
  for (int i = 0; i < count; ++i) {
    const SpriteRecord& sprite = map.sprites[static_cast<std::size_t>(i)];
    if (!SpriteShowsInGame(sprite) || !IsValidSector(map, sprite.sectnum)) continue;
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(sprite.sectnum)];
    // The frame is settled here, so the item's animates flag stays false and its size and offsets
    // are those of the frame shown.
    const int frame = FrameAt(tiles, sprite.picnum, clock);
    const TileInfo& tile = tiles.Tile(frame);
    if (!tile.HasPixels()) continue;
    const int w = tile.width, h = tile.height;
    const SpriteOffsets off = SpriteOffsetsOf(tile.picanm, sprite);
    const bool xflip = sprite.cstat & SpriteXFlip, yflip = sprite.cstat & SpriteYFlip;
    const bool centred = sprite.cstat & SpriteRealCentred;
    SceneItem item;
    item.picnum = frame;
    item.look = {static_cast<float>(SpriteDrawShade(sprite, sector)), Fog(sector),
                 static_cast<std::uint8_t>(sprite.pal),
                 TranslucentAlpha(sprite.cstat & SpriteTranslucent, sprite.cstat & SpriteTranslucentReversing)};
    const double u0 = xflip ? w : 0, u1 = xflip ? 0 : w;
    switch (sprite.cstat & SpriteOrientationMask) {
      case SpriteWallAligned: {
        const WallSpriteEnds e = WallSpriteEndsOf(sprite.x, sprite.y, sprite.ang, w, sprite.xrepeat, off.x, xflip);
        const double a = Radians(sprite.ang);
        // The dot product with the sprite's facing direction tells which side the eye is on; an
        // eye exactly in the sprite's plane counts as in front.
        const bool front = (eye.x - sprite.x) * std::cos(a) + (eye.y - sprite.y) * std::sin(a) >= 0;
        if (!front && (sprite.cstat & SpriteOneSided)) continue;
        SpriteHeights z = SpriteZRange(sprite.z, h, sprite.yrepeat, yflip ? -off.y : off.y, centred);
        double v0 = yflip ? h : 0, v1 = yflip ? 0 : h;
        // Under a parallax ceiling or over a parallax floor the sprite's own edge serves as the
        // limit, which cuts nothing.
        const double lowest = (sector.ceilingstat & PlaneParallax) ? z.top : sector.ceilingz;
        const double highest = (sector.floorstat & PlaneParallax) ? z.bottom : sector.floorz;
        if (!ClipHeights(z.top, z.bottom, v0, v1, lowest, highest)) continue;
        const double corner[4][3] = {
            {e.x1, e.y1, z.top}, {e.x2, e.y2, z.top}, {e.x2, e.y2, z.bottom}, {e.x1, e.y1, z.bottom}};
        item.polygon = Quad(corner, u0, u1, v0, v1);
        item.pulledForward = true;
        break;
      }
      case SpriteFloorAligned: {
        // Depends on whether the eye is above or below the sprite, so it is decided anew for each
        // eye.
        if (!FloorSpriteFaces(sprite.cstat, eye.z, sprite.z)) continue;
        const FloorSpriteFrame f = FloorSpriteFrameOf(sprite.x, sprite.y, sprite.ang, w, h, sprite.xrepeat,
                                                      sprite.yrepeat, off.x, off.y, xflip, yflip);
        // The corners start at the frame's origin and step w texels along its u direction and h
        // along its v direction, all at the sprite's z.
        const double corner[4][3] = {
            {f.ox, f.oy, static_cast<double>(sprite.z)},
            {f.ox + w * f.ux, f.oy + w * f.uy, static_cast<double>(sprite.z)},
            {f.ox + w * f.ux + h * f.vx, f.oy + w * f.uy + h * f.vy, static_cast<double>(sprite.z)},
            {f.ox + h * f.vx, f.oy + h * f.vy, static_cast<double>(sprite.z)}};
        item.polygon = Quad(corner, u0, u1, 0, h);
        item.pulledForward = true;
        break;
      }
      default: {  // face sprites (and the voxel kind, which this game has none of)
        const FaceSpan span = FaceSpriteSpan(w, sprite.xrepeat, off.x, xflip);
        SpriteHeights z = SpriteZRange(sprite.z, h, sprite.yrepeat, off.y, centred);
        double v0 = yflip ? h : 0, v1 = yflip ? 0 : h;
        // Face sprites are cut by flat planes that are not sky; a sloped plane has no single
        // height to cut at.
        const bool clipsUp = (sector.ceilingstat & (PlaneParallax | PlaneSloped)) == 0;
        const bool clipsDown = (sector.floorstat & (PlaneParallax | PlaneSloped)) == 0;
        if (!ClipHeights(z.top, z.bottom, v0, v1, clipsUp ? sector.ceilingz : z.top,
                         clipsDown ? sector.floorz : z.bottom))
          continue;
        // The span is laid along the eye's right-hand direction, which turns the sprite to the
        // view. It stays upright whatever the eye's pitch.
        const double lx = sprite.x + span.left * eyeRightX, ly = sprite.y + span.left * eyeRightY;
        const double rx = sprite.x + span.right * eyeRightX, ry = sprite.y + span.right * eyeRightY;
        const double corner[4][3] = {{lx, ly, z.top}, {rx, ry, z.top}, {rx, ry, z.bottom}, {lx, ly, z.bottom}};
        item.polygon = Quad(corner, u0, u1, v0, v1);
        break;
      }
    }
    // The cone test comes last because it needs the finished polygon.
    if (cone && !ConeSees(*cone, item.polygon)) continue;
    items.push_back(std::move(item));
  }
  return items;
}

void SortBackToFront(std::vector<SceneItem>& items, const Eye& eye) {
  // The eye's z is divided by 16 to match the vertices; otherwise height would outweigh the other
  // two axes.
  const double ex = eye.x, ey = eye.y, ez = eye.z / 16.0;
  auto distance = [&](const SceneItem& item) {
    double x = 0, y = 0, z = 0;
    for (const SceneVertex& v : item.polygon) {
      x += v.x;
      y += v.y;
      z += v.z;
    }
    // An empty polygon is divided by 1, which avoids dividing zero by zero.
    const double n = item.polygon.empty() ? 1.0 : static_cast<double>(item.polygon.size());
    return std::hypot(x / n - ex, y / n - ey, z / n - ez);
  };
  // Distances are worked out once for each item, and small pairs are sorted in place of whole
  // items. The stable sort leaves items at equal distances in their given order, so they do not
  // swap from frame to frame.
  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order.push_back({distance(items[i]), i});
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SceneItem> sorted;
  sorted.reserve(items.size());
  for (const auto& [d, i] : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace tamsorix
