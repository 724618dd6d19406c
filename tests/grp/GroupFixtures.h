#pragma once
// Groups made by code for the tests, and a feedback that records what the
// operations show.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grp/GroupFeedback.h"

namespace tamsorix::test {

struct FixtureEntry {
  std::string name;  // up to 12 bytes as stored; shorter names are zero-padded
  std::string data;
  std::optional<std::int32_t> size = std::nullopt;  // the stored size when not the data's length
};

inline void AppendInt32(std::string& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Signature, count, directory and data, as the format lays them out.
inline std::string MakeGroupBytes(const std::vector<FixtureEntry>& entries,
                                  const std::string& signature = "Zorbelthwick") {
  std::string out = signature;
  AppendInt32(out, static_cast<std::int32_t>(entries.size()));
  for (const FixtureEntry& e : entries) {
    std::string name = e.name.substr(0, 12);
    name.resize(12, '\0');
    out += name;
    AppendInt32(out, e.size.value_or(static_cast<std::int32_t>(e.data.size())));
  }
  for (const FixtureEntry& e : entries) out += e.data;
  return out;
}

// Bytes that differ from one position to the next, seeded per entry.
inline std::string PatternBytes(std::size_t size, std::uint32_t seed) {
  std::string out(size, '\0');
  std::uint32_t x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    out[i] = static_cast<char>(x >> 24);
  }
  return out;
}

class RecordingFeedback : public GroupFeedback {
 public:
  struct Message {
    std::string text, title;
    bool operator==(const Message&) const = default;
  };
  std::vector<std::string> statuses;
  std::vector<Message> messages;
  std::vector<std::string> names, sizes;
  int reopened = 0;
  std::string information = "before";  // the information text as the dialog would show it

  void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
  void ShowMessage(std::string_view text, std::string_view title) override {
    messages.push_back({std::string(text), std::string(title)});
  }
  void ClearLists() override {
    names.clear();
    sizes.clear();
  }
  void AppendToLists(std::string_view name, std::string_view size) override {
    names.emplace_back(name);
    sizes.emplace_back(size);
  }
  void GroupClosed() override { information = EmptyGroupInfoText; }
  void GroupReopened(const GroupArchive& archive) override {
    ++reopened;
    information = GroupInfoText(archive);
  }
  void Reset() { *this = RecordingFeedback(); }
};

// A disk that is full beyond `bytes`: larger files cannot be written
// (the limit on file size, with its signal ignored so writes just fail).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace tamsorix::test
