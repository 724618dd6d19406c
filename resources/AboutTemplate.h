#pragma once
// The About box (dialog template 8).
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int AboutDialogId = 8;
inline constexpr int AboutProductText = 107;   // product line and notice
inline constexpr int AboutSiteText = 104;      // the line above the addresses
inline constexpr int AboutFirstAddress = 108;  // read-only edit boxes
inline constexpr int AboutSecondAddress = 109;

inline constexpr const char* AboutFirstAddressText = "tamsorix.example.org";
inline constexpr const char* AboutSecondAddressText = "www.example.org/tamsorix";

const DialogTemplate& AboutDialogTemplate();

}  // namespace tamsorix
