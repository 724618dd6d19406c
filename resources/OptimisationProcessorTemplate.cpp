#include "resources/OptimisationProcessorTemplate.h"

namespace tamsorix {

const DialogTemplate& OptimisationProcessorTemplate() {
  static const DialogTemplate processor = [] {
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
  return processor;
}

}  // namespace tamsorix
