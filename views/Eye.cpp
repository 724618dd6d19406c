/*
 * Keeps a free-moving eye over a map and turns it into the matrices and the visibility test for a
 * 3D view. Mouse-like steps in pixels turn, move or raise the eye, and KeepEyeNearMap then limits
 * how far it strays. BeginEyeView and ViewConeOf derive their view from the same EyeViewMatrix and
 * field of view, so what is culled matches what is drawn. Heights are stored 16 times finer than x
 * and y and are divided by 16 before they enter a matrix.
 */
#include "views/Eye.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "map/MapIndex.h"

namespace tamsorix {
namespace {

constexpr double UnitsPerPixel = 8.0;
constexpr double DegreesPerPixel = 0.36;

// A full turn is 2048 units, so 512 gives a quarter turn, pi / 2.
double Radians(double ang) { return ang * std::numbers::pi / 1024.0; }

// Allows one whole extent beyond either end: for 0 to 1000 the value may lie from -1000 to 2000.
void Clamp(double& value, double low, double high) {
  const double size = high - low;
  value = std::clamp(value, low - size, high + size);
}

}  // namespace

Eye EyeAtPlayerStart(const MapDocument& map) {
  Eye eye;
  eye.x = map.header.posx;
  eye.y = map.header.posy;
  eye.z = map.header.posz;
  // The mask wraps the angle into 0 to 2047, negative values included: -1 becomes 2047.
  eye.ang = map.header.ang & 2047;
  return eye;
}

// 100 is level; smaller values look down and larger ones up, so 228 gives -1, which is 45 degrees
// up.
double LookDownTangent(double horiz) { return (100.0 - horiz) / 128.0; }

void TurnEye(Eye& eye, double dx, double dy) {
  // 100 pixels turn the eye by 36 degrees, or 204.8 units. fmod keeps the sign of its input, hence
  // the correction below for negative angles.
  eye.ang = std::fmod(eye.ang + dx * DegreesPerPixel * 2048.0 / 360.0, 2048.0);
  if (eye.ang < 0) eye.ang += 2048.0;
  // The wire frame's pitch step, as a change of the look-down angle.
  const double down = std::atan(LookDownTangent(eye.horiz)) + dy * DegreesPerPixel * std::numbers::pi / 180.0;
  // Limiting the angle keeps tan away from its jump at 90 degrees. The limit is symmetric about
  // level, so the second clamp is what enforces HighestHoriz.
  const double limit = std::atan(LookDownTangent(LowestHoriz));
  eye.horiz = 100.0 - 128.0 * std::tan(std::clamp(down, -limit, limit));
  eye.horiz = std::clamp(eye.horiz, LowestHoriz, HighestHoriz);
}

void MoveEye(Eye& eye, double dy) {
  // A negative dy moves forward: -10 gives 80 units along the heading. Pitch is ignored, so the
  // height stays the same.
  const double step = -dy * UnitsPerPixel;
  eye.x += step * std::cos(Radians(eye.ang));
  eye.y += step * std::sin(Radians(eye.ang));
}

// Height grows downwards, so a positive dy lowers the eye: 10 pixels add 1280, the same distance
// as 80 units in x or y.
void RaiseEye(Eye& eye, double dy) { eye.z += dy * UnitsPerPixel * 16.0; }

void KeepEyeNearMap(Eye& eye, const MapDocument& map) {
  WallBox box;
  if (!BoxOfWalls(map, box)) return;
  const double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  Clamp(eye.x, x0, x1);
  Clamp(eye.y, y0, y1);
  const int sectors = SectorCount(map);
  if (sectors == 0) return;
  // The range starts inverted so that the first sector sets both ends.
  double z0 = std::numeric_limits<double>::max(), z1 = -z0;
  for (int s = 0; s < sectors; ++s) {
    const SectorRecord& sector = map.sectors[static_cast<std::size_t>(s)];
    z0 = std::min<double>({z0, static_cast<double>(sector.ceilingz), static_cast<double>(sector.floorz)});
    z1 = std::max<double>({z1, static_cast<double>(sector.ceilingz), static_cast<double>(sector.floorz)});
  }
  Clamp(eye.z, z0, z1);
}

// Fills a column-major matrix that takes a point (x, y, z / 16) to eye space, with x to the right,
// y up and the view along negative z. At angle 0 and level, forward is +x and right is +y.
void EyeViewMatrix(const Eye& eye, float out[16]) {
  const double a = Radians(eye.ang);
  const double down = std::atan(LookDownTangent(eye.horiz));
  const double fx = std::cos(a), fy = std::sin(a);
  // Forward and down after pitching by `down` about the right axis.
  const double c = std::cos(down), s = std::sin(down);
  const double forward[3] = {c * fx, c * fy, s};
  const double below[3] = {-s * fx, -s * fy, c};
  const double right[3] = {-fy, fx, 0};
  const double rows[3][3] = {
      {right[0], right[1], right[2]},
      {-below[0], -below[1], -below[2]},
      {-forward[0], -forward[1], -forward[2]},
  };
  const double at[3] = {eye.x, eye.y, eye.z / 16.0};
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) out[col * 4 + r] = static_cast<float>(rows[r][col]);
    // The translation is the rotated eye position negated, which puts the eye itself at the
    // origin.
    out[12 + r] = static_cast<float>(-(rows[r][0] * at[0] + rows[r][1] * at[1] + rows[r][2] * at[2]));
    out[r * 4 + 3] = 0.0f;
  }
  out[15] = 1.0f;
}

// Pushes both matrix stacks, so each call needs a matching EndEyeView. ModelView is left as the
// current mode.
void BeginEyeView(Gl& gl, const Eye& eye, int width, int height, double far) {
  gl.Viewport(0, 0, width, height);
  const double aspect = height > 0 && width > 0 ? static_cast<double>(width) / height : 1.0;
  const double across = std::tan(EyeFieldDegrees / 2 * std::numbers::pi / 180);
  // The horizontal field is fixed, while Perspective takes the vertical one: with across 1 and
  // aspect 2, the half tangent is 0.5 and fieldY about 53 degrees.
  const double fieldY = 2.0 * std::atan(across / aspect) * 180 / std::numbers::pi;
  gl.MatrixMode(GlMatrix::Projection);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Perspective(fieldY, aspect, EyeNear, far);
  gl.MatrixMode(GlMatrix::ModelView);
  gl.PushMatrix();
  float view[16];
  EyeViewMatrix(eye, view);
  gl.LoadMatrix(view);
}

void EndEyeView(Gl& gl) {
  gl.MatrixMode(GlMatrix::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrix::ModelView);
  gl.PopMatrix();
}

ViewCone ViewConeOf(const Eye& eye, int width, int height) {
  ViewCone cone;
  EyeViewMatrix(eye, cone.view);
  const double aspect = height > 0 && width > 0 ? static_cast<double>(width) / height : 1.0;
  cone.tanX = std::tan(EyeFieldDegrees / 2 * std::numbers::pi / 180);
  cone.tanY = cone.tanX / aspect;
  return cone;
}

// Tests a sphere whose centre has its height already divided by 16. It may accept one just outside
// a corner of the view, and it does not test the far plane.
bool ViewCone::Sees(double x, double y, double z16, double radius) const {
  const float* m = view;
  const double ex = m[0] * x + m[4] * y + m[8] * z16 + m[12];
  const double ey = m[1] * x + m[5] * y + m[9] * z16 + m[13];
  const double depth = -(m[2] * x + m[6] * y + m[10] * z16 + m[14]);
  if (depth + radius < EyeNear) return false;
  // The side planes through the eye, their normals of length 1.
  const double nx = 1.0 / std::sqrt(1.0 + tanX * tanX), ny = 1.0 / std::sqrt(1.0 + tanY * tanY);
  // The product is the distance outside the side plane. With tanX 1, depth 10 and ex 12 it is
  // about 1.41, so radius 1 is rejected and radius 2 is kept.
  if ((std::abs(ex) - depth * tanX) * nx > radius) return false;
  if ((std::abs(ey) - depth * tanY) * ny > radius) return false;
  return true;
}

double EyeFarPlane(const MapDocument& map) {
  WallBox box;
  if (!BoxOfWalls(map, box)) return 8.0 * 1024;
  // Distances are measured from the origin, not across the box, and 1024 is the least: walls
  // reaching out to 5000 give a far plane of 40000.
  const double extent = std::max({1024.0, std::abs(static_cast<double>(box.x0)), std::abs(static_cast<double>(box.x1)),
                                  std::abs(static_cast<double>(box.y0)), std::abs(static_cast<double>(box.y1))});
  return 8.0 * extent;
}

}  // namespace tamsorix
