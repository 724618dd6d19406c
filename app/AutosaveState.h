#pragma once
// The documents the tool holds (the map and the two colour files) and what
// it keeps for their autosaves: how often they are written (the
// `autosave-seconds` setting; 0: never) and, per document, the autosave
// this run wrote and whether a write that failed has been reported since
// the last one that worked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tamsorix {

inline constexpr int DefaultAutosaveSeconds = 60;

enum class Document : std::uint8_t { Map, Palette, Lookup };
inline constexpr Document AllDocuments[] = {Document::Map, Document::Palette, Document::Lookup};
inline constexpr std::size_t DocumentCount = std::size(AllDocuments);

struct AutosaveState {
  int seconds = DefaultAutosaveSeconds;
  // By Document: the name its autosave was last written for this run (empty:
  // none), and whether a failed write has been reported.
  std::array<std::string, DocumentCount> written{};
  std::array<bool, DocumentCount> failureReported{};
};

}  // namespace tamsorix
