// tamsorix-cli: the tool's core from a terminal.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/ProgramInfo.h"
#include "cli/CliSupport.h"
#include "platform/Signals.h"

namespace {

using namespace tamsorix::cli;

// run gets the arguments after the command's name, and its return value becomes the exit status.
struct Group {
  const char* name;
  const char* summary;
  int (*run)(const Args&);
};

// Serves both the dispatch in main and the command list in the help, which follows this order. A
// new command needs a row here and its declaration in CliSupport.h.
const Group Groups[] = {
    {"map", "inspect and convert map files", RunMapCommand},
    {"con", "optimise CON scripts", RunConCommand},
    {"sample", "write a sample folder to try the tool on", RunSampleCommand},
    {"patch", "write the DOS patch program for duke3d.exe, or apply one", RunPatchCommand},
    {"grp", "create, list, extract, add to and delete from group files", RunGrpCommand},
    {"pal", "inspect, export and convert palette and lookup files", RunPalCommand},
    {"art", "list, export, import and lay out the game's tiles", RunArtCommand},
    {"launch", "start the game, its setup, its map editor or its art editor", RunLaunchCommand},
    {"backups", "list and restore the files that saves replaced", RunBackupsCommand},
};

// The stream is the caller's choice: stdout when the help was asked for, stderr when it follows a
// mistake.
void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: tamsorix-cli COMMAND [ARGUMENT]...\n"
               "Work on the maps, colour files, group files and CON scripts of Duke Nukem 3D\n"
               "v1.3D from a terminal, with the same core as the tamsorix window.\n"
               "\n"
               "Commands:\n");
  // Names are padded to eight columns; a longer one would push its summary out of line.
  for (const Group& g : Groups) std::fprintf(out, "  %-8s %s\n", g.name, g.summary);
  std::fprintf(out,
               "\n"
               "Options:\n"
               "  -h, --help     show this help and exit\n"
               "      --version  show the version and exit\n"
               "\n"
               "'tamsorix-cli COMMAND --help' tells more.\n"
               "\n"
               "Exit status: 0 on success, 1 on failure (with a one-line message on standard\n"
               "error), 2 on bad usage.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The help and the version come before anything else.
  if (argc >= 2) {
    // Looks at the first argument only. In "pal --help" the first is "pal", so the group answers
    // with its own help.
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
      PrintUsage(stdout);
      return ExitOk;
    }
    if (first == "--version") {
      std::fputs(tamsorix::VersionText("tamsorix-cli").c_str(), stdout);
      return ExitOk;
    }
  }
  // Comes before the dispatch so that it holds whichever command runs.
  tamsorix::IgnoreFileSizeSignal();
  // Must precede the lines below: without a command, argv + 2 would lie beyond argv + argc.
  if (argc < 2) {
    PrintUsage(stderr);
    return ExitUsage;
  }
  const std::string command = argv[1];
  // "tamsorix-cli pal info X" gives the command "pal" and the arguments "info" and "X"; a command
  // alone gives an empty list.
  Args args(argv + 2, argv + argc);
  for (const Group& g : Groups)
    if (command == g.name) return g.run(args);
  std::fprintf(stderr, "tamsorix-cli: unknown command '%s'\n", command.c_str());
  PrintUsage(stderr);
  return ExitUsage;
}
