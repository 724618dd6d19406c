#pragma once
// The pointer drag in progress in the test, map or 3D map window.
#include <cstdint>

namespace tamsorix {

inline constexpr std::int32_t DragLeft = 1;
inline constexpr std::int32_t DragRight = 2;

struct DragState {
  std::int32_t DragButtons = 0;               // DragLeft, DragRight or both
  std::int32_t DragPrevX = 0, DragPrevY = 0;  // client pixels at the previous step
  std::int32_t DragCurX = 0, DragCurY = 0;    // at the latest step (at a press: the press)
};

}  // namespace tamsorix
