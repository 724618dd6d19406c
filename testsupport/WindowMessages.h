#pragma once
// Messages for the main window procedure, made as the window makes them.
#include <cstdint>

#include "app/WindowMessage.h"

namespace tamsorix::test {

inline WindowMessage MakeMessage(WindowMessageKind kind, int x = 0, int y = 0, int width = 0, int height = 0) {
  WindowMessage m;
  m.kind = kind;
  m.x = static_cast<std::int16_t>(x);
  m.y = static_cast<std::int16_t>(y);
  m.width = width;
  m.height = height;
  return m;
}

inline WindowMessage CommandMessage(int command) {
  WindowMessage m;
  m.kind = WindowMessageKind::Command;
  m.command = command;
  return m;
}

// The client pixel of a plane position of the palette window in the window's
// 448 x 448 pixels.
inline int PalettePixelX(float x) { return static_cast<int>(224 + x * 448 / 84); }
inline int PalettePixelY(float y) { return static_cast<int>(224 - y * 448 / 84); }

}  // namespace tamsorix::test
