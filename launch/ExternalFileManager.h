#pragma once
// The "External file manager" dialog: starts the game (alone or in its
// faked multiplayer mode), its setup program, its map editor on the current
// map and its art editor, each by a command line built from the names in
// its fields, and waits for the program to end. Starting a program stores
// the fields it read; Close (and the close box, and Escape) store the game,
// configuration, map editor and art editor names and the number of players.
#include <cstdint>

#include "launch/CommandLine.h"
#include "launch/LauncherSettings.h"
#include "launch/RunCommandLine.h"
#include "platform/Dialog.h"
#include "platform/FileName.h"
#include "platform/Help.h"
#include "platform/Host.h"

namespace tamsorix {

// Control id -> help context id, ended by (0, 0).
HelpTable ExternalFileManagerHelp();

// What the dialog works on: the settings it keeps and the current map's name.
struct ExternalFileManagerContext {
  LauncherSettings& settings;
  const FileName& mapFileName;
};

// Reads the settings `target` uses from the fields, builds its line and
// runs it (COMSPEC, PATH and the current folder as they are at the press);
// a refusal or a start that failed is shown in a message box.
void StartFromDialog(Dialog& dialog, LaunchTarget target, ExternalFileManagerContext& context);

bool ExternalFileManagerProc(Dialog& dialog, const DialogMessage& message, ExternalFileManagerContext& context);

// Runs the dialog modally, owned by the main window.
std::intptr_t RunExternalFileManager(LauncherSettings& settings, const FileName& mapFileName, Host& host);

}  // namespace tamsorix
