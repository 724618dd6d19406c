#pragma once
// Dialog template 4, "External file manager": starts the game, its setup
// program, its map editor and its art editor.
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int ExternalFileManagerTemplateId = 4;

// The most characters each name field takes (the launcher keeps no more).
inline constexpr int ExtNameLimit = 79;

enum ExternalFileManagerControl : int {
  ExtClose = 1,
  ExtGameProgram = 101,   // edit
  ExtSetupProgram = 102,  // edit
  ExtNotice = 103,
  ExtMapEditor = 104,       // edit
  ExtArtEditor = 105,       // edit
  ExtStartGame = 106,       // "Duke 3D"
  ExtStartSetup = 107,      // "Setup"
  ExtStartMapEditor = 108,  // "Build"
  ExtStartArtEditor = 109,  // "Editart"
  ExtPlayers = 110,         // edit, digits only
  ExtPlayersLabel = 111,
  ExtConfigFile = 112,  // edit
};

const DialogTemplate& ExternalFileManagerTemplate();

}  // namespace tamsorix
