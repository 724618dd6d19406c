#pragma once
// File-name buffers: every name a dialog asks for lives in a buffer of
// MaxPath characters (terminator included). A name that does not fit is
// refused, never cut.
//
// A name keeps the file it named when it was given: a relative name is
// taken in the folder that was current at that moment, so a later change of
// the current folder (a file dialog, an extraction destination) never makes
// it name another file. The name itself stays as given: it is what the file
// dialogs offer and what messages show.
#include <cstddef>
#include <string>
#include <string_view>

namespace tamsorix {

inline constexpr std::size_t MaxPath = 260;

class FileName {
 public:
  FileName() = default;
  // Returns false (and keeps the old name) when the text would not fit.
  // A relative name notes the current folder.
  bool Assign(std::string_view text);
  bool Append(std::string_view suffix) {
    if (text_.size() + suffix.size() >= MaxPath) return false;
    text_.append(suffix);
    return true;
  }
  static bool Fits(std::string_view text) { return text.size() < MaxPath; }
  // The name as given.
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  // The file it names: a relative name inside the folder it was given in
  // (separators as '/'); "" for an empty name.
  std::string path() const;
  // The folder a relative name was given in; "" for an absolute one (or
  // when the current folder could not be read, so the name is taken as it is).
  const std::string& folder() const { return folder_; }

 private:
  std::string text_;
  std::string folder_;
};

}  // namespace tamsorix
