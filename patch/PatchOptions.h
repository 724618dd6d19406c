#pragma once
// The choices of "Create patch file": new episode names, a new key number
// (or none) for each of the ten weapon keys, the inventory keys to disable,
// and the two file names, as the dialog's fields hold them.
#include <array>
#include <string>

namespace tamsorix {

inline constexpr int EpisodeCount = 3;
inline constexpr int WeaponCount = 10;
inline constexpr int InventoryCount = 9;

struct WeaponChoice {
  bool disabled = false;
  int number = 0;  // as typed; a field without a number gives 0
};

struct PatchOptions {
  std::array<std::string, EpisodeCount> episodes;
  std::array<WeaponChoice, WeaponCount> weapons;         // weapon k at [k-1]
  std::array<bool, InventoryCount> inventoryDisabled{};  // key j at [j-1], dialog order
  std::string patchName;                                 // field text, before normalising
  std::string exeName;
};

// The values the dialog starts with: the game's episode names, weapon k as
// number k, nothing disabled, both names FILENAME.
PatchOptions TemplatePatchOptions();

}  // namespace tamsorix
