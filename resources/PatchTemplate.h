#pragma once
// Dialog template 6, "Create patch file": new episode names, a new number
// or none for each weapon key, the inventory keys to disable, and the names
// of the patch program and of the executable it writes.
#include <array>

#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int PatchTemplateId = 6;

enum PatchControl : int {
  PatchCreate = 1,
  PatchCancel = 2,
  PatchWeaponDisableHeading = 101,
  PatchEpisode1 = 111,
  PatchEpisode2 = 112,
  PatchEpisode3 = 113,
  PatchEpisode1Label = 135,
  PatchEpisode2Label = 136,
  PatchEpisode3Label = 137,
  PatchNumberHeading = 133,
  PatchEpisodeNote = 134,
  PatchFileField = 138,  // upper case only
  PatchExeLabel = 139,
  PatchInventoryHeading = 150,
  PatchWeaponsTitle = 154,
  PatchInventoryTitle = 155,
  PatchExeField = 156,  // upper case only
  PatchFileLabel = 157,
  PatchNotice = 159,
  // Frames, grouping only.
  PatchWeaponsFrame = 151,
  PatchInventoryFrame = 152,
  PatchEpisodesFrame = 153,
  PatchFilesFrame = 158,
  PatchWeapon10Disable = 160,  // the weapon 10 disable box, an id of ours
};

// Weapon key k (1..10) at [k-1]: its row label, disable box and number field.
inline constexpr std::array<int, 10> PatchWeaponLabels = {117, 118, 119, 120, 121, 122, 123, 124, 126, 125};
inline constexpr std::array<int, 10> PatchWeaponDisable = {115, 116, 114, 127, 128,
                                                           129, 130, 131, 132, PatchWeapon10Disable};
inline constexpr std::array<int, 10> PatchWeaponNumber = {140, 141, 142, 143, 144, 145, 146, 147, 148, 149};
// Inventory key j (1..9) at [j-1]: its disable box.
inline constexpr std::array<int, 9> PatchInventoryDisable = {102, 103, 104, 105, 106, 107, 108, 109, 110};
inline constexpr std::array<int, 3> PatchEpisodeFields = {PatchEpisode1, PatchEpisode2, PatchEpisode3};

const DialogTemplate& PatchTemplate();

}  // namespace tamsorix
