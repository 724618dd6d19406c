#pragma once
// The eye of the textured 3D view: where it stands, where it looks, how a
// drag moves it, and the model-view matrix it gives. It starts at the
// map's player start.
#include <cstdint>

#include "gl/Gl.h"
#include "map/MapDocument.h"

namespace tamsorix {

struct Eye {
  double x = 0, y = 0;  // map units
  double z = 0;         // z units (16 a map unit), growing downwards
  double ang = 0;       // 2048ths of a turn, 0 along +x, 512 along +y
  double horiz = 100;   // the game's pitch: 100 is level, more looks up
};

// The game keeps its pitch within this range.
inline constexpr double LowestHoriz = -99;
inline constexpr double HighestHoriz = 299;

Eye EyeAtPlayerStart(const MapDocument& map);

// The tangent of how far the eye looks down (negative: up): (100 - horiz)
// / 128, 128 being the game's vertical focal length on its 320 x 200 screen.
double LookDownTangent(double horiz);

// A drag of (dx, dy) pixels (dx positive to the right, dy downwards):
// turning keeps the wire frame's 0.36 degrees a pixel, to the right for a
// move to the right and down for a move down.
void TurnEye(Eye& eye, double dx, double dy);
// Moving goes along the eye's heading, 8 map units a pixel, forward for a
// move up; rising goes 8 map units a pixel, up for a move up.
void MoveEye(Eye& eye, double dy);
void RaiseEye(Eye& eye, double dy);

// Keeps the eye within the map's bounds (its walls' points across, its
// ceilings and floors in height) widened on every side by their size.
void KeepEyeNearMap(Eye& eye, const MapDocument& map);

// The model-view matrix (column-major) that takes a map point given as (x,
// y, z / 16) to the eye's space: x to the right, y up, looking along -z, in
// map units.
void EyeViewMatrix(const Eye& eye, float out[16]);

// The eye's view of a width x height viewport: 90 degrees across, square
// pixels, from 4 map units to `far`. Begin sets the viewport and pushes
// the projection and model-view matrices; End pops them again.
inline constexpr double EyeNear = 4.0;
inline constexpr double EyeFieldDegrees = 90.0;
void BeginEyeView(Gl& gl, const Eye& eye, int width, int height, double far);
void EndEyeView(Gl& gl);
// What the eye sees of a width x height view (as BeginEyeView shows it):
// whether a ball of map space (centre x, y, z / 16; radius in map units)
// is at least partly within the view.
struct ViewCone {
  float view[16];
  double tanX = 1, tanY = 1;
  bool Sees(double x, double y, double z16, double radius) const;
};
ViewCone ViewConeOf(const Eye& eye, int width, int height);

// A far plane that takes in the whole map from anywhere the eye can be.
double EyeFarPlane(const MapDocument& map);

}  // namespace tamsorix
