#pragma once
// The user's settings file, shared by both programs: "tamsorix/settings.conf"
// in the configuration folder ($XDG_CONFIG_HOME, else ~/.config). Each line
// is "key = value"; blank lines and lines starting with '#' are skipped; a
// value in double quotes keeps the spaces at its ends.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

struct Setting {
  std::string key;
  std::string value;
  int line = 0;
};

// Where the settings file is looked for; empty when the environment names
// no configuration folder and no home.
std::string SettingsFilePath();

// The settings in `path`, in file order. A missing file holds none; a file
// that cannot be read, or a line that is not "key = value", is an error
// naming the file and the line.
// A byte-order mark at the start is skipped; a file that cannot be read
// gives the system's reason.
Result<std::vector<Setting>> ReadSettingsFile(const std::string& path);

// Sets `key` to `value` in the settings file at `path`: the last line that
// sets the key is rewritten as "key = value" and every other byte of the
// file stays as it was; a file without the key gets the line at its end (a
// missing file and its folders are made). The file is replaced by rename,
// so a failed write leaves it as it was. The error names the file and the
// reason.
Result<void> WriteSettingLine(const std::string& path, std::string_view key, std::string_view value);

// A key or value as a message shows it: control characters as \xNN, and
// cut after 100 characters (marked "...").
std::string ShownSettingText(std::string_view text);

}  // namespace tamsorix
