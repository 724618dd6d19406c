#pragma once
// The messages the main window procedure handles. The Qt window turns its
// events into these; tests send them directly.
#include <cstdint>

namespace tamsorix {

enum class WindowMessageKind {
  Paint,
  Size,
  Char,
  KeyDown,
  LButtonDown,
  LButtonUp,
  RButtonDown,
  RButtonUp,
  MouseMove,
  Command,
  Close,
  Destroy,
  Timer,      // a tick of the host's timer (Host::SetTimer)
  MouseWheel  // wheel steps over the window
};

// Keys that type no character.
enum class WindowKey { None, Home, End, Up, Down, Left, Right, PageUp, PageDown };

struct WindowMessage {
  WindowMessageKind kind = WindowMessageKind::Paint;
  std::int16_t x = 0, y = 0;        // pointer, client pixels (negative outside while captured)
  int width = 0, height = 0;        // Size: the new client size
  unsigned character = 0;           // Char: the character code
  WindowKey key = WindowKey::None;  // KeyDown: the key
  int command = 0;                  // Command: the menu command id
  int wheel = 0;                    // MouseWheel: steps of 1/120 notch, positive away from the user
};

}  // namespace tamsorix
