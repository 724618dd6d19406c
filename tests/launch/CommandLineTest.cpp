// The command lines of the external file manager, as strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "platform/DosFileName.h"

namespace tamsorix {
namespace {

// Passed as the current folder in each call. It has no trailing slash, so the cases add their own
// when they build a full path.
const std::string Folder = "/games/duke";

// Leaves the other settings at their defaults, so the expected lines also pin the default program
// and configuration names.
LauncherSettings Players(int n) {
  LauncherSettings s;
  s.players = n;
  return s;
}

TEST(BuildCommandLine, TheLinesOfEachButton) {
  struct Case {
    const char* what;
    LaunchTarget target;
    LauncherSettings settings;
    std::string map;
    std::string line;
  };
  // The player count keeps its default, and the expected game line for these settings has no /q
  // part. "DUKE3D" must appear as given, with no extension added.
  LauncherSettings renamed;
  renamed.gameProgram = "DUKE3D";
  renamed.setupProgram = "mysetup.exe";
  renamed.configFile = "MINE.CFG";
  // One player or fewer gives no /q part, and 12 is brought down to /q8. A map inside the folder
  // is written relative to it with backslashes, after dots are resolved:
  // "/games/duke/maps/.././y.map" becomes "y.map". The art editor's line takes no map, so even a
  // path outside the folder with a space in it does no harm there.
  const Case cases[] = {
      {"game, 1 player", LaunchTarget::Game, Players(1), "e1l1.map", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"game, 4 players", LaunchTarget::Game, Players(4), "e1l1.map",
       "duke3d.exe -map e1l1.map /q4 SETUPFILE duke3d.cfg"},
      {"game, 2 players", LaunchTarget::Game, Players(2), "e1l1.map",
       "duke3d.exe -map e1l1.map /q2 SETUPFILE duke3d.cfg"},
      {"game, 8 players", LaunchTarget::Game, Players(8), "e1l1.map",
       "duke3d.exe -map e1l1.map /q8 SETUPFILE duke3d.cfg"},
      {"game, players out of range", LaunchTarget::Game, Players(12), "e1l1.map",
       "duke3d.exe -map e1l1.map /q8 SETUPFILE duke3d.cfg"},
      {"game, players 0", LaunchTarget::Game, Players(0), "e1l1.map", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"game, renamed", LaunchTarget::Game, renamed, "E2L3.MAP", "DUKE3D -map E2L3.MAP SETUPFILE MINE.CFG"},
      {"setup", LaunchTarget::Setup, Players(4), "e1l1.map", "setup.exe SETUPFILE duke3d.cfg"},
      {"setup, renamed", LaunchTarget::Setup, renamed, "e1l1.map", "mysetup.exe SETUPFILE MINE.CFG"},
      {"build, the default map", LaunchTarget::MapEditor, Players(1), "e1l1.map", "build.exe e1l1.map"},
      {"build, a full path in the folder", LaunchTarget::MapEditor, Players(1), Folder + "/E1L2.MAP",
       "build.exe E1L2.MAP"},
      {"build, a full path below it", LaunchTarget::MapEditor, Players(1), Folder + "/maps/mine/E1L2.MAP",
       "build.exe maps\\mine\\E1L2.MAP"},
      {"build, typed with backslashes", LaunchTarget::MapEditor, Players(1), "maps\\x.map", "build.exe maps\\x.map"},
      {"build, through dots", LaunchTarget::MapEditor, Players(1), Folder + "/maps/.././y.map", "build.exe y.map"},
      {"editart", LaunchTarget::ArtEditor, Players(1), "/elsewhere/bad name.map", "editart.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<std::string> line = BuildCommandLine(c.target, c.settings, c.map, Folder);
    ASSERT_TRUE(line.ok()) << line.error().message;
    EXPECT_EQ(*line, c.line);
  }
}

// Each refusal names what it refuses and says that nothing was started.
TEST(BuildCommandLine, RefusalsNameTheirReason) {
  // Each row gives the inputs for one refusal. An empty program keeps the default names, and each
  // string in says must occur somewhere in the message.
  struct Case {
    const char* what;
    LaunchTarget target;
    std::string map;
    std::string config;
    std::string program;
    std::vector<std::string> says;
  };
  // With the 35 characters that follow the program in a one-player game line this makes 95, well
  // over the limit of 79.
  const std::string longName(60, 'a');
  // "/games/duke2" starts with the same characters as the folder, so comparing plain text prefixes
  // would wrongly let it in. Names are checked one path part at a time: "my_levels" has 9
  // characters where DOS allows 8, and the message quotes that part alone. The wording "holds a
  // space" is also expected for "a&b.map", which has none, so the same message serves for other
  // refused characters.
  const Case cases[] = {
      {"map outside the folder",
       LaunchTarget::Game,
       "/elsewhere/e1l1.map",
       "duke3d.cfg",
       "",
       {"\"/elsewhere/e1l1.map\"", "not in the current folder"}},
      {"map above the folder",
       LaunchTarget::MapEditor,
       "../e1l1.map",
       "duke3d.cfg",
       "",
       {"\"../e1l1.map\"", "not in the current folder"}},
      {"map beside the folder",
       LaunchTarget::MapEditor,
       "/games/duke2/e1l1.map",
       "duke3d.cfg",
       "",
       {"not in the current folder"}},
      {"the folder itself", LaunchTarget::MapEditor, Folder, "duke3d.cfg", "", {"not in the current folder"}},
      {"map with a long name",
       LaunchTarget::MapEditor,
       "mylevel_final.map",
       "duke3d.cfg",
       "",
       {"\"mylevel_final.map\" is not a DOS name"}},
      {"map in a long folder",
       LaunchTarget::MapEditor,
       Folder + "/my_levels/x.map",
       "duke3d.cfg",
       "",
       {"\"my_levels\" is not a DOS name"}},
      {"map with a space",
       LaunchTarget::Game,
       "my map.map",
       "duke3d.cfg",
       "",
       {"map name \"my map.map\"", "holds a space"}},
      {"map with a space in its folder",
       LaunchTarget::MapEditor,
       Folder + "/a b/x.map",
       "duke3d.cfg",
       "",
       {"holds a space"}},
      {"map with &", LaunchTarget::Game, "a&b.map", "duke3d.cfg", "", {"\"a&b.map\"", "holds a space"}},
      {"map with a redirection", LaunchTarget::MapEditor, "x.map>nul", "duke3d.cfg", "", {"\"x.map>nul\""}},
      {"map with a pipe", LaunchTarget::MapEditor, "a|b", "duke3d.cfg", "", {"\"a|b\""}},
      {"map with a variable", LaunchTarget::MapEditor, "%path%", "duke3d.cfg", "", {"\"%path%\""}},
      {"map with a quote", LaunchTarget::MapEditor, "it's.map", "duke3d.cfg", "", {"\"it's.map\""}},
      {"map with a control character", LaunchTarget::MapEditor, "a\tb.map", "duke3d.cfg", "", {"control character"}},
      {"configuration with a space",
       LaunchTarget::Setup,
       "e1l1.map",
       "my game.cfg",
       "",
       {"configuration file name \"my game.cfg\""}},
      {"configuration chaining a command", LaunchTarget::Game, "e1l1.map", "x.cfg&del", "", {"\"x.cfg&del\""}},
      {"configuration with ;", LaunchTarget::Setup, "e1l1.map", "a;b", "", {"\"a;b\""}},
      {"configuration with a double quote", LaunchTarget::Setup, "e1l1.map", "\"x\"", "", {"configuration file name"}},
      {"configuration with $ ( ) ^", LaunchTarget::Setup, "e1l1.map", "$(x)^", "", {"configuration file name"}},
      {"configuration with a line break", LaunchTarget::Setup, "e1l1.map", "a\nb", "", {"control character"}},
      {"a line of 80 characters",
       LaunchTarget::ArtEditor,
       "e1l1.map",
       "duke3d.cfg",
       std::string(80, 'e'),
       {"80 characters long", "at most 79"}},
      {"a long game line", LaunchTarget::Game, "e1l1.map", "duke3d.cfg", longName, {"characters long"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherSettings s;
    s.configFile = c.config;
    // Sets both programs at once, so a row can aim its long name at the game or the art editor
    // without a field for each.
    if (!c.program.empty()) s.gameProgram = s.artEditor = c.program;
    Result<std::string> line = BuildCommandLine(c.target, s, c.map, Folder);
    // The line is streamed only when the assertion fails, that is when a line was built after all,
    // so reading the value there is valid.
    ASSERT_FALSE(line.ok()) << *line;
    for (const std::string& part : c.says)
      EXPECT_NE(line.error().message.find(part), std::string::npos) << line.error().message;
    // Checked for each row, so a new kind of refusal has to end up with this sentence in its
    // message too.
    EXPECT_NE(line.error().message.find("Nothing was started."), std::string::npos);
  }
}

// Pins the limit from both sides, next to the 80-character refusal above: 79 passes and 80 does
// not.
TEST(BuildCommandLine, ALineOfExactly79CharactersIsKept) {
  LauncherSettings s;
  // The art editor's line is the program name alone, so the length of the name is the length of
  // the line.
  s.artEditor = std::string(79, 'e');
  EXPECT_TRUE(BuildCommandLine(LaunchTarget::ArtEditor, s, "e1l1.map", Folder).ok());
  // " -map e1l1.map SETUPFILE duke3d.cfg" is 35 characters.
  s.gameProgram = std::string(44, 'g');  // 44 + 35 = 79
  // Relies on the default player count adding no /q part; " /q2" would add 4 characters and push
  // the line to 83.
  EXPECT_TRUE(BuildCommandLine(LaunchTarget::Game, s, "e1l1.map", Folder).ok());
  // One more character makes 45 + 35 = 80, the shortest line that is refused.
  s.gameProgram += 'g';
  EXPECT_FALSE(BuildCommandLine(LaunchTarget::Game, s, "e1l1.map", Folder).ok());
}

// The same bad configuration name passes for the map editor, whose line leaves it out, and fails
// for setup, whose line carries it. The last check turns this round: setup takes no map, so a map
// outside the folder does not matter.
TEST(BuildCommandLine, OnlyTheNamesALineUsesAreChecked) {
  LauncherSettings s;
  s.configFile = "bad name.cfg";
  EXPECT_TRUE(BuildCommandLine(LaunchTarget::MapEditor, s, "e1l1.map", Folder).ok());
  EXPECT_FALSE(BuildCommandLine(LaunchTarget::Setup, s, "e1l1.map", Folder).ok());
  s.configFile = "duke3d.cfg";
  EXPECT_TRUE(BuildCommandLine(LaunchTarget::Setup, s, "/elsewhere/x.map", Folder).ok());
}

TEST(DosFileName, AZeroByteIsNoNameCharacter) {
  EXPECT_TRUE(IsGameFileName("E1L1.MAP"));
  // The explicit length 8 keeps the zero byte and what follows it. Built from the pointer alone,
  // the string would end at "E1" and the check would never see the zero byte.
  EXPECT_FALSE(IsGameFileName(std::string("E1\0L.MAP", 8)));
}

}  // namespace
}  // namespace tamsorix
