#pragma once
// The user's settings applied to the program: "group-signature", the 12
// printable characters a group file carries (the format's own when unset);
// "textured-3d", yes or no (no when unset): whether the 3D map window shows
// textures; and "autosave-seconds", how often unsaved changes are autosaved
// (a whole number of seconds up to MaxAutosaveSeconds, 0 for never; 60 when
// unset).
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/Settings.h"

namespace tamsorix {

inline constexpr const char* GroupSignatureSetting = "group-signature";
inline constexpr const char* AutosaveSecondsSetting = "autosave-seconds";
inline constexpr int MaxAutosaveSeconds = 86400;

// Applies `settings`; returns what was wrong with them (an unknown key, a
// value that cannot be), one text each, and leaves those settings unset.
std::vector<std::string> ApplySettings(Program& program, const std::vector<Setting>& settings);
// The same for the group part alone, for work that needs no other part
// (tamsorix-cli grp): the window's settings are left alone.
std::vector<std::string> ApplySettings(GroupState& group, const std::vector<Setting>& settings);

// Reads the settings file (SettingsFilePath) and applies it; the problems
// as ApplySettings, or why the file could not be read.
std::vector<std::string> LoadUserSettings(Program& program);
std::vector<std::string> LoadUserSettings(GroupState& group);

}  // namespace tamsorix
