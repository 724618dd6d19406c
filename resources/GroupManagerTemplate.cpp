#include "resources/GroupManagerTemplate.h"

namespace tamsorix {

const DialogTemplate& GroupManagerTemplate() {
  static const DialogTemplate manager = [] {
    DialogTemplate d;
    d.id = GroupManagerTemplateId;
    d.title = "Group file manager";
    d.width = 304;
    d.height = 224;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.contextHelp = true;
    d.controls = {
        {GrpOpen, ControlKind::PushButton, "Open", 152, 12, 48, 16, StyleNone},
        {GrpNew, ControlKind::PushButton, "New", 152, 32, 48, 16, StyleNone},
        {GrpClose, ControlKind::PushButton, "Close", 152, 56, 48, 16, StyleNone},
        {GrpDelete, ControlKind::PushButton, "Delete file", 232, 56, 48, 16, StyleNone},
        {GrpExtract, ControlKind::PushButton, "Extract file", 152, 84, 48, 16, StyleNone},
        {GrpAdd, ControlKind::PushButton, "Add file", 152, 144, 48, 16, StyleNone},
        {GrpMethod1, ControlKind::PushButton, "Method 1", 144, 168, 36, 12, StyleNone},
        {GrpMethod2, ControlKind::PushButton, "Method 2", 144, 188, 36, 12, StyleNone},
        {GrpNameHeading, ControlKind::Static, "Name", 8, 4, 80, 8, StyleCentre},
        {GrpSizeHeading, ControlKind::Static, "Size", 96, 4, 36, 8, StyleCentre},
        {GrpNames, ControlKind::ListBox, "", 4, 12, 88, 196,
         StyleExtendedSel | StyleVScroll | StyleBorder | StyleNotify},
        {GrpSizes, ControlKind::ListBox, "", 92, 12, 44, 196, StyleNoSel | StyleNoScrollBar | StyleBorder},
        {GrpInformation, ControlKind::Static, "File name:\nFile size: 0\nNumber of entries: 0\nTotal data size: 0", 204,
         12, 92, 32, StyleCentre},
        {GrpDestinationLabel, ControlKind::Static, "Extraction Destination Path", 208, 84, 80, 16, StyleCentre},
        {GrpDestination, ControlKind::Edit, "", 144, 104, 152, 28, StyleMultiline | StyleAutoVScroll | StyleBorder},
        {GrpMethodLabel, ControlKind::Static, "File Addition Method", 208, 144, 80, 16, StyleCentre},
        {GrpMethodText, ControlKind::Static, "Please select a method", 184, 168, 112, 31, StyleNone},
        {GrpStatus, ControlKind::Static, "Idle", 0, 212, 300, 8, StyleCentre},
        {GrpFileFrame, ControlKind::Frame, "", 140, 4, 160, 48, StyleNone},
        {GrpCloseFrame, ControlKind::Frame, "", 140, 53, 72, 22, StyleNone},
        {GrpDeleteFrame, ControlKind::Frame, "", 213, 53, 87, 22, StyleNone},
        {GrpExtractFrame, ControlKind::Frame, "", 140, 76, 160, 60, StyleNone},
        {GrpAddFrame, ControlKind::Frame, "", 140, 137, 160, 71, StyleNone},
    };
    // The size list has no scroll bar: it follows the name list's top row.
    d.linkedLists = {{GrpNames, GrpSizes}};
    return d;
  }();
  return manager;
}

}  // namespace tamsorix
