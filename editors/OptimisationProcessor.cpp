/*
 * Drives a modal dialog whose replace command changes one image number to another across a map.
 * RunOptimisationProcessor binds the map and the optional history into a callback, and
 * OptimisationProcessorProc sorts each message into setup, command, closing or help. Of these only
 * the replace command is handed the map. It reads the controls afresh each time, so no settings
 * live outside the dialog.
 */
#include "editors/OptimisationProcessor.h"

#include <optional>

#include "map/BulkOperations.h"
#include "map/MapHistory.h"
#include "platform/DialogHelp.h"
#include "resources/OptimisationProcessorTemplate.h"

namespace tamsorix {
namespace {

// Control id -> help context id.
constexpr HelpPair HelpPairs[] = {
    {OptWalls, 600},         {OptFloors, 601},  {OptCeilings, 602},
    {OptSprites, 603},       {OptReplace, 604}, {OptNewImage, 605},
    {OptOriginalImage, 606}, {OptClose, 607},   {0, 0},
};

bool Ticked(const Dialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) == ButtonChecked; }

}  // namespace

HelpTable OptimisationProcessorHelp() { return HelpPairs; }

void ReplaceImageNumbers(Dialog& dialog, MapDocument& map, EditHistory* history) {
  ImageReplacement r;
  r.from = static_cast<std::int32_t>(dialog.GetDlgItemInt(OptOriginalImage, nullptr, true));
  r.to = static_cast<std::int32_t>(dialog.GetDlgItemInt(OptNewImage, nullptr, true));
  r.ceilings = Ticked(dialog, OptCeilings);
  r.floors = Ticked(dialog, OptFloors);
  r.walls = Ticked(dialog, OptWalls);
  r.sprites = Ticked(dialog, OptSprites);
  std::optional<MapStep> step;
  // Without a history the optional stays empty and the same replacement runs unrecorded.
  if (history) step.emplace(*history, map, ReplacementStep);
  const ReplacementCounts counts = ReplaceImageNumbers(map, r);
  // Destroys the step here, so that it spans the replacement alone and has ended before the
  // message box opens.
  step.reset();
  dialog.host().MessageBox(NoOwner, ReplacementMessage(counts, r.from, r.to), ReplacementTitle, MbButtons::Ok,
                           MbIcon::None);
}

bool OptimisationProcessorProc(Dialog& dialog, const DialogMessage& message, MapDocument& map, EditHistory* history) {
  switch (message.kind) {
    case DialogMessageKind::InitDialog:
      dialog.SetDlgItemText(OptOriginalImage, "0");
      dialog.SetDlgItemText(OptNewImage, "0");
      for (int id : {OptCeilings, OptFloors, OptWalls, OptSprites}) dialog.CheckDlgButton(id, ButtonUnchecked);
      return true;
    case DialogMessageKind::Command:
      switch (message.id) {
        case OptReplace: ReplaceImageNumbers(dialog, map, history); return true;
        case OptClose:
        case IdOk:
        // The id that ended the dialog is handed on as its result.
        case IdCancel: dialog.EndDialog(message.id); return true;
        default: return false;
      }
    // Closing the window gives the same result as the cancel command.
    case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
    case DialogMessageKind::Help:
    case DialogMessageKind::ContextMenu: return AnswerHelpRequest(dialog, message, OptimisationProcessorHelp());
  }
  return false;
}

std::intptr_t RunOptimisationProcessor(MapDocument& map, Host& host, WindowId owner, EditHistory* history) {
  // The lambda refers to the caller's map instead of copying it, so replacements act on the map
  // being edited.
  return host.RunModal(
      OptimisationProcessorTemplate(),
      [&map, history](Dialog& dialog, const DialogMessage& message) {
        return OptimisationProcessorProc(dialog, message, map, history);
      },
      owner);
}

}  // namespace tamsorix
