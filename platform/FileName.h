#pragma once
// File-name buffers: every name a dialog asks for lives in a buffer of
// MaxPath characters (terminator included). A name that does not fit is
// refused, never cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace tamsorix {

inline constexpr std::size_t MaxPath = 260;

class FileName {
 public:
  FileName() = default;
  // Returns false (and keeps the old name) when the text would not fit.
  bool Assign(std::string_view text) {
    if (text.size() >= MaxPath) return false;
    text_.assign(text);
    return true;
  }
  bool Append(std::string_view suffix) {
    if (text_.size() + suffix.size() >= MaxPath) return false;
    text_.append(suffix);
    return true;
  }
  static bool Fits(std::string_view text) { return text.size() < MaxPath; }
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace tamsorix
