#pragma once
// The test window: a randomly bent road of 24 segments with a small red car
// standing on it, both compiled once into display lists. The car list is
// also the 3D map view's size reference.
#include "gl/Gl.h"
#include "views/RandomGenerator.h"
#include "views/ViewState.h"

namespace tamsorix {

inline constexpr unsigned RoadList = 1;
inline constexpr unsigned CarList = 2;
inline constexpr int RoadSegments = 24;

// Once, after InitGlState: compiles the road (drawn from `random`) and the car.
void BuildDisplayLists(Gl& gl, RandomGenerator& random);

void BuildRoadList(Gl& gl, RandomGenerator& random);
void BuildCarList(Gl& gl);

// The test window frame, seen from the test camera.
void DrawTestFrame(const ViewState& views, Gl& gl);

}  // namespace tamsorix
