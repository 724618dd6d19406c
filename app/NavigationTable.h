#pragma once
// What each drag and each key does, as one table each: the navigation acts
// by these rows, and the help topic on moving around states each row's
// `says` (a test holds the topic to them). A `says` text holds no comma,
// semicolon or full stop: the topic's sentences end there.
#include <array>
#include <cstdint>

#include "app/DragState.h"
#include "platform/ProgramFlags.h"

namespace tamsorix {

enum class DragEffect {
  TestSidewaysAndHeight,  // TestOffsetZ and TestOffsetY
  TestTurn,               // TestPitch and TestYaw
  TestAlongRoad,          // TestOffsetX
  PlanPan,                // PlanPanX and PlanPanY
  PlanZoom,               // PlanZoom, right button
  PlanZoomFast,           // PlanZoom, both buttons
  Map3DShift,             // Map3DShiftX and Map3DShiftY
  Map3DTurn,              // Map3DPitch and Map3DYaw
  Map3DDistance,          // Map3DDistance
  EyeTurn,                // the textured view's eye: heading and pitch
  EyeAlong,               // the eye forward and back
  EyeHeight,              // the eye up and down
};

// The drag rows of the 3D map window while it shows textures: they move its
// eye (the window's own rows move the wire frame's camera).
inline constexpr std::uint8_t TexturedMap3DDrags = 0x80 | Map3DWindow;

struct DragBinding {
  std::uint8_t windowMode;
  std::int32_t buttons;  // DragLeft, DragRight or both
  DragEffect effect;
  const char* says;  // what "Drag with <buttons> to ..." goes on with in the help
};

inline constexpr std::array<DragBinding, 12> DragBindings{{
    {TestWindow, DragLeft, DragEffect::TestSidewaysAndHeight,
     "move the camera sideways and up or down (it stays above the road)"},
    {TestWindow, DragRight, DragEffect::TestTurn, "turn the camera (its tilt stays between level and 80 degrees)"},
    {TestWindow, DragLeft | DragRight, DragEffect::TestAlongRoad, "move the camera along the road"},
    {MapWindow, DragLeft, DragEffect::PlanPan, "move the plan with the pointer"},
    {MapWindow, DragRight, DragEffect::PlanZoom, "zoom (right or up enlarges the plan and left or down shrinks it)"},
    {MapWindow, DragLeft | DragRight, DragEffect::PlanZoomFast, "zoom four times as fast"},
    {Map3DWindow, DragLeft, DragEffect::Map3DShift, "move the map sideways and up or down"},
    {Map3DWindow, DragRight, DragEffect::Map3DTurn, "turn the map"},
    {Map3DWindow, DragLeft | DragRight, DragEffect::Map3DDistance,
     "move the map further away (right or up) or nearer (left or down)"},
    {TexturedMap3DDrags, DragLeft, DragEffect::EyeTurn, "turn the eye (left and right or up and down)"},
    {TexturedMap3DDrags, DragRight, DragEffect::EyeAlong, "move the eye forward (up) or back (down)"},
    {TexturedMap3DDrags, DragLeft | DragRight, DragEffect::EyeHeight, "move the eye up or down"},
}};

enum class KeyEffect {
  NextSector,
  PreviousSector,
  NextCandidate,
  PreviousCandidate,
  PickCandidate,
  PreviousTable,
  NextTable,
  PreviousBasePalette,
  NextBasePalette,
  ToggleShadeTables,
};

struct KeyBinding {
  unsigned character;
  std::uint8_t shownIn;  // the view that shows what the key changes (it acts in every view)
  KeyEffect effect;
  const char* says;  // what follows the key's name in the help
};

inline constexpr std::array<KeyBinding, 11> KeyBindings{{
    {'=', MapWindow, KeyEffect::NextSector, "steps to the next sector"},
    {'-', MapWindow, KeyEffect::PreviousSector, "steps to the previous sector"},
    {'+', MapWindow, KeyEffect::NextCandidate, "highlights the next candidate"},
    {'_', MapWindow, KeyEffect::PreviousCandidate, "highlights the previous candidate"},
    {' ', MapWindow, KeyEffect::PickCandidate, "makes the highlighted candidate the current sector"},
    {',', PaletteWindow, KeyEffect::PreviousTable,
     "shows the previous lookup table (the previous shade table while shade tables are shown)"},
    {'.', PaletteWindow, KeyEffect::NextTable,
     "shows the next lookup table (the next shade table while shade tables are shown)"},
    {'<', PaletteWindow, KeyEffect::PreviousBasePalette, "shows the previous base palette"},
    {'>', PaletteWindow, KeyEffect::NextBasePalette, "shows the next base palette"},
    {'M', PaletteWindow, KeyEffect::ToggleShadeTables,
     "switches the lower grid between the lookup tables and the shade tables"},
    {'m', PaletteWindow, KeyEffect::ToggleShadeTables,
     "switches the lower grid between the lookup tables and the shade tables"},
}};

// The row for a drag or a key; null when it does nothing.
constexpr const DragBinding* FindDragBinding(std::uint8_t windowMode, std::int32_t buttons) {
  for (const DragBinding& b : DragBindings)
    if (b.windowMode == windowMode && b.buttons == buttons) return &b;
  return nullptr;
}

constexpr const KeyBinding* FindKeyBinding(unsigned character) {
  for (const KeyBinding& k : KeyBindings)
    if (k.character == character) return &k;
  return nullptr;
}

}  // namespace tamsorix
