/*
 * Describes the launcher dialog as data, built on first use and shared by later callers. Four
 * program names each sit beside the button that starts them, and a fifth field holds the
 * configuration file. All five names share one length limit, and the player count is a separate
 * field.
 */
#include "resources/ExternalFileManagerTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

constexpr std::uint32_t NameField = EditBox | StyleGroup;
// The names of the DOS programs keep to what DOS can read.
constexpr std::uint32_t ProgramField = NameField | StyleOemConvert;

DialogTemplate Build() {
  TemplateBuilder b(ExternalFileManagerTemplateId, "External file manager", 240, 134);
  b.WithContextHelp();
  b.Text(ExtNotice,
         "Please note that to use these functions, this program should be run from the same directory as the "
         "duke3d.exe and "
         "utilities.\nDuke3D may not work with faked multipayer if you have demos in your current duke directory",
         12, 4, 168, 40);
  b.Button(ExtClose, "Close", 184, 20, 50, ButtonHeight, StyleGroup);
  // The rows are 16 units apart; a start button shares the top of its field (52, 68, 84, 100), so
  // move both together.
  b.Edit(ExtGameProgram, "duke3d.exe", 12, 52, 104, 13, ProgramField, ExtNameLimit);
  b.Edit(ExtSetupProgram, "setup.exe", 12, 68, 104, EditHeight, ProgramField, ExtNameLimit);
  b.Edit(ExtMapEditor, "build.exe", 12, 84, 104, EditHeight, ProgramField, ExtNameLimit);
  b.Edit(ExtArtEditor, "editart.exe", 12, 100, 104, EditHeight, ProgramField, ExtNameLimit);
  b.Edit(ExtConfigFile, "duke3d.cfg", 12, 116, 104, EditHeight, NameField, ExtNameLimit);
  b.Button(ExtStartGame, "Duke 3D", 124, 52, 44, 12, StyleGroup);
  b.Button(ExtStartSetup, "Setup", 124, 68, 44, 12);
  b.Button(ExtStartMapEditor, "Build", 124, 84, 44, 12);
  b.Button(ExtStartArtEditor, "Editart", 124, 100, 44, 11);
  b.Text(ExtPlayersLabel, "Number of players", 184, 60, 48, 16, StyleCentre);
  // The field opens with a word, not a number, so its text holds no count until the user changes
  // it.
  b.Edit(ExtPlayers, "Players", 188, 84, 40, 13, EditBox | StyleNumber | StyleGroup);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& ExternalFileManagerTemplate() {
  static const DialogTemplate manager = Build();
  return manager;
}

}  // namespace tamsorix
