/*
 * Turns a sector's walls into triangles in two steps. SectorLoops splits the wall range into
 * closed loops of points, and TriangulateLoops feeds those to the GLU tessellator, whose callbacks
 * collect the corners in a Tessellation. The points handed over have to stay at fixed addresses
 * until the polygon ends, which is why they are kept in deques. The finished triangles are then
 * turned to one common direction.
 */
#include "views/SectorPolygon.h"

#include <GL/glu.h>

#include <deque>

#include "map/MapIndex.h"

namespace tamsorix {
namespace {

struct Point3 {
  GLdouble v[3];
};

// What the tessellator's callbacks fill.
struct Tessellation {
  std::deque<Point3> added;  // points made where loops cross (addresses stay put)
  std::vector<PlanePoint2> triangles;
  bool failed = false;
};

// `vertex` is the pointer given to gluTessVertex or returned by OnCombine, so both must point at
// three doubles.
void OnVertex(void* vertex, void* data) {
  const auto* p = static_cast<const GLdouble*>(vertex);
  static_cast<Tessellation*>(data)->triangles.push_back({p[0], p[1]});
}

void OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  // Adding at the end of a deque leaves its earlier elements in place, so pointers already given
  // to GLU stay valid; a vector could move them.
  Point3& p = t->added.emplace_back(Point3{{coords[0], coords[1], coords[2]}});
  *out = p.v;
}

void OnError(GLenum /*error*/, void* data) { static_cast<Tessellation*>(data)->failed = true; }

// Asking for edge flags makes the tessellator give plain triangles only.
void OnEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}

using Callback = void (*)();

// Twice the triangle's area; only its sign is used.
double SignedArea(const PlanePoint2& a, const PlanePoint2& b, const PlanePoint2& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

}  // namespace

std::vector<std::vector<PlanePoint2>> SectorLoops(const MapDocument& map, int sector) {
  std::vector<std::vector<PlanePoint2>> loops;
  if (!IsValidSector(map, sector)) return loops;
  const SectorRecord& s = map.sectors[static_cast<std::size_t>(sector)];
  std::vector<PlanePoint2> loop;
  for (int w = s.wallptr; w < s.wallptr + s.wallnum; ++w) {
    if (!IsValidWall(map, w)) break;
    const WallRecord& wall = map.walls[static_cast<std::size_t>(w)];
    loop.push_back({static_cast<double>(wall.x), static_cast<double>(wall.y)});
    // Walls 4, 5 and 6 with point2 values 5, 6 and 4 close at wall 6, because 4 <= 6; wall 7 then
    // starts the next loop.
    if (wall.point2 <= w) {
      // point2 leads back (to the loop's first wall, in a good map): the loop is closed.
      if (loop.size() >= 3) loops.push_back(std::move(loop));
      loop.clear();
    }
  }
  // A loop still open when the range or the wall table ends is kept if it has three points.
  if (loop.size() >= 3) loops.push_back(std::move(loop));
  return loops;
}

std::vector<PlanePoint2> TriangulateLoops(const std::vector<std::vector<PlanePoint2>>& loops) {
  Tessellation t;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return {};
  // The _DATA forms of the callbacks receive the pointer given to gluTessBeginPolygon, here &t, so
  // no global state is needed.
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // With the normal given, GLU works in the x-y plane and does not have to derive a plane from the
  // points.
  gluTessNormal(tess, 0, 0, 1);
  // The tessellator keeps pointers to the coordinates until it ends.
  std::deque<Point3> points;
  gluTessBeginPolygon(tess, &t);
  for (const std::vector<PlanePoint2>& loop : loops) {
    gluTessBeginContour(tess);
    for (const PlanePoint2& p : loop) {
      Point3& q = points.emplace_back(Point3{{p.x, p.y, 0}});
      gluTessVertex(tess, q.v, q.v);
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  // An error discards the triangles collected before it too, so callers get a whole result or an
  // empty one.
  if (t.failed) return {};
  std::vector<PlanePoint2>& tri = t.triangles;
  tri.resize(tri.size() - tri.size() % 3);
  // (0,0), (1,0), (0,1) gives +1, so its last two corners are swapped and it becomes -1.
  for (std::size_t i = 0; i < tri.size(); i += 3)
    if (SignedArea(tri[i], tri[i + 1], tri[i + 2]) > 0) std::swap(tri[i + 1], tri[i + 2]);
  return std::move(tri);
}

}  // namespace tamsorix
