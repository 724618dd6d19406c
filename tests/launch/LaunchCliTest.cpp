// tamsorix-cli launch: the line it prints, how it runs it, its refusals.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ShellQuote;
using test::TempDir;

// Builds a shell command. The environment goes in front as assignments or an env call, and the
// arguments are passed on as shell text, so callers quote what needs it. An empty environment
// leaves just a leading space, which the shell ignores.
test::ProgramRun Cli(const std::string& environment, const std::string& arguments) {
  return test::RunProgram(environment + " " + ShellQuote(TAMSORIX_CLI) + " launch " + arguments);
}

TEST(LaunchCli, DryRunsPrintTheLineWithTheSettingsStartValuesAsDefaults) {
  // The program inherits this folder as its current one, which lets the full path of the LEVELS
  // map shrink to a relative one. That map is never created, so a dry run goes by the name alone.
  TempDir dir(true);
  struct Case {
    std::string arguments;
    std::string line;
  };
  // Players follow the dialog's rule: -2 becomes 1 and adds no switch, 12 becomes 8 and gives /q8.
  const Case cases[] = {
      {"game", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"game --players 4", "duke3d.exe -map e1l1.map /q4 SETUPFILE duke3d.cfg"},
      {"game --players -2", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"game --players 12 --cfg MINE.CFG --program GAME.EXE", "GAME.EXE -map e1l1.map /q8 SETUPFILE MINE.CFG"},
      {"game --map " + ShellQuote(dir / "LEVELS/E2L1.MAP"), "duke3d.exe -map LEVELS\\E2L1.MAP SETUPFILE duke3d.cfg"},
      {"setup", "setup.exe SETUPFILE duke3d.cfg"},
      {"build", "build.exe e1l1.map"},
      {"build --map x.map --program B.EXE", "B.EXE x.map"},
      {"editart", "editart.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::ProgramRun run = Cli("", c.arguments + " --dry-run");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, c.line + "\n");
  }
}

TEST(LaunchCli, RunsTheLineThroughCOMSPECAsTwoArguments) {
  TempDir dir(true);
  // The made program is told to exit with 3, so that the status 0 checked below cannot be its own.
  const std::string env = "COMSPEC=" + ShellQuote(RECORD_ARGUMENTS) +
                          " RECORD_ARGUMENTS_TO=" + ShellQuote(dir / "args") + " RECORD_ARGUMENTS_EXIT=3";
  const test::ProgramRun run = Cli(env, "build");
  EXPECT_EQ(run.status, 0) << run.out;                   // started: the program's own exit code tells nothing
  EXPECT_EQ(run.out, "build.exe e1l1.map\nout\nerr\n");  // the line, then what the made program printed
  // Each argument is recorded with a closing NUL: 3 bytes for "/c" and 19 for the line make 22.
  // The length must be given, since a string built from the bare literal would stop at the first
  // NUL.
  EXPECT_EQ(dir.Read("args"), std::string("/c\0build.exe e1l1.map\0", 22));
}

TEST(LaunchCli, RefusalsAndFailuresExitWith1AndOneLine) {
  TempDir dir(true);
  TempDir empty;
  struct Case {
    std::string environment;
    std::string arguments;
    std::string says;
  };
  // An empty third entry marks a line that must be accepted. The art editor takes no arguments, so
  // its 79 letters are the whole line and just fit; 50 letters for the game grow by 35 to 85 and
  // do not. In the printf case the double quotes keep the newline inside one argument.
  const Case cases[] = {
      {"", "game --map /elsewhere/e1l1.map", "is not in the current folder"},
      {"", "game --map 'my map.map'", "holds a space"},
      {"", "setup --cfg 'a.cfg&del'", "\"a.cfg&del\""},
      {"", "build --map LONGNAME99.MAP", "is not a DOS name"},
      {"", "editart --program " + std::string(79, 'e') + " --dry-run", ""},  // fits: 79
      {"", "game --program " + std::string(50, 'g'), "at most 79"},
      // The program's name and the configuration's are checked as the map's.
      {"", "game --program 'duke3d.exe&del' --dry-run", "The program name \"duke3d.exe&del\""},
      {"", "setup --program 'setup.exe;x' --dry-run", "The program name \"setup.exe;x\""},
      {"", "build --program 'build.exe x' --dry-run", "The program name \"build.exe x\""},
      {"", "editart --program \"$(printf 'editart.exe\\nformat')\" --dry-run", "The program name"},
      {"", "game --cfg -h --dry-run", "The configuration file name \"-h\" is not a DOS name"},
      {"", "setup --cfg LONGCONFIG.CFG --dry-run", "is not a DOS name"},
      {"", "setup --cfg 'C:\\GAMES\\DUKE3D.CFG' --dry-run", ""},  // a folder before the name is the user's
      {"env -u COMSPEC PATH=" + ShellQuote(empty.path()), "editart", "Nothing can start \"editart.exe\""},
      {"env -u COMSPEC PATH=" + ShellQuote(empty.path()), "editart", "COMSPEC is not set"},
      {"env COMSPEC= PATH=" + ShellQuote(empty.path()), "editart", "COMSPEC is empty"},
      {"COMSPEC=" + ShellQuote(dir / "none"), "editart", "Cannot start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::ProgramRun run = Cli(c.environment, c.arguments);
    // Split off here because searching for an empty text would match any output and prove nothing.
    if (c.says.empty()) {
      EXPECT_EQ(run.status, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("tamsorix-cli: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

TEST(LaunchCli, BadUsageExitsWith2) {
  // Mistakes in the command itself give 2, apart from the 1 for a refused line. The last case
  // shows that 80 characters for a file name count as such a mistake, one more than the dialog's
  // fields take.
  for (const char* arguments :
       {"", "doom", "game --players", "game --players many", "game --speed 3",
        "game --cfg " /* 80 */ "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(Cli("", arguments).status, 2);
  }
  // Asked for after the word launch, help is no mistake and exits with 0.
  const test::ProgramRun help = Cli("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("game|setup|build|editart"), std::string::npos);
}

}  // namespace
}  // namespace tamsorix
