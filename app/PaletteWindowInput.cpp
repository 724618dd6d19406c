#include "app/PaletteWindowInput.h"

namespace tamsorix {

// The palette window's editing is added here; until then it takes nothing.

void PaletteWindowButtonDown(Program& program, Host& host, PointerButton button, std::int16_t x, std::int16_t y) {
  (void)program, (void)host, (void)button, (void)x, (void)y;
}

bool PaletteWindowPointerMove(Program& program, Host& host, std::int16_t x, std::int16_t y) {
  (void)program, (void)host, (void)x, (void)y;
  return false;
}

void PaletteWindowLeftButtonUp(Program& program, Host& host, std::int16_t x, std::int16_t y) {
  (void)program, (void)host, (void)x, (void)y;
}

}  // namespace tamsorix
