#pragma once
// The pointer and the keyboard: drags move the camera of the test, map and
// 3D map windows; moves keep the pointer's plane position current; keys
// step the current sector, the plan candidates and the palette selections.
#include <cstdint>

#include "app/Program.h"
#include "platform/Host.h"
#include "views/ViewState.h"

namespace tamsorix {

enum class PointerButton { Left, Right };

// One drag step on the camera of `windowMode`, from the previous to the
// current pointer position (client pixels). The palette window has no camera.
void DragCamera(ViewState& views, std::uint8_t windowMode, std::int32_t buttons, std::int32_t prevX, std::int32_t curX,
                std::int32_t prevY, std::int32_t curY);

// Ends every drag of the window, as a release does but without a colour
// drop: called when a modal window takes the pointer capture away.
void EndDrag(Program& program, Host& host);

void PointerButtonDown(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y);
void PointerButtonUp(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y);
void PointerMove(Program& program, Host& host, std::int16_t x, std::int16_t y);
void CharacterKey(Program& program, Host& host, unsigned character);

// Limits of the palette selections the keys step.
inline constexpr std::int32_t LastShadeTable = 319;
inline constexpr std::int32_t LastLookupTable = 24;
inline constexpr std::int32_t LastBasePalette = 5;

}  // namespace tamsorix
