#pragma once
// The script under work and its two buffers; the passes report through a
// StatusFeedback.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StatusFeedback.h"

namespace tamsorix {

// Both text buffers hold this many bytes; a script never grows past it.
inline constexpr std::int32_t ConBufferSize = 1048576;
inline constexpr std::size_t MaxIncludeName = 2047;
inline constexpr std::size_t MaxDefineName = 2047;
inline constexpr std::size_t MaxDefineValue = 127;

struct ConState {
  ConState() : ConText(std::make_unique<char[]>(ConBufferSize)), ConWork(std::make_unique<char[]>(ConBufferSize)) {}
  ConState(const ConState&) = delete;
  ConState& operator=(const ConState&) = delete;

  // Allocated once, for the whole run; zero-filled.
  std::unique_ptr<char[]> ConText;
  std::unique_ptr<char[]> ConWork;
  std::int32_t ConLength = 0;
  // Where comment removal and include splicing begin.
  std::int32_t ResumeOffset = 0;
  // Where the search for the next definition begins.
  std::int32_t DefineResume = 0;
  // Drive ("C:" or empty) and folder (ending in its separator, or empty)
  // of the main script: included names are taken relative to them.
  std::string MainDrive;
  std::string MainFolder;

  // The included files whose spliced text the search for includes is still
  // inside: the file, and how many bytes follow its text. A file found again
  // inside its own text would be spliced without end.
  struct OpenInclude {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t after = 0;
  };
  std::vector<OpenInclude> OpenIncludes;

  std::string_view Text() const { return {ConText.get(), static_cast<std::size_t>(ConLength)}; }
  // Puts `text` into both buffers and starts the offsets at 0; false (and
  // nothing changed) when it does not fit.
  bool SetText(std::string_view text);
};

// Results of IncludeFiles and ReplaceDefinitions.
inline constexpr int ConNoneLeft = 0;    // no directive left
inline constexpr int ConApplied = 1;     // one directive processed
inline constexpr int ConCannotOpen = 3;  // an include file failed to open
inline constexpr int ConRefused = 4;     // stopped with a message: too large or too long

// The three white-space characters of the scripts; a tab is text.
inline bool IsConSpace(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace tamsorix
