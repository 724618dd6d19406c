#include "con/ConState.h"

#include <cstring>

namespace tamsorix {

ConState::ConState()
    : ConText(std::make_unique<char[]>(ConBufferSize)), ConWork(std::make_unique<char[]>(ConBufferSize)) {}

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
