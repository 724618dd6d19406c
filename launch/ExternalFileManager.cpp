/*
 * Connects the launcher dialog's controls to the settings and to the code that starts programs.
 * RunExternalFileManager binds the caller's settings and map name into a context that
 * ExternalFileManagerProc receives with every message. Opening fills the fields from the settings;
 * a start button goes through StartFromDialog, which stores its fields, builds a line and runs it;
 * every way of closing stores fields through StoreOnClose. The settings are changed in place, so
 * nothing has to be copied back afterwards.
 */
#include "launch/ExternalFileManager.h"

#include "platform/DialogHelp.h"
#include "resources/ExternalFileManagerTemplate.h"

namespace tamsorix {
namespace {

// Each pair ties a control to its help topic; the pair of zeros ends the table and must stay last.
constexpr HelpPair HelpPairs[] = {
    {ExtGameProgram, 200},
    {ExtSetupProgram, 201},
    {ExtMapEditor, 202},
    {ExtArtEditor, 203},
    {ExtConfigFile, 204},
    {ExtPlayers, 205},
    {ExtStartGame, 206},
    {ExtStartSetup, 207},
    {ExtStartMapEditor, 208},
    {ExtStartArtEditor, 209},
    {0, 0},
};

constexpr const char* ErrorTitle = "Error";

// A field as a buffer of the settings' size receives it.
std::string ReadName(const Dialog& dialog, int id) { return dialog.GetDlgItemText(id, LauncherNameLimit + 1); }

// Read as a signed number, so a typed -3 becomes 1. Unlike ReadPlayersForGame, this leaves the
// field as typed, since the dialog is about to close.
int TypedPlayers(const Dialog& dialog) { return ClampPlayers(dialog.GetDlgItemInt(ExtPlayers, nullptr, true)); }

// Before the game starts: the number brought into range, and the field
// corrected when it was outside.
void ReadPlayersForGame(Dialog& dialog, LauncherSettings& settings) {
  // The unclamped value is kept to see whether the field needs rewriting: 12 stores 8 and shows 8,
  // while 3 leaves the field untouched.
  const std::int64_t typed = dialog.GetDlgItemInt(ExtPlayers, nullptr, true);
  settings.players = ClampPlayers(typed);
  if (typed != settings.players) dialog.SetDlgItemInt(ExtPlayers, settings.players, true);
}

// The setup program's name is not read here; the settings keep the one stored by the last press of
// its start button, or the one they had before.
void StoreOnClose(const Dialog& dialog, LauncherSettings& settings) {
  settings.gameProgram = ReadName(dialog, ExtGameProgram);
  settings.configFile = ReadName(dialog, ExtConfigFile);
  settings.mapEditor = ReadName(dialog, ExtMapEditor);
  settings.artEditor = ReadName(dialog, ExtArtEditor);
  settings.players = TypedPlayers(dialog);
}

}  // namespace

HelpTable ExternalFileManagerHelp() { return HelpPairs; }

// The fields are stored before the line is built, so the settings keep what was typed even when
// the start is then refused. Only the fields this target uses are read; edits in the others wait
// for their own button or for closing.
void StartFromDialog(Dialog& dialog, LaunchTarget target, ExternalFileManagerContext& context) {
  LauncherSettings& s = context.settings;
  switch (target) {
    case LaunchTarget::Game:
      s.gameProgram = ReadName(dialog, ExtGameProgram);
      s.configFile = ReadName(dialog, ExtConfigFile);
      ReadPlayersForGame(dialog, s);
      break;
    case LaunchTarget::Setup:
      s.configFile = ReadName(dialog, ExtConfigFile);
      s.setupProgram = ReadName(dialog, ExtSetupProgram);
      break;
    case LaunchTarget::MapEditor: s.mapEditor = ReadName(dialog, ExtMapEditor); break;
    case LaunchTarget::ArtEditor: s.artEditor = ReadName(dialog, ExtArtEditor); break;
  }
  // One reading serves both steps: the map's name is made relative to the same current folder that
  // DOSBox would mount as C:. Reading it twice could let the two differ.
  const LaunchEnvironment environment = ReadLaunchEnvironment();
  // The map where it was named; refusals show the name as given.
  Result<std::string> line =
      BuildCommandLine(target, s, context.mapFileName.path(), environment.currentFolder, context.mapFileName.str());
  // A refused line is never run; its error takes the same path as a failed start, so one message
  // box serves both.
  Result<void> ran = line.ok() ? RunCommandLine(dialog.host(), *line, environment) : Result<void>(line.error());
  if (!ran.ok()) dialog.host().MessageBox(NoOwner, ran.error().message, ErrorTitle, MbButtons::Ok, MbIcon::Exclamation);
}

// Returns true for a message it has dealt with and false for one it leaves alone, such as a
// command from an unlisted control.
bool ExternalFileManagerProc(Dialog& dialog, const DialogMessage& message, ExternalFileManagerContext& context) {
  LauncherSettings& s = context.settings;
  switch (message.kind) {
    case DialogMessageKind::InitDialog:
      dialog.SetDlgItemText(ExtGameProgram, s.gameProgram);
      dialog.SetDlgItemText(ExtSetupProgram, s.setupProgram);
      dialog.SetDlgItemText(ExtMapEditor, s.mapEditor);
      dialog.SetDlgItemText(ExtArtEditor, s.artEditor);
      dialog.SetDlgItemText(ExtConfigFile, s.configFile);
      dialog.SetDlgItemInt(ExtPlayers, s.players, true);
      return true;
    case DialogMessageKind::Command:
      switch (message.id) {
        case ExtStartGame: StartFromDialog(dialog, LaunchTarget::Game, context); return true;
        case ExtStartSetup: StartFromDialog(dialog, LaunchTarget::Setup, context); return true;
        case ExtStartMapEditor: StartFromDialog(dialog, LaunchTarget::MapEditor, context); return true;
        case ExtStartArtEditor: StartFromDialog(dialog, LaunchTarget::ArtEditor, context); return true;
        // Cancel does not discard edits: it stores them just as Close does. The id handed to
        // EndDialog is the only difference between the two.
        case ExtClose:
        case IdCancel:
          StoreOnClose(dialog, s);
          dialog.EndDialog(message.id);
          return true;
        default: return false;
      }
    // The close box ends the dialog with IdCancel, the same id that the cancel command passes on.
    case DialogMessageKind::Close:
      StoreOnClose(dialog, s);
      dialog.EndDialog(IdCancel);
      return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, ExternalFileManagerHelp());
  }
  return false;
}

std::intptr_t RunExternalFileManager(LauncherSettings& settings, const FileName& mapFileName, Host& host) {
  // The context holds references and the lambda refers to the context, so both depend on this
  // frame staying alive while the modal dialog runs.
  ExternalFileManagerContext context{settings, mapFileName};
  return host.RunModal(
      ExternalFileManagerTemplate(),
      [&context](Dialog& dialog, const DialogMessage& message) {
        return ExternalFileManagerProc(dialog, message, context);
      },
      MainWindowId);
}

}  // namespace tamsorix
