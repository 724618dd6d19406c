/*
 * Describes the group file dialog as data, built once and then shared. The left side shows one
 * directory as two parallel lists, names and sizes, where a row in one belongs to the same row in
 * the other. The right side holds the commands, each set inside its own frame. The status line
 * runs along the bottom.
 */
#include "resources/GroupManagerTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

DialogTemplate Build() {
  TemplateBuilder b(GroupManagerTemplateId, "Group file manager", 304, 224);
  b.WithContextHelp();
  b.Button(GrpOpen, "Open", 152, 12, 48, 16);
  b.Button(GrpNew, "New", 152, 32, 48, 16);
  b.Button(GrpClose, "Close", 152, 56, 48, 16);
  b.Button(GrpDelete, "Delete file", 232, 56, 48, 16);
  b.Button(GrpExtract, "Extract file", 152, 84, 48, 16);
  b.Button(GrpAdd, "Add file", 152, 144, 48, 16);
  b.Button(GrpMethod1, "Method 1", 144, 168, 36, 12);
  b.Button(GrpMethod2, "Method 2", 144, 188, 36, 12);
  b.Text(GrpNameHeading, "Name", 8, 4, 80, TextHeight, StyleCentre);
  b.Text(GrpSizeHeading, "Size", 96, 4, 36, TextHeight, StyleCentre);
  // Top and height must equal those of the size list, or linked rows would no longer stand side by
  // side. This list ends at 4 + 88 = 92, where the other begins.
  b.List(GrpNames, 4, 12, 88, 196, StyleExtendedSel | StyleVScroll | StyleBorder | StyleNotify);
  // Nothing can be selected here, so the user's choice of entries comes from the name list alone.
  b.List(GrpSizes, 92, 12, 44, 196, StyleNoSel | StyleNoScrollBar | StyleBorder);
  // Four lines share 32 units, 8 for each.
  b.Text(GrpInformation, "File name:\nFile size: 0\nNumber of entries: 0\nTotal data size: 0", 204, 12, 92, 32,
         StyleCentre);
  b.Text(GrpDestinationLabel, "Extraction Destination Path", 208, 84, 80, 16, StyleCentre);
  // Enter there would press Close (the dialog's button 1) and lose the open group.
  b.Edit(GrpDestination, "", 144, 104, 152, 28, StyleMultiline | StyleAutoVScroll | StyleBorder | StyleKeepsEnter);
  b.Text(GrpMethodLabel, "File Addition Method", 208, 144, 80, 16, StyleCentre);
  b.Text(GrpMethodText, "Please select a method", 184, 168, 112, 31);
  b.Text(GrpStatus, "Idle", 0, 212, 300, TextHeight, StyleCentre);
  b.Frame(GrpFileFrame, 140, 4, 160, 48);
  b.Frame(GrpCloseFrame, 140, 53, 72, 22);
  b.Frame(GrpDeleteFrame, 213, 53, 87, 22);
  b.Frame(GrpExtractFrame, 140, 76, 160, 60);
  b.Frame(GrpAddFrame, 140, 137, 160, 71);
  // The size list has no scroll bar: it follows the name list's top row.
  b.LinkScrolling(GrpNames, GrpSizes);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& GroupManagerTemplate() {
  static const DialogTemplate manager = Build();
  return manager;
}

}  // namespace tamsorix
