#pragma once
// A reporter that keeps every status text and message, and a few helpers
// for running passes on a text.
#include <string>
#include <string_view>
#include <vector>

#include "con/ConState.h"

namespace tamsorix::test {

struct RecordingReporter : StatusFeedback {
  std::vector<std::string> statuses;
  std::vector<std::string> messages;  // "title: text"
  std::vector<std::string> all;       // both, in order
  void SetStatus(std::string_view text) override {
    statuses.emplace_back(text);
    all.emplace_back(text);
  }
  void ShowMessage(std::string_view text, std::string_view title) override {
    messages.push_back(std::string(title) + ": " + std::string(text));
    all.push_back(messages.back());
  }
};

}  // namespace tamsorix::test
