#pragma once
// The launcher's settings: the names of the game's programs and of its
// configuration file, and the number of players. Kept for the run, never
// saved; each name holds at most LauncherNameLimit characters.
#include <cstdint>
#include <string>

#include "resources/ExternalFileManagerTemplate.h"

namespace tamsorix {

inline constexpr int LauncherNameLimit = ExtNameLimit;
inline constexpr int MinPlayers = 1;
inline constexpr int MaxPlayers = 8;

struct LauncherSettings {
  std::string gameProgram = "duke3d.exe";
  std::string setupProgram = "setup.exe";
  std::string mapEditor = "build.exe";
  std::string artEditor = "editart.exe";
  std::string configFile = "duke3d.cfg";
  int players = 1;  // always within MinPlayers .. MaxPlayers
};

// A typed number of players brought into MinPlayers .. MaxPlayers.
constexpr int ClampPlayers(std::int64_t typed) {
  return typed < MinPlayers ? MinPlayers : typed > MaxPlayers ? MaxPlayers : static_cast<int>(typed);
}

}  // namespace tamsorix
