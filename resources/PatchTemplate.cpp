#include "resources/PatchTemplate.h"

#include <string>

namespace tamsorix {

const DialogTemplate& PatchTemplate() {
  static const DialogTemplate patch = [] {
    DialogTemplate d;
    d.id = PatchTemplateId;
    d.title = "Create patch file";
    d.width = 305;
    d.height = 272;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.contextHelp = true;
    d.controls = {
        {PatchCreate, ControlKind::PushButton, "Create Patch", 250, 24, 50, 14, StyleDefault | StyleGroup},
        {PatchCancel, ControlKind::PushButton, "Cancel", 250, 44, 50, 14, StyleGroup},
        {PatchEpisodeNote, ControlKind::Static,
         "Capitals will use the default red font, lower case will use a metallic font instead.", 12, 12, 132, 16,
         StyleCentre},
        {PatchEpisode1Label, ControlKind::Static, "Episode 1", 14, 32, 36, 12, StyleNone},
        {PatchEpisode2Label, ControlKind::Static, "Episode 2", 14, 52, 36, 12, StyleNone},
        {PatchEpisode3Label, ControlKind::Static, "Episode 3", 14, 72, 36, 12, StyleNone},
        {PatchEpisode1, ControlKind::Edit, "L.A. MELTDOWN", 54, 32, 88, 12,
         StyleBorder | StyleAutoHScroll | StyleGroup},
        {PatchEpisode2, ControlKind::Edit, "LUNAR APOCALYPSE", 54, 52, 88, 12,
         StyleBorder | StyleAutoHScroll | StyleGroup},
        {PatchEpisode3, ControlKind::Edit, "SHRAPNEL CITY", 54, 72, 88, 12,
         StyleBorder | StyleAutoHScroll | StyleGroup},
        {PatchFileLabel, ControlKind::Static, "Please enter the desired file name for the patch.", 160, 10, 76, 16,
         StyleCentre},
        {PatchFileField, ControlKind::Edit, "FILENAME", 164, 28, 68, 13,
         StyleBorder | StyleAutoHScroll | StyleUpperCase | StyleGroup},
        {PatchExeLabel, ControlKind::Static, "Please enter the desired file name for the patched executionable.", 160,
         46, 76, 24, StyleCentre},
        {PatchExeField, ControlKind::Edit, "FILENAME", 164, 74, 68, 13,
         StyleBorder | StyleAutoHScroll | StyleUpperCase | StyleGroup},
        {PatchWeaponsTitle, ControlKind::Static, "Weapons", 8, 95, 34, 9, StyleNone},
        {PatchWeaponDisableHeading, ControlKind::Static, "Disable", 50, 114, 26, 8, StyleNone},
        {PatchNumberHeading, ControlKind::Static, "New Weapon Number", 84, 96, 32, 26, StyleCentre},
        {PatchInventoryTitle, ControlKind::Static, "Inventory", 204, 95, 32, 9, StyleNone},
        {PatchInventoryHeading, ControlKind::Static, "Disable", 216, 116, 26, 8, StyleNone},
        {PatchNotice, ControlKind::Static,
         "This function is for D3D v1.3d only.\n\nNo responsibility is taken for the use of the program produced by "
         "this one.",
         132, 150, 60, 48, StyleCentre},
        {PatchWeaponsFrame, ControlKind::Frame, "", 4, 91, 124, 176, StyleNone},
        {PatchInventoryFrame, ControlKind::Frame, "", 196, 91, 106, 176, StyleNone},
        {PatchEpisodesFrame, ControlKind::Frame, "", 4, 4, 150, 88, StyleNone},
        {PatchFilesFrame, ControlKind::Frame, "", 153, 4, 91, 88, StyleNone},
    };
    for (int k = 1; k <= 10; ++k) {
      const int y = 14 * (k - 1);
      d.controls.push_back({PatchWeaponLabels[k - 1], ControlKind::Static, "Weapon " + std::to_string(k), 16, 124 + y,
                            40, 8, StyleNone});
      d.controls.push_back({PatchWeaponDisable[k - 1], ControlKind::AutoCheckBox, "", 58, 124 + y, 8, 8, StyleGroup});
      d.controls.push_back({PatchWeaponNumber[k - 1], ControlKind::Edit, std::to_string(k), 92, 122 + y, 16, 12,
                            StyleBorder | StyleNumber | StyleGroup});
    }
    const char* inventory[9] = {"Inventory",    "Invenroty Left", "Inventory Right", "Holoduke",  "Jetpack",
                                "Night Vision", "Medikit",        "Steroids",        "Quick Kick"};
    for (int j = 1; j <= 9; ++j)
      d.controls.push_back({PatchInventoryDisable[j - 1], ControlKind::AutoCheckBox, inventory[j - 1], 224,
                            126 + 14 * (j - 1), 64, 8, StyleGroup});
    return d;
  }();
  return patch;
}

}  // namespace tamsorix
