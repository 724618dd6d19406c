#include "app/ProgramSettings.h"

#include "app/TexturedMap3D.h"

namespace tamsorix {

std::vector<std::string> ApplySettings(Program& program, const std::vector<Setting>& settings) {
  return ApplySettings(program.group, settings);
}

std::vector<std::string> ApplySettings(GroupState& group, const std::vector<Setting>& settings) {
  std::vector<std::string> problems;
  for (const Setting& s : settings) {
    const std::string where = "line " + std::to_string(s.line) + ": ";
    if (s.key == GroupSignatureSetting) {
      if (!SetGroupSignature(group, s.value))
        problems.push_back(where + "the group signature must be exactly 12 printable ASCII characters, not \"" +
                           ShownSettingText(s.value) + "\"");
    } else if (s.key == Textured3DSetting) {
      if (s.value == "yes" || s.value == "no")
        program.textured.Enabled = s.value == "yes";
      else
        problems.push_back(where + Textured3DSetting + " must be yes or no, not \"" + ShownSettingText(s.value) +
                           "\"; textures stay off");
    } else {
      problems.push_back(where + "unknown setting \"" + ShownSettingText(s.key) + "\"");
    }
  }
  return problems;
}

std::vector<std::string> LoadUserSettings(Program& program) { return LoadUserSettings(program.group); }

std::vector<std::string> LoadUserSettings(GroupState& group) {
  const std::string path = SettingsFilePath();
  Result<std::vector<Setting>> settings = ReadSettingsFile(path);
  if (!settings) return {settings.error().message};
  std::vector<std::string> problems = ApplySettings(group, *settings);
  for (std::string& p : problems) p = path + ", " + p;
  return problems;
}

}  // namespace tamsorix
