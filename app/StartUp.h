#pragma once
// Start-up without the window: the default map, the first view, the seed
// of the run's generator; and the OpenGL preparation the window runs once
// its rendering context is current.
#include <cstdint>

#include "app/Program.h"
#include "gl/Gl.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* DefaultMapName = "e1l1.map";

// The window: its title, position and outer size.
inline constexpr const char* MainWindowTitle = "Tamsorix v2.1 - workbench for BUILD maps and game files";
inline constexpr int MainWindowWidth = 448;
inline constexpr int MainWindowHeight = 448;

// The messages shown (no owner, title StartUpErrorTitle, OK) when the window
// cannot be made; the process then ends with exit code 1.
inline constexpr const char* StartUpErrorTitle = "Error";
inline constexpr const char* RegisterClassFailedText = "RegisterClass() failed:  Cannot register window class.";
inline constexpr const char* CreateWindowFailedText = "CreateWindow() failed:  Cannot create a window.";
inline constexpr const char* ChoosePixelFormatFailedText =
    "ChoosePixelFormat() failed:  Cannot find a suitable pixel format.";
inline constexpr const char* SetPixelFormatFailedText = "SetPixelFormat() failed:  Cannot set format specified.";

// Loads "e1l1.map" from the current folder (a missing file is no error:
// the reader retries silently), picks the map window when it loaded and
// the test window otherwise, and seeds the generator with `seed`.
void StartUp(Program& program, Host& host, std::uint32_t seed);

// The same, seeded with the current time in seconds.
void StartUp(Program& program, Host& host);

// Once, after the window's rendering context is made current: the fixed
// OpenGL state and the test scene's display lists.
void PrepareGl(Program& program, Gl& gl);

}  // namespace tamsorix
