/*
 * Supplies the starting choices; weapons[0] gets number 1 and weapons[9] gets 10, none of them
 * disabled.
 */
#include "patch/PatchOptions.h"

namespace tamsorix {

PatchOptions TemplatePatchOptions() {
  PatchOptions options;
  options.episodes = {"L.A. MELTDOWN", "LUNAR APOCALYPSE", "SHRAPNEL CITY"};
  for (int k = 0; k < WeaponCount; ++k) options.weapons[k] = WeaponChoice{false, k + 1};
  options.patchName = "FILENAME";
  options.exeName = "FILENAME";
  return options;
}

}  // namespace tamsorix
