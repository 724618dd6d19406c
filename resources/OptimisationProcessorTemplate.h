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

inline const DialogTemplate& OptimisationProcessorTemplate() {
  static const DialogTemplate t = [] {
    DialogTemplate d;
    d.id = OptimisationProcessorTemplateId;
    d.title = "Optimisation processor";
    d.width = 190;
    d.height = 78;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.contextHelp = true;
    d.controls = {
        {OptOriginalLabel, ControlKind::Static, "Original image", 7, 9, 56, 8, StyleNone},
        {OptOriginalImage, ControlKind::Edit, "", 66, 7, 56, 12, StyleBorder | StyleAutoHScroll | StyleGroup},
        {OptNewLabel, ControlKind::Static, "New image", 7, 26, 56, 8, StyleNone},
        {OptNewImage, ControlKind::Edit, "", 66, 24, 56, 12, StyleBorder | StyleAutoHScroll | StyleGroup},
        {OptCeilings, ControlKind::AutoCheckBox, "Ceilings", 7, 44, 50, 10, StyleGroup},
        {OptFloors, ControlKind::AutoCheckBox, "Floors", 66, 44, 50, 10, StyleNone},
        {OptWalls, ControlKind::AutoCheckBox, "Walls", 7, 58, 50, 10, StyleNone},
        {OptSprites, ControlKind::AutoCheckBox, "Sprites", 66, 58, 50, 10, StyleNone},
        {OptReplace, ControlKind::PushButton, "Replace", 133, 7, 50, 14, StyleGroup},
        {OptClose, ControlKind::PushButton, "Close", 133, 24, 50, 14, StyleDefault},
    };
    return d;
  }();
  return t;
}

}  // namespace tamsorix
