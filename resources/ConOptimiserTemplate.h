#pragma once
// Dialog template 7, "Optimise con file": the script to read, the file to
// write, a log file name, and the status line of the optimisation.
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int ConOptimiserTemplateId = 7;

enum ConOptimiserControl : int {
  ConStatusLabel = 101,
  ConBrowseInput = 102,
  ConBrowseOutput = 103,
  ConInputField = 104,  // the script to read
  ConInputLabel = 105,
  ConOutputLabel = 106,
  ConOptimise = 107,
  ConBrowseLog = 108,
  ConOutputField = 109,  // the file to write
  ConLogField = 110,     // read, never used
  ConInputFrame = 111,
  ConOutputFrame = 112,
  ConLogFrame = 113,
  ConLogBox = 114,      // kept unchecked
  ConVerboseBox = 115,  // kept checked
  ConStatusLine = 116,
  ConStatusFrame = 117,
  ConClose = 1,
};

const DialogTemplate& ConOptimiserTemplate();

}  // namespace tamsorix
