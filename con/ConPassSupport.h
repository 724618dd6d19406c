#pragma once
// Pieces the passes share: a bounded writer into the work buffer, the
// copy back, the frame of a pass, keyword tests, opening a script and, in
// sanitizer builds, a guard that makes any read of the text past ConLength
// an error.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "con/ConState.h"
#include "platform/Files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMSORIX_CON_ASAN 1
#endif
#endif
#if !defined(TAMSORIX_CON_ASAN) && defined(__SANITIZE_ADDRESS__)
#define TAMSORIX_CON_ASAN 1
#endif
#if defined(TAMSORIX_CON_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace tamsorix::con_detail {

// While it lives, the bytes of ConText past ConLength may not be touched.
class TailGuard {
 public:
  explicit TailGuard(const ConState& s) : text_(s.ConText.get()), length_(s.ConLength) {
#if defined(TAMSORIX_CON_ASAN)
    ASAN_POISON_MEMORY_REGION(text_ + length_, ConBufferSize - length_);
#endif
  }
  ~TailGuard() {
#if defined(TAMSORIX_CON_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(text_ + length_, ConBufferSize - length_);
#endif
  }
  TailGuard(const TailGuard&) = delete;
  TailGuard& operator=(const TailGuard&) = delete;

 private:
  const char* text_;
  std::int32_t length_;
};

// Writes into ConWork from a start position; refuses (and remembers) any
// byte that would not fit.
class WorkWriter {
 public:
  WorkWriter(char* work, std::int64_t start) : work_(work), pos_(start) {}
  bool Put(char c) {
    if (pos_ >= ConBufferSize) return overflow_ = true, false;
    work_[pos_++] = c;
    return true;
  }
  bool Put(const char* data, std::int64_t size) {
    if (size <= 0) return !overflow_;
    if (pos_ + size > ConBufferSize) return overflow_ = true, false;
    std::memcpy(work_ + pos_, data, static_cast<std::size_t>(size));
    pos_ += size;
    return true;
  }
  bool EndsWith(char c) const { return pos_ > 0 && work_[pos_ - 1] == c; }
  std::int64_t pos() const { return pos_; }
  bool overflow() const { return overflow_; }

 private:
  char* work_;
  std::int64_t pos_;
  bool overflow_ = false;
};

// Where a pass left the new text: ConWork from `from` to `length`; the
// bytes before `from` are the same in the old text and the new one.
struct WorkText {
  std::int64_t from = 0;
  std::int64_t length = 0;
};

// Makes the new text in the work buffer the text.
inline void CommitWork(ConState& s, WorkText work) {
  if (work.length > work.from)
    std::memcpy(s.ConText.get() + work.from, s.ConWork.get() + work.from,
                static_cast<std::size_t>(work.length - work.from));
  s.ConLength = static_cast<std::int32_t>(work.length);
}

// The frame of a pass that rewrites the text: its status text, then
// `pass(text, length, work)` reads the text (nothing past its length, which
// the guard enforces) and writes the new text into the work buffer; when it
// says where that stands, the new text becomes the text. False when the
// pass kept the text as it was.
template <class Pass>
bool RewriteText(ConState& s, StatusFeedback& report, std::string_view status, Pass&& pass) {
  report.SetStatus(status);
  std::optional<WorkText> written;
  {
    TailGuard guard(s);
    written = pass(static_cast<const char*>(s.ConText.get()), static_cast<std::int64_t>(s.ConLength), s.ConWork.get());
  }
  if (!written) return false;
  CommitWork(s, *written);
  return true;
}

// A script opened for reading, with its size; no file when it cannot be
// opened or its size cannot be told (a name holding a NUL opens nothing).
struct SizedFile {
  FilePtr file;
  long size = -1;

  // Reads the whole file into `to`; false when it fails.
  bool ReadInto(char* to) const {
    return size <= 0 || std::fread(to, 1, static_cast<std::size_t>(size), file.get()) == static_cast<std::size_t>(size);
  }
};

inline SizedFile OpenSized(std::string_view path) {
  SizedFile opened;
  opened.file = path.find('\0') == std::string_view::npos ? OpenForRead(path) : nullptr;
  if (opened.file && std::fseek(opened.file.get(), 0, SEEK_END) == 0) opened.size = std::ftell(opened.file.get());
  if (!opened.file || opened.size < 0 || std::fseek(opened.file.get(), 0, SEEK_SET) != 0) opened.file.reset();
  return opened;
}

// True when `word` stands at `i` (within the first n bytes).
inline bool At(const char* t, std::int64_t n, std::int64_t i, std::string_view word) {
  return i >= 0 && i + static_cast<std::int64_t>(word.size()) <= n && std::memcmp(t + i, word.data(), word.size()) == 0;
}

inline std::int64_t SkipWhite(const char* t, std::int64_t n, std::int64_t i) {
  while (i < n && IsConSpace(t[i])) ++i;
  return i;
}

// A name for a message: long ones are shortened, with the length said.
inline std::string Shown(std::string_view text) {
  if (text.size() <= 60) return std::string(text);
  return std::string(text.substr(0, 60)) + "... (" + std::to_string(text.size()) + " characters)";
}

inline constexpr const char* FeedbackTitle = "Feedback";

}  // namespace tamsorix::con_detail

namespace tamsorix::con_detail {

// The texts shared by both definition passes, so that they report alike.
inline std::string ReplacingText(std::string_view name, std::string_view value) {
  return "Replacing " + std::string(name) + " with " + std::string(value);
}
inline std::string DefineNameTooLong(std::string_view name) {
  return "The name of a definition is longer than " + std::to_string(MaxDefineName) + " characters: " + Shown(name) +
         ". Nothing was written.";
}
inline std::string DefineValueTooLong(std::string_view name, std::string_view value) {
  return "The value of the definition " + Shown(name) + " is longer than " + std::to_string(MaxDefineValue) +
         " characters: " + Shown(value) + ". Nothing was written.";
}
inline std::string DefinitionsTooLarge(std::string_view name, std::string_view value) {
  return "The script grows past " + std::to_string(ConBufferSize) + " bytes when " + Shown(name) +
         " is replaced with " + Shown(value) + ". Nothing was written.";
}

// Whether the text at i (a word start) opens a line that the definition
// pass leaves alone.
inline bool AtUntouchedLine(const char* t, std::int64_t n, std::int64_t i) {
  auto opens = [&](std::string_view word) {
    const std::int64_t end = i + static_cast<std::int64_t>(word.size());
    return end < n && (t[end] == ' ' || t[end] == '\r') && At(t, n, i, word);
  };
  return t[i] == 'd' && (opens("definequote") || opens("definelevelname"));
}

}  // namespace tamsorix::con_detail
