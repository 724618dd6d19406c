/*
 * Builds the version and help texts as strings and works out which of them the command line asks
 * for. FindInfoRequest only picks the request; the texts come from VersionText and WindowHelpText,
 * and printing them is left to the caller. None of it needs a Program.
 */
#include "app/ProgramInfo.h"

#include <string_view>

#include "app/StartUp.h"

#ifndef TAMSORIX_VERSION
#error "the build defines TAMSORIX_VERSION (the project's version)"
#endif

namespace tamsorix {

// The macro must expand to a quoted string. The view points into that literal, so it stays valid
// for the whole run.
std::string_view ProgramVersion() { return TAMSORIX_VERSION; }

// With "tamsorix" and version 2.1 the first line reads "tamsorix 2.1". The text ends in a newline,
// so it can be printed as it is.
std::string VersionText(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += ProgramVersion();
  text +=
      "\n"
      "Copyright the Tamsorix authors.\n"
      "This is free software under the MIT licence: you may use, copy, change and\n"
      "pass it on under its terms. There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

// Apart from the map name the text is fixed, so a change to an option, folder or backup count it
// mentions needs a change here too.
std::string WindowHelpText() {
  std::string text =
      "Usage: tamsorix [OPTION]...\n"
      "Open the Tamsorix window, a workbench for levels and add-ons of Duke Nukem 3D\n"
      "v1.3D: BUILD maps, the game's palette and lookup files, group files, CON\n"
      "scripts, the DOS patch program for its executable and the game's own programs.\n"
      "\n"
      "Start it in the game's folder: it loads ";
  // The same constant that StartUp loads, so the help follows a change of the default map.
  text += DefaultMapName;
  text +=
      " from the current folder and\n"
      "opens in the map window when that worked, in the test window otherwise.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "Qt's own options (such as -platform NAME or -display DISPLAY) are taken too.\n"
      "\n"
      "Environment:\n"
      "  DISPLAY          the X screen the window opens on (or WAYLAND_DISPLAY);\n"
      "                   without one it says so and exits with status 1\n"
      "  XDG_CONFIG_HOME  holds tamsorix/settings.conf, the settings file shared with\n"
      "                   tamsorix-cli (else ~/.config)\n"
      "  XDG_DATA_HOME    holds tamsorix/backups, the last 10 versions of every file a\n"
      "                   save replaced (else ~/.local/share)\n"
      "  COMSPEC          the interpreter that starts the game's DOS programs; without\n"
      "                   it a cmd.exe on the PATH, else dosbox\n"
      "\n"
      "Files:\n"
      "  tamsorix.hlp     the help file: looked for in the current folder, beside the\n"
      "                   program, then in share/tamsorix/ of where it is installed\n"
      "\n"
      "tamsorix-cli does the same work from a terminal.\n";
  return text;
}

// Arguments must match exactly and the first match wins: "--version --help" gives Version. Others
// are passed over, not refused, since Qt takes options of its own.
InfoRequest FindInfoRequest(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-h" || a == "--help") return InfoRequest::Help;
    if (a == "--version") return InfoRequest::Version;
  }
  return InfoRequest::None;
}

}  // namespace tamsorix
