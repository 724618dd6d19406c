/*
 * Turns a launch target, the launcher settings and a map's path into the one line that starts a
 * DOS program. BuildCommandLine checks the names it will use, gets the map's name from DosMapName,
 * joins the pieces and checks the length last. DosMapName expresses the map relative to the
 * current folder, first by the paths as written and then by the resolved ones. Every failure comes
 * back as a Refusal whose text can be shown to the user as it stands, and no line is returned with
 * it.
 */
#include "launch/CommandLine.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/DosFileName.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

namespace fs = std::filesystem;

Error Refusal(std::string message) { return MakeError(Error::Code::Failed, std::move(message)); }

// `path` below `folder`, as the parts of a relative path; empty when it is
// not below it.
std::vector<std::string> PartsBelow(const fs::path& path, const fs::path& folder) {
  // This works on the text of the paths alone, so both must already be normalized and of the same
  // kind; an absolute path against a relative one gives an empty result. For
  // /games/duke/maps/e1.map below /games/duke the parts are "maps" and "e1.map".
  const fs::path relative = path.lexically_relative(folder);
  std::vector<std::string> parts;
  if (relative.empty()) return parts;
  for (const fs::path& part : relative) {
    // ".." means the path leaves the folder and "." that it is the folder itself; either one
    // discards the parts gathered so far.
    if (part == ".." || part == ".") return {};
    if (!part.empty()) parts.push_back(part.string());
  }
  return parts;
}

std::string UnsafeNameMessage(std::string_view what, std::string_view name) {
  return "The " + std::string(what) + " \"" + std::string(name) +
         "\" holds a space, a control character or one of & | < > ^ ( ) % ; $ ' \", which would change the command "
         "line "
         "(DOS programs take no quotes). Nothing was started.";
}

// The result points into `settings`, so it is valid only while that object lives and the name is
// not reassigned. The return after the switch serves values outside the enumeration.
const std::string* ProgramOf(LaunchTarget target, const LauncherSettings& settings) {
  switch (target) {
    case LaunchTarget::Game: return &settings.gameProgram;
    case LaunchTarget::Setup: return &settings.setupProgram;
    case LaunchTarget::MapEditor: return &settings.mapEditor;
    case LaunchTarget::ArtEditor: return &settings.artEditor;
  }
  return &settings.gameProgram;
}

// A configuration file is named as DOS names files: its last part an 8.3
// name (a folder or drive before it is the user's), never starting as an
// option does.
bool IsConfigName(std::string_view name) {
  // Tested on the whole name, before the folder is cut off, because the program sees the whole
  // argument: "/cfg/duke3d.cfg" is refused although its last part is a DOS name.
  if (name.empty() || name[0] == '-' || name[0] == '/') return false;
  const std::size_t slash = name.find_last_of("\\/");
  return IsGameFileName(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

bool HasUnsafeCharacter(std::string_view name) {
  for (char c : name) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control
    // character; as unsigned it is 233 and is not caught by the range tests.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || UnsafeNameCharacters.find(c) != std::string_view::npos) return true;
  }
  return false;
}

Result<std::string> DosMapName(std::string_view mapFileName, const std::string& currentFolder,
                               std::string_view shownName) {
  std::string typed(mapFileName);
  // Either slash may be typed, but a POSIX std::filesystem splits only at '/', so a backslash
  // would stay inside one part.
  for (char& c : typed)
    if (c == '\\') c = '/';
  const fs::path folder = fs::path(currentFolder).lexically_normal();
  // A relative name is taken from `currentFolder`, not from the process's own folder. Normalizing
  // removes inner "..", so "maps/../e1.map" is judged as "e1.map".
  const fs::path map = (fs::path(typed).is_absolute() ? fs::path(typed) : folder / typed).lexically_normal();
  std::vector<std::string> parts = PartsBelow(map, folder);
  if (parts.empty()) {
    // The same folder reached through a link: compare the resolved paths.
    std::error_code ec1, ec2;
    const fs::path realFolder = fs::weakly_canonical(folder, ec1);
    // Only the map's folder is resolved. The last part stays as named, so a map that is itself a
    // link keeps the name it has in that folder.
    const fs::path realMap = fs::weakly_canonical(map.parent_path(), ec2) / map.filename();
    if (!ec1 && !ec2) parts = PartsBelow(realMap, realFolder);
  }
  const std::string shown(shownName.empty() ? mapFileName : shownName);
  if (parts.empty())
    return Refusal("The map \"" + shown + "\" is not in the current folder \"" + currentFolder +
                   "\" or below it, so the game's programs started there cannot reach it. Save the map in the game's "
                   "folder first. "
                   "Nothing was started.");
  std::string dosName;
  // All parts pass this check before any is tested as a DOS name, so a bad character in a later
  // part is reported ahead of an overlong earlier one.
  for (const std::string& part : parts)
    if (HasUnsafeCharacter(part)) return Refusal(UnsafeNameMessage("map name", shown));
  for (const std::string& part : parts) {
    if (!IsGameFileName(part))
      return Refusal("The map \"" + shown + "\" cannot be handed to a DOS program: \"" + part +
                     "\" is not a DOS name (up to 8 letters, digits or _-~!#$%&'()@^{}, then a dot and up to 3 more). "
                     "Nothing was started.");
    if (!dosName.empty()) dosName += '\\';
    dosName += part;
  }
  return dosName;
}

Result<std::string> BuildCommandLine(LaunchTarget target, const LauncherSettings& settings,
                                     std::string_view mapFileName, const std::string& currentFolder,
                                     std::string_view shownMapName) {
  // Setup and the art editor take no map, so a map outside the folder does not stop them; likewise
  // a bad configuration name stops only the game and setup.
  const bool usesMap = target == LaunchTarget::Game || target == LaunchTarget::MapEditor;
  const bool usesConfig = target == LaunchTarget::Game || target == LaunchTarget::Setup;
  const std::string* program = ProgramOf(target, settings);
  if (HasUnsafeCharacter(*program)) return Refusal(UnsafeNameMessage("program name", *program));
  if (usesConfig && HasUnsafeCharacter(settings.configFile))
    return Refusal(UnsafeNameMessage("configuration file name", settings.configFile));
  if (usesConfig && !IsConfigName(settings.configFile))
    return Refusal("The configuration file name \"" + settings.configFile +
                   "\" is not a DOS name (up to 8 letters, digits or _-~!#$%&'()@^{}, then a dot and up to 3 more, "
                   "not starting with - or /, which a DOS program reads as an option). Nothing was started.");
  std::string map;
  if (usesMap) {
    Result<std::string> dos = DosMapName(mapFileName, currentFolder, shownMapName);
    if (!dos.ok()) return dos.error();
    map = *dos;
  }

  std::string line;
  switch (target) {
    case LaunchTarget::Game:
      line = *program + " -map " + map;
      // One player adds no option; 3 adds " /q3". Clamping here keeps a stored 20 from becoming
      // more than " /q8".
      if (const int players = ClampPlayers(settings.players); players > 1) line += " /q" + std::to_string(players);
      line += " SETUPFILE " + settings.configFile;
      break;
    case LaunchTarget::Setup: line = *program + " SETUPFILE " + settings.configFile; break;
    case LaunchTarget::MapEditor: line = *program + " " + map; break;
    case LaunchTarget::ArtEditor: line = *program; break;
  }
  // Measured on the finished line, program name included: "duke3d.exe -map maps\e1.map /q3
  // SETUPFILE duke3d.cfg" is 52 characters. Exactly MaxCommandLine is still accepted.
  if (line.size() > MaxCommandLine)
    return Refusal(Format("The command line \"%s\" is %zu characters long; DOS takes at most %zu. Nothing was started.",
                          line.c_str(), line.size(), MaxCommandLine));
  return line;
}

}  // namespace tamsorix
