#pragma once
// How numbers typed into dialog fields are read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamsorix {

// The dialog manager's integer rule: leading spaces, an optional '-' (only
// when `isSigned`), then digits only. Anything else, or a value that does
// not fit in 32 bits, is no number.
std::optional<std::int64_t> ParseDlgInt(std::string_view text, bool isSigned);

// A "%li" field of a 32-bit value: base 10 as strtol reads it (leading white
// space, optional sign, digits up to the first other character; no digits
// reads 0), with the result clamped to 32 bits as a 32-bit long would be.
std::int32_t ReadLong32(std::string_view text);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tamsorix
