#include "app/ProgramSettings.h"

namespace tamsorix {

std::vector<std::string> ApplySettings(Program& program, const std::vector<Setting>& settings) {
  std::vector<std::string> problems;
  for (const Setting& s : settings) {
    const std::string where = "line " + std::to_string(s.line) + ": ";
    if (s.key == GroupSignatureSetting) {
      if (!SetGroupSignature(program.group, s.value))
        problems.push_back(where + "the group signature must be exactly 12 printable ASCII characters, not \"" +
                           ShownSettingText(s.value) + "\"");
    } else {
      problems.push_back(where + "unknown setting \"" + ShownSettingText(s.key) + "\"");
    }
  }
  return problems;
}

std::vector<std::string> LoadUserSettings(Program& program) {
  const std::string path = SettingsFilePath();
  Result<std::vector<Setting>> settings = ReadSettingsFile(path);
  if (!settings) return {settings.error().message};
  std::vector<std::string> problems = ApplySettings(program, *settings);
  for (std::string& p : problems) p = path + ", " + p;
  return problems;
}

}  // namespace tamsorix
