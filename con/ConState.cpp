/*
 * Loads a script into both buffers and restarts the offsets and the open-include list; MainDrive
 * and MainFolder stay as they were.
 */
#include "con/ConState.h"

#include <cstring>

namespace tamsorix {

bool ConState::SetText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(ConBufferSize)) return false;
  if (!text.empty()) {
    std::memcpy(ConText.get(), text.data(), text.size());
    std::memcpy(ConWork.get(), text.data(), text.size());
  }
  ConLength = static_cast<std::int32_t>(text.size());
  ResumeOffset = 0;
  DefineResume = 0;
  OpenIncludes.clear();
  return true;
}

}  // namespace tamsorix
