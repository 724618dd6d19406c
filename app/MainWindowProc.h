#pragma once
// The main window procedure: the window's messages become work. Menu
// commands open files and dialogs or switch the view, paint and size drive
// the views, characters and the pointer go to the navigation.
#include <cstdint>

#include "app/Program.h"
#include "app/WindowMessage.h"
#include "editors/MapCommands.h"
#include "gl/Gl.h"
#include "platform/FileName.h"
#include "platform/Host.h"

namespace tamsorix {

// The window sends Paint from its paint handler and Size from its resize
// handler (the context is current in both); every other event as it comes.
// The host's RenderNow draws a frame before returning (a synchronous
// repaint), RequestRedraw asks for one when the event loop gets to it.
//
// Handles one message and returns its result (0 for every message the
// window handles; what the default procedure gives for the rest, which is
// also 0). `gl` is drawn on only for Paint and Size, which the window sends
// while its rendering context is current.
std::intptr_t MainWindowProc(Program& program, Host& host, Gl& gl, const WindowMessage& message);

// Once the window and its menu exist: the menu shows the histories' steps
// and the autosave timer starts.
void WindowCreated(Program& program, Host& host);

// A menu command by itself (as the Command message carries it). Commands
// outside the menu's range do nothing.
void RunMenuCommand(Program& program, Host& host, int command);

// Whether a check item of the menu shows its check mark now.
bool MenuItemChecked(const Program& program, int command);

// The file dialog settings of the map Open and Save As commands.
FileDialogOptions MapOpenOptions();
FileDialogOptions MapSaveOptions();

// Messages and titles of the main window.
inline constexpr const char* LoadMapFirstText = "You must load a map first.";
inline constexpr const char* LoadLookupFirstText = "You must load a lookup table file first.";
inline constexpr const char* LoadPaletteFirstText = "You must load a palette file first.";
inline constexpr const char* LoadBothFirstText = "You must load both a palette file and lookup table file first.";
inline constexpr const char* CannotChangeWindowsTitle = "Unable to change windows";
inline constexpr const char* NotInPaletteWindowText = "You must be in the palette window to use this function.";
inline constexpr const char* CannotUseBrowserTitle = "Unable to use browser";

}  // namespace tamsorix
