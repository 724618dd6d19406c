#pragma once
// What the views keep between frames: the client size, the cameras of the
// test scene, the plan and the 3D view, the pointer's plane position and
// the plan view's pick state.
#include <cstdint>

namespace tamsorix {

struct ViewState {
  // Client size from the last resize.
  std::int32_t ViewWidth = 0;
  std::int32_t ViewHeight = 0;

  // Test scene camera.
  float TestOffsetX = -3.6f;
  float TestOffsetY = -0.9f;
  float TestOffsetZ = -0.9f;
  float TestPitch = 5.0f;  // degrees, kept within 0..80
  float TestYaw = 80.0f;   // degrees, kept within -360..360

  // The pointer in plane units (the window's height spans -42..42).
  float PointerX = 0.0f;
  float PointerY = 0.0f;

  // Plan view.
  float PlanPanX = 0.0f;
  float PlanPanY = 0.0f;
  float PlanZoom = 1.0f;  // kept within 0.4..3.8
  std::uint8_t PlanPickRequest = 0;
  std::int32_t PlanCycleIndex = 0;
  std::int32_t PlanCandidateCount = 0;
  float PlanLastPointerX = 0.0f;
  float PlanLastPointerY = 0.0f;

  // 3D map view.
  float Map3DShiftX = 0.0f;
  float Map3DShiftY = 0.0f;
  float Map3DDistance = 70.0f;
  float Map3DPitch = 0.0f;
  float Map3DYaw = 0.0f;
};

}  // namespace tamsorix
