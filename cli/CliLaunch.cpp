// tamsorix-cli launch game|setup|build|editart: the external file manager's
// command lines from a terminal, with the same checks, started the same way.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "launch/CommandLine.h"
#include "launch/RunCommandLine.h"
#include "platform/ConsoleHost.h"
#include "platform/NumberText.h"

namespace tamsorix::cli {
namespace {

// Builds the command line for one of four programs, prints it and, unless this is a dry run, runs
// it. The first word picks a row of the target table, which also decides which settings field
// --program fills. Options are then parsed into the launcher settings, and the line is built from
// those, the map and the current folder.
const char* LaunchUsage =
    "usage: tamsorix-cli launch game|setup|build|editart [--map FILE] [--players N] [--cfg NAME]\n"
    "                                                   [--program NAME] [--dry-run]\n"
    "\n"
    "  Builds the command line the external file manager would run and prints it as\n"
    "  the last line; then runs it through COMSPEC, else cmd.exe on the PATH, else\n"
    "  DOSBox with the current folder as C: (and waits for it to end).\n"
    "    game     duke3d.exe -map MAP [/qN] SETUPFILE CFG\n"
    "    setup    setup.exe SETUPFILE CFG\n"
    "    build    build.exe MAP\n"
    "    editart  editart.exe\n"
    "  --map FILE      the map (default e1l1.map), in the current folder or below it\n"
    "  --players N     players of the game, 1 to 8 (outside is brought into range)\n"
    "  --cfg NAME      the configuration file (default duke3d.cfg)\n"
    "  --program NAME  the program to start instead of the default name\n"
    "  --dry-run       print the line, start nothing\n";

// Ties the word typed by the user to the launch target and to the settings field that holds its
// program name. The member pointer lets one --program option serve all four targets.
struct Target {
  const char* name;
  LaunchTarget target;
  std::string LauncherSettings::*program;
};

const Target Targets[] = {
    {"game", LaunchTarget::Game, &LauncherSettings::gameProgram},
    {"setup", LaunchTarget::Setup, &LauncherSettings::setupProgram},
    {"build", LaunchTarget::MapEditor, &LauncherSettings::mapEditor},
    {"editart", LaunchTarget::ArtEditor, &LauncherSettings::artEditor},
};

}  // namespace

int RunLaunchCommand(const Args& args) {
  // Help is asked for in the place of a program or an option; an option's
  // value is only its value ("--cfg -h" names a configuration file).
  auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h"; };
  if (!args.empty() && isHelp(args[0])) {
    std::fputs(LaunchUsage, stdout);
    return ExitOk;
  }
  if (args.empty()) return UsageError(LaunchUsage, "launch needs a program: game, setup, build or editart");
  const Target* target = nullptr;
  for (const Target& t : Targets)
    if (args[0] == t.name) target = &t;
  if (!target) return UsageError(LaunchUsage, "unknown program '" + args[0] + "'");

  LauncherSettings settings;
  std::string map = "e1l1.map";
  bool dryRun = false;
  // A name the dialog's fields can hold.
  auto name = [](const char* option, std::string& field) {
    return WithValue(option, [option, &field](const std::string& value) {
      // Longer names are refused outright and not cut, and the field then keeps its default.
      if (value.size() > static_cast<std::size_t>(LauncherNameLimit))
        return std::string(option) + " takes at most 79 characters";
      field = value;
      return std::string();
    });
  };
  bool help = false;
  const OptionRules rules{{Flag("--dry-run", dryRun), Ending("--help", help), Ending("-h", help), Value("--map", map),
                           WithValue("--players",
                                     [&settings](const std::string& value) {
                                       std::optional<std::int64_t> n = ParseDlgInt(value, true);
                                       if (!n) return std::string("--players takes a whole number");
                                       // Numbers out of range are not an error: 0 becomes 1 and 12
                                       // becomes 8. Only text that is no whole number is refused.
                                       settings.players = ClampPlayers(*n);
                                       return std::string();
                                     }),
                           name("--cfg", settings.configFile), name("--program", settings.*(target->program))},
                          UnknownOptions::All};
  Args none;
  if (!ParseOptions(Args(args.begin() + 1, args.end()), LaunchUsage, rules, none)) return ExitUsage;
  // Tested before anything is built, so asking for help after a program name never starts it.
  if (help) {
    std::fputs(LaunchUsage, stdout);
    return ExitOk;
  }

  // Read once and used both to build the line and to run it, so both steps work from the same
  // current folder.
  const LaunchEnvironment environment = ReadLaunchEnvironment();
  Result<std::string> line = BuildCommandLine(target->target, settings, map, environment.currentFolder);
  if (!line.ok()) return Fail(line.error().message);
  std::printf("%s\n", line->c_str());
  // Pushes the line out before the other program starts; otherwise it could appear after that
  // program's own output when stdout is a file or a pipe.
  std::fflush(stdout);
  // Comes after the line is built, so a dry run fails on the same bad map or settings that would
  // stop a real launch.
  if (dryRun) return ExitOk;
  ConsoleHost host;
  Result<void> ran = RunCommandLine(host, *line, environment);
  if (!ran.ok()) return Fail(ran.error().message);
  return ExitOk;
}

}  // namespace tamsorix::cli
