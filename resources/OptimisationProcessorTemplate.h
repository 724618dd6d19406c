#pragma once
// Dialog template 3, "Optimisation processor": replaces one picture number
// by another on the kinds of record ticked.
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int OptimisationProcessorTemplateId = 3;

enum OptimisationProcessorControl : int {
  OptNewImage = 101,       // edit: the picture number put in its place
  OptOriginalImage = 102,  // edit: the picture number to replace
  OptFloors = 103,
  OptWalls = 104,
  OptSprites = 105,
  OptCeilings = 107,
  OptOriginalLabel = 109,
  OptNewLabel = 110,
  OptClose = 304,
  OptReplace = 306,
};

const DialogTemplate& OptimisationProcessorTemplate();

}  // namespace tamsorix
