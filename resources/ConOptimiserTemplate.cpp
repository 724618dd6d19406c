#include "resources/ConOptimiserTemplate.h"

namespace tamsorix {

const DialogTemplate& ConOptimiserTemplate() {
  static const DialogTemplate optimiser = [] {
    DialogTemplate d;
    d.id = ConOptimiserTemplateId;
    d.title = "Optimise con file";
    d.width = 262;
    d.height = 150;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.controls = {
        {ConInputFrame, ControlKind::Frame, "", 4, 4, 254, 32, StyleNone},
        {ConInputLabel, ControlKind::Static, "Original file", 10, 8, 80, 8, StyleNone},
        {ConInputField, ControlKind::Edit, "GAME.CON", 10, 18, 182, 12, StyleBorder | StyleAutoHScroll | StyleGroup},
        {ConBrowseInput, ControlKind::PushButton, "Browse", 200, 17, 52, 14, StyleGroup},
        {ConOutputFrame, ControlKind::Frame, "", 4, 38, 254, 32, StyleNone},
        {ConOutputLabel, ControlKind::Static, "Optimised file", 10, 42, 80, 8, StyleNone},
        {ConOutputField, ControlKind::Edit, "TEST.CON", 10, 52, 182, 12, StyleBorder | StyleAutoHScroll | StyleGroup},
        {ConBrowseOutput, ControlKind::PushButton, "Browse", 200, 51, 52, 14, StyleGroup},
        {ConLogFrame, ControlKind::Frame, "", 4, 72, 254, 32, StyleNone},
        {ConLogBox, ControlKind::AutoCheckBox, "Log file", 10, 76, 48, 10, StyleLeftText | StyleGroup},
        {ConLogField, ControlKind::Edit, "TEST.LOG", 10, 87, 182, 12, StyleBorder | StyleAutoHScroll | StyleGroup},
        {ConBrowseLog, ControlKind::PushButton, "Browse", 200, 86, 52, 14, StyleGroup},
        {ConVerboseBox, ControlKind::AutoCheckBox, "Verbose", 10, 111, 60, 10, StyleGroup},
        {ConOptimise, ControlKind::PushButton, "Optimise", 142, 109, 52, 14, StyleDefault | StyleGroup},
        {ConClose, ControlKind::PushButton, "Close", 200, 109, 52, 14, StyleGroup},
        {ConStatusFrame, ControlKind::Frame, "", 4, 128, 254, 18, StyleNone},
        {ConStatusLabel, ControlKind::Static, "Status:", 10, 133, 30, 8, StyleNone},
        {ConStatusLine, ControlKind::Static, "Idle", 42, 133, 210, 8, StyleNone},
    };
    return d;
  }();
  return optimiser;
}

}  // namespace tamsorix
