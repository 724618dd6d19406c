/*
 * Turns the lines of the settings file into program state and collects a text for each line it
 * refuses. Load reads the file and passes the settings to one of the two ApplySettings overloads,
 * which both end in ApplyAll and ApplyOne. The overloads differ only in the window parts they
 * pass: null pointers mean that the work concerns the group part alone.
 */
#include "app/ProgramSettings.h"

#include <charconv>
#include <functional>

#include "app/TexturedMap3D.h"

namespace tamsorix {
namespace {

// A whole number of seconds within 0..MaxAutosaveSeconds, digits only.
bool ParseAutosaveSeconds(const std::string& text, int& seconds) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus, so signs are refused by hand, even in "-0". Overflow sets
  // the error, and "60s" stops before the end; both are refused.
  if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || at != end) return false;
  // Only the upper limit needs a test, as no negative number gets this far.
  if (value > MaxAutosaveSeconds) return false;
  seconds = value;
  return true;
}

// What is wrong with one setting ("" when nothing): the group part's
// settings go to `group`, the window's to `textured` and `autosave` (none
// when only the group part takes settings, which leaves the window's alone).
std::string ApplyOne(GroupState& group, TexturedMode* textured, AutosaveState* autosave, const Setting& s) {
  const std::string where = "line " + std::to_string(s.line) + ": ";
  if (s.key == GroupSignatureSetting) {
    if (!SetGroupSignature(group, s.value))
      return where + "the group signature must be exactly 12 printable ASCII characters, not \"" +
             ShownSettingText(s.value) + "\"";
    return {};
  }
  if (s.key == Textured3DSetting) {
    // Without a window part the key is still known but its value goes unchecked, so group work
    // reports no problem with it.
    if (!textured) return {};
    if (s.value != "yes" && s.value != "no")
      return where + Textured3DSetting + " must be yes or no, not \"" + ShownSettingText(s.value) +
             "\"; textures stay off";
    textured->Enabled = s.value == "yes";
    return {};
  }
  if (s.key == AutosaveSecondsSetting) {
    if (!autosave || ParseAutosaveSeconds(s.value, autosave->seconds)) return {};
    // A bad value also undoes an earlier good line: 30 followed by "soon" ends at the default, as
    // the message says.
    autosave->seconds = DefaultAutosaveSeconds;
    return where + "autosave-seconds must be a whole number of seconds from 0 (never) to " +
           std::to_string(MaxAutosaveSeconds) + ", not \"" + ShownSettingText(s.value) + "\"; autosaving every " +
           std::to_string(DefaultAutosaveSeconds) + " seconds";
  }
  return where + "unknown setting \"" + ShownSettingText(s.key) + "\"";
}

// A refused setting does not stop those after it. They are applied in file order, so the later of
// two valid lines with the same key wins.
std::vector<std::string> ApplyAll(GroupState& group, TexturedMode* textured, AutosaveState* autosave,
                                  const std::vector<Setting>& settings) {
  std::vector<std::string> problems;
  for (const Setting& s : settings)
    if (std::string problem = ApplyOne(group, textured, autosave, s); !problem.empty())
      problems.push_back(std::move(problem));
  return problems;
}

std::vector<std::string> Load(const std::function<std::vector<std::string>(const std::vector<Setting>&)>& apply) {
  const std::string path = SettingsFilePath();
  Result<std::vector<Setting>> settings = ReadSettingsFile(path);
  // When reading fails nothing is applied, and the reader's message is returned without the path
  // prefix.
  if (!settings) return {settings.error().message};
  std::vector<std::string> problems = apply(*settings);
  for (std::string& p : problems) p = path + ", " + p;
  return problems;
}

}  // namespace

std::vector<std::string> ApplySettings(Program& program, const std::vector<Setting>& settings) {
  return ApplyAll(program.group, &program.textured, &program.autosave, settings);
}

std::vector<std::string> ApplySettings(GroupState& group, const std::vector<Setting>& settings) {
  return ApplyAll(group, nullptr, nullptr, settings);
}

std::vector<std::string> LoadUserSettings(Program& program) {
  return Load([&](const std::vector<Setting>& settings) { return ApplySettings(program, settings); });
}

std::vector<std::string> LoadUserSettings(GroupState& group) {
  return Load([&](const std::vector<Setting>& settings) { return ApplySettings(group, settings); });
}

}  // namespace tamsorix
