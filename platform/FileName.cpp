/*
 * Stores a name together with the folder it was given in, and joins the two on request.
 */
#include "platform/FileName.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace tamsorix {

bool FileName::Assign(std::string_view text) {
  if (!Fits(text)) return false;
  text_.assign(text);
  folder_.clear();
  // Separators are normalised first, so a leading backslash also counts as absolute.
  if (!text_.empty() && NormaliseSeparators(text_)[0] != '/') {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (!ec) folder_ = current.string();
  }
  return true;
}

std::string FileName::path() const {
  const std::string name = NormaliseSeparators(text_);
  if (name.empty() || folder_.empty()) return name;
  // The root already ends in its separator.
  return folder_ == "/" ? "/" + name : folder_ + "/" + name;
}

}  // namespace tamsorix
