#pragma once
// The command lines of the game's programs, and the checks that keep what
// the tool adds to them (the map and configuration names) from changing
// what runs: DOS programs take no quotes, so a name that a DOS command line
// would split or read as a redirection, a pipe or a variable is refused.
#include <string>
#include <string_view>

#include "launch/LauncherSettings.h"
#include "platform/Result.h"

namespace tamsorix {

enum class LaunchTarget { Game, Setup, MapEditor, ArtEditor };

// The longest line a DOS program can be handed.
inline constexpr std::size_t MaxCommandLine = 79;

// The characters a map or configuration name must not hold (besides
// control characters): a DOS command line splits at a space, redirects at
// < > and |, chains at &, and the interpreters read the others.
inline constexpr std::string_view UnsafeNameCharacters = " &|<>^()%;$\"'";

// Whether `name` holds a space, a control character or an unsafe character.
bool HasUnsafeCharacter(std::string_view name);

// The name a DOS program started in `currentFolder` (mounted as C: and made
// current) uses for the map `mapFileName`: relative to that folder, with
// backslashes, every part an 8.3 name. Refused, with a message naming the
// map (as `shownName`, when given: the name as the user gave it), when it
// lies outside the folder, holds an unsafe character or a part is not a DOS
// name.
Result<std::string> DosMapName(std::string_view mapFileName, const std::string& currentFolder,
                               std::string_view shownName = {});

// The line that starts `target` with the settings (the number of players
// as stored; the caller has brought it into range) and the map. Refused,
// with the message to show, when a name would change the command (the
// program's name, the configuration file's or the map's holds a space, a
// control character or an unsafe character; the configuration file is not
// a DOS name) or the line is longer than MaxCommandLine.
Result<std::string> BuildCommandLine(LaunchTarget target, const LauncherSettings& settings,
                                     std::string_view mapFileName, const std::string& currentFolder,
                                     std::string_view shownMapName = {});

}  // namespace tamsorix
