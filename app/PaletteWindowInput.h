#pragma once
// Where the pointer handling hands the palette window's own editing over:
// presses, bar drags and colour drops there belong to the palette window.
#include <cstdint>

#include "app/Navigation.h"

namespace tamsorix {

// A press in the palette window (the pointer is already captured).
void PaletteWindowButtonDown(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y);

// A move while no camera drag runs: true when a colour bar drag of the
// palette window took it.
bool PaletteWindowPointerMove(Program& program, Host& host, std::int16_t x, std::int16_t y);

// The left button released, in any view: ends a colour bar drag and
// completes a colour drop when one is active.
void PaletteWindowLeftButtonUp(Program& program, Host& host, std::int16_t x, std::int16_t y);

}  // namespace tamsorix
