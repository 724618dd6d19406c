#pragma once
// The 3D map window: every sector's ceiling and floor outline as a white
// wire frame, with the test scene's car at the map origin for scale.
#include <cstdint>

#include "gl/Gl.h"
#include "map/MapDocument.h"
#include "views/Eye.h"
#include "views/ViewState.h"

namespace tamsorix {

// Model coordinates of a wall point (x, y) at height z: map x and y shrink
// by 1000, heights (16 times finer) by 16000; y and z are negated so the
// unrotated model looks like the plan, higher surfaces nearer. Worked out
// in double and rounded once: the float nearest to the exact value.
inline float Model3DX(std::int32_t x) { return static_cast<float>(static_cast<double>(x) * 0.001); }
inline float Model3DY(std::int32_t y) { return static_cast<float>(-static_cast<double>(y) * 0.001); }
inline float Model3DZ(std::int32_t z) { return static_cast<float>(-static_cast<double>(z) * 0.001 * 0.0625); }

void DrawMap3DFrame(const ViewState& views, const MapDocument& map, Gl& gl);

// The same outlines seen from an eye (the textured view's projection), in
// a width x height viewport: for pictures of a map and for comparing with
// the textured view.
void DrawWireFrameFromEye(const MapDocument& map, const Eye& eye, int width, int height, Gl& gl);

}  // namespace tamsorix
