/*
 * Describes the patch dialog as data, built on first use and then shared. The episode and file
 * fields are placed one by one, while the weapon and inventory rows come from loops. Those loops
 * take their control ids from the arrays in the header, so position k - 1 ties together the label,
 * box and field of one key.
 */
#include "resources/PatchTemplate.h"

#include <string>

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

constexpr std::uint32_t NameField = EditBox | StyleGroup;
// The two file names add upper case to the common style; episode names don't, because there the
// case of a letter chooses the font.
constexpr std::uint32_t FileField = NameField | StyleUpperCase;

DialogTemplate Build() {
  TemplateBuilder b(PatchTemplateId, "Create patch file", 305, 272);
  b.WithContextHelp();
  b.Button(PatchCreate, "Create Patch", 250, 24, 50, ButtonHeight, StyleDefault | StyleGroup);
  b.Button(PatchCancel, "Cancel", 250, 44, 50, ButtonHeight, StyleGroup);
  b.Text(PatchEpisodeNote, "Capitals will use the default red font, lower case will use a metallic font instead.", 12,
         12, 132, 16, StyleCentre);
  b.Text(PatchEpisode1Label, "Episode 1", 14, 32, 36, 12);
  b.Text(PatchEpisode2Label, "Episode 2", 14, 52, 36, 12);
  b.Text(PatchEpisode3Label, "Episode 3", 14, 72, 36, 12);
  b.Edit(PatchEpisode1, "L.A. MELTDOWN", 54, 32, 88, EditHeight, NameField);
  b.Edit(PatchEpisode2, "LUNAR APOCALYPSE", 54, 52, 88, EditHeight, NameField);
  b.Edit(PatchEpisode3, "SHRAPNEL CITY", 54, 72, 88, EditHeight, NameField);
  b.Text(PatchFileLabel, "Please enter the desired file name for the patch.", 160, 10, 76, 16, StyleCentre);
  b.Edit(PatchFileField, "FILENAME", 164, 28, 68, 13, FileField);
  b.Text(PatchExeLabel, "Please enter the desired file name for the patched executionable.", 160, 46, 76, 24,
         StyleCentre);
  b.Edit(PatchExeField, "FILENAME", 164, 74, 68, 13, FileField);
  b.Text(PatchWeaponsTitle, "Weapons", 8, 95, 34, 9);
  b.Text(PatchWeaponDisableHeading, "Disable", 50, 114, 26, TextHeight);
  b.Text(PatchNumberHeading, "New Weapon Number", 84, 96, 32, 26, StyleCentre);
  b.Text(PatchInventoryTitle, "Inventory", 204, 95, 32, 9);
  b.Text(PatchInventoryHeading, "Disable", 216, 116, 26, TextHeight);
  b.Text(PatchNotice,
         "This function is for D3D v1.3d only.\n\nNo responsibility is taken for the use of the program produced by "
         "this one.",
         132, 150, 60, 48, StyleCentre);
  b.Frame(PatchWeaponsFrame, 4, 91, 124, 176);
  b.Frame(PatchInventoryFrame, 196, 91, 106, 176);
  b.Frame(PatchEpisodesFrame, 4, 4, 150, 88);
  b.Frame(PatchFilesFrame, 153, 4, 91, 88);
  // Rows are 14 units apart: weapon 1 has its label at 124 and weapon 10 at 124 + 126 = 250,
  // inside the frame that ends at 267.
  for (int k = 1; k <= 10; ++k) {
    const int y = 14 * (k - 1);
    // Take ids from the arrays, not by counting up: the labels of weapons 9 and 10 are 126 and
    // 125.
    b.Text(PatchWeaponLabels[k - 1], "Weapon " + std::to_string(k), 16, 124 + y, 40, TextHeight);
    // The caption is empty because the row label to the left already names the weapon.
    b.Check(PatchWeaponDisable[k - 1], "", 58, 124 + y, 8, 8, StyleGroup);
    // Each key starts with its own number, so weapon 3 shows "3".
    b.Edit(PatchWeaponNumber[k - 1], std::to_string(k), 92, 122 + y, 16, EditHeight,
           StyleBorder | StyleNumber | StyleGroup);
  }
  // The order must match PatchInventoryDisable, since a name is paired with its id by index alone.
  const char* inventory[9] = {"Inventory",    "Invenroty Left", "Inventory Right", "Holoduke",  "Jetpack",
                              "Night Vision", "Medikit",        "Steroids",        "Quick Kick"};
  for (int j = 1; j <= 9; ++j)
    b.Check(PatchInventoryDisable[j - 1], inventory[j - 1], 224, 126 + 14 * (j - 1), 64, 8, StyleGroup);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& PatchTemplate() {
  static const DialogTemplate patch = Build();
  return patch;
}

}  // namespace tamsorix
