#pragma once
// The textured mode of the 3D map window: turning it on and off (the
// setting textured-3d), finding the tiles, the eye's drags and Home, and
// the frame. Off, or with no tiles, the window stays the wire frame.
#include <cstdint>
#include <string>

#include "app/Program.h"
#include "gl/Gl.h"
#include "platform/Host.h"

namespace tamsorix {

inline constexpr const char* Textured3DSetting = "textured-3d";
inline constexpr const char* Textures3DTitle = "Textures in 3D";

// The message said once when no tile is found.
std::string NoTilesText(const std::string& folder);

// Where the tiles are looked for: the folder of the map's file (the
// current folder for a bare name).
std::string TilesFolderOf(const Program& program);

// Opens the tiles of TilesFolderOf, and the colour files beside them,
// unless they were opened from there already; true when some tile has
// pixels.
bool LookForTiles(Program& program);

// The menu command: turns the mode on or off and writes the setting (a
// write that fails is said, and the mode stays changed for the run); on,
// in the 3D map window, it says once when there are no tiles.
void ToggleTextures3D(Program& program, Host& host);

// Shown with the 3D map window: says, once each, that no tiles were found
// or that the GL cannot draw textures.
void SayWhyNoTextures(Program& program, Host& host);

// Whether the 3D map window draws textures (on, tiles found, nothing
// against it so far).
bool ShowsTextures(Program& program);

// Draws the textured frame; false when the wire frame should be drawn. The
// colours are the program's once a palette is loaded, else those found
// with the tiles.
bool DrawTexturedMap3D(Program& program, Gl& gl);

// Home: the eye back at the player start.
void PutEyeAtPlayerStart(Program& program);

// One drag step of the eye: the left button turns it, the right moves it
// forward and back, both move it up and down.
void DragEye(Program& program, std::int32_t buttons, std::int32_t dx, std::int32_t dy);

}  // namespace tamsorix
