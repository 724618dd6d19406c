#include "resources/ExternalFileManagerTemplate.h"

namespace tamsorix {
namespace {

constexpr std::uint32_t NameField = StyleBorder | StyleAutoHScroll | StyleGroup;
// The names of the DOS programs keep to what DOS can read.
constexpr std::uint32_t ProgramField = NameField | StyleOemConvert;

}  // namespace

const DialogTemplate& ExternalFileManagerTemplate() {
  static const DialogTemplate manager = [] {
    DialogTemplate d;
    d.id = ExternalFileManagerTemplateId;
    d.title = "External file manager";
    d.width = 240;
    d.height = 134;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.contextHelp = true;
    d.controls = {
        {ExtNotice, ControlKind::Static,
         "Please note that to use these functions, this program should be run from the same directory as the "
         "duke3d.exe and "
         "utilities.\nDuke3D may not work with faked multipayer if you have demos in your current duke directory",
         12, 4, 168, 40, StyleNone},
        {ExtClose, ControlKind::PushButton, "Close", 184, 20, 50, 14, StyleGroup},
        {ExtGameProgram, ControlKind::Edit, "duke3d.exe", 12, 52, 104, 13, ProgramField, ExtNameLimit},
        {ExtSetupProgram, ControlKind::Edit, "setup.exe", 12, 68, 104, 12, ProgramField, ExtNameLimit},
        {ExtMapEditor, ControlKind::Edit, "build.exe", 12, 84, 104, 12, ProgramField, ExtNameLimit},
        {ExtArtEditor, ControlKind::Edit, "editart.exe", 12, 100, 104, 12, ProgramField, ExtNameLimit},
        {ExtConfigFile, ControlKind::Edit, "duke3d.cfg", 12, 116, 104, 12, NameField, ExtNameLimit},
        {ExtStartGame, ControlKind::PushButton, "Duke 3D", 124, 52, 44, 12, StyleGroup},
        {ExtStartSetup, ControlKind::PushButton, "Setup", 124, 68, 44, 12, StyleNone},
        {ExtStartMapEditor, ControlKind::PushButton, "Build", 124, 84, 44, 12, StyleNone},
        {ExtStartArtEditor, ControlKind::PushButton, "Editart", 124, 100, 44, 11, StyleNone},
        {ExtPlayersLabel, ControlKind::Static, "Number of players", 184, 60, 48, 16, StyleCentre},
        {ExtPlayers, ControlKind::Edit, "Players", 188, 84, 40, 13,
         StyleBorder | StyleAutoHScroll | StyleNumber | StyleGroup},
    };
    return d;
  }();
  return manager;
}

}  // namespace tamsorix
