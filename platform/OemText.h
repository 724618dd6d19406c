#pragma once
// Text as the DOS code page (437) holds it: the names of programs that are
// started under DOS, typed into boxes that keep only what DOS can read.
#include <string>
#include <string_view>

namespace tamsorix {

// `text` (UTF-8) with each character the DOS code page holds kept as it is
// and each other one, and each byte that is not UTF-8, turned into '?'.
std::string OemConvertTyped(std::string_view text);

}  // namespace tamsorix
