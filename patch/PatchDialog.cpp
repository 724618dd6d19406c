/*
 * Runs the patch dialog: the host gets the template and the dialog procedure, and Create gathers
 * the controls into PatchOptions, asks for the patch to be made and shows the outcome. The dialog
 * ends with the id PatchCreate after a success and PatchCancel otherwise.
 */
#include "patch/PatchDialog.h"

#include "patch/PatchFile.h"
#include "resources/PatchTemplate.h"

namespace tamsorix {
namespace {

// The name fields are read as a buffer of 13 characters takes them.
constexpr std::size_t NameBuffer = 13;

void CreatePatchFromDialog(Dialog& dialog) {
  const PatchOutcome outcome = CreatePatch(GatherPatchOptions(dialog), "");
  dialog.host().MessageBox(NoOwner, outcome.text, outcome.title);
  // After a failure the dialog stays open, so the entries can be corrected and tried again.
  if (outcome.created) dialog.EndDialog(PatchCreate);
}

}  // namespace

PatchOptions GatherPatchOptions(const Dialog& dialog) {
  PatchOptions o;
  for (int e = 0; e < EpisodeCount; ++e) o.episodes[e] = dialog.GetDlgItemText(PatchEpisodeFields[e]);
  for (int k = 0; k < WeaponCount; ++k) {
    o.weapons[k].disabled = dialog.IsDlgButtonChecked(PatchWeaponDisable[k]) == ButtonChecked;
    // A disabled weapon's number is read too, but BuildPatchBlock ignores it.
    o.weapons[k].number = static_cast<int>(dialog.GetDlgItemInt(PatchWeaponNumber[k], nullptr, true));
  }
  for (int j = 0; j < InventoryCount; ++j)
    o.inventoryDisabled[j] = dialog.IsDlgButtonChecked(PatchInventoryDisable[j]) == ButtonChecked;
  o.patchName = dialog.GetDlgItemText(PatchFileField, NameBuffer);
  o.exeName = dialog.GetDlgItemText(PatchExeField, NameBuffer);
  return o;
}

// Returns true for a message it has handled; closing the window counts as Cancel.
bool PatchDialogProc(Dialog& dialog, const DialogMessage& message) {
  switch (message.kind) {
    case DialogMessageKind::Command:
      switch (message.id) {
        case PatchCreate: CreatePatchFromDialog(dialog); return true;
        case PatchCancel: dialog.EndDialog(PatchCancel); return true;
        default: return false;
      }
    case DialogMessageKind::Close: dialog.EndDialog(PatchCancel); return true;
    default: return false;
  }
}

std::intptr_t RunPatchDialog(Host& host, WindowId owner) {
  return host.RunModal(PatchTemplate(), PatchDialogProc, owner);
}

}  // namespace tamsorix
