#pragma once
// A sector's floor or ceiling as triangles: its wall loops (the outer one
// and the holes inside it) cut into triangles by GLU's tessellator, with
// the odd-winding rule, so a hole is left open whichever way it turns.
#include <vector>

#include "map/MapDocument.h"

namespace tamsorix {

struct PlanePoint2 {
  double x = 0, y = 0;
};

// The sector's loops of points, in wall order: walls wallptr ..
// wallptr + wallnum - 1, a loop closing where a wall's point2 leads back to
// the loop's first wall. Walls outside the table end the walk.
std::vector<std::vector<PlanePoint2>> SectorLoops(const MapDocument& map, int sector);

// Triangles (three points each) covering the inside of the loops; where
// loops cross, the crossing points are added. Every triangle has a negative
// signed area (the sum of x * y' - x' * y): with y growing southwards and z
// downwards, an eye above sees it turn counter-clockwise, so it is the
// front of a floor and the back of a ceiling.
std::vector<PlanePoint2> TriangulateLoops(const std::vector<std::vector<PlanePoint2>>& loops);

}  // namespace tamsorix
