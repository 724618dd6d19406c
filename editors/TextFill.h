#pragma once
// Fills the "%s" and "%i" places of a format with the given parts, in order
// (numbers are passed as their decimal text). "%%" is a single '%'; a place
// with no part left stays empty. Used instead of printf so that formats can
// live in data tables.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tamsorix {

inline std::string FillText(std::string_view format, std::initializer_list<std::string> parts) {
  std::string out;
  auto next = parts.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char c = format[i + 1];
      if (c == 's' || c == 'i') {
        if (next != parts.end()) out += *next++;
        ++i;
        continue;
      }
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace tamsorix
