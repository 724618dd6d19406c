#pragma once
// Dialog template 5, "Group file manager": the directory of one group file
// in two lists, its information text, the extraction destination, the
// adding methods and the status line.
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int GroupManagerTemplateId = 5;

enum GroupManagerControl : int {
  GrpClose = 1,
  GrpNames = 101,  // list: entry names, several selectable
  GrpSizes = 102,  // list: entry sizes, no selection
  GrpExtract = 103,
  GrpDestination = 104,  // edit: the extraction destination folder
  GrpNameHeading = 105,
  GrpSizeHeading = 106,
  GrpStatus = 107,  // the status line
  GrpAdd = 108,
  GrpDelete = 109,
  GrpOpen = 110,
  GrpNew = 111,
  GrpDestinationLabel = 112,
  GrpMethodLabel = 114,
  GrpMethod1 = 116,
  GrpMethod2 = 117,
  GrpMethodText = 118,   // the chosen method's description
  GrpInformation = 120,  // file name, size, entries, data size
  // Frames, grouping only.
  GrpFileFrame = 113,     // Open, New and the information
  GrpExtractFrame = 115,  // extraction and its destination
  GrpAddFrame = 119,      // adding and its methods
  GrpCloseFrame = 121,
  GrpDeleteFrame = 122,
};

const DialogTemplate& GroupManagerTemplate();

}  // namespace tamsorix
