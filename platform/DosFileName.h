#pragma once
// The names DOS programs (the game and its tools) can use for a file.
#include <string_view>

namespace tamsorix {

// Whether `name` has the 8.3 form: 1 to 8 characters, then optionally a dot
// and 1 to 3 more, each an ASCII letter, a digit or one of _-~!#$%&'()@^{}.
bool IsGameFileName(std::string_view name);

}  // namespace tamsorix
