/*
 * Turns help text into a list of topics in one pass over its lines, stopping at the first
 * malformed line with an error that gives its number. Loading a file reads the bytes, checks the
 * signature line and hands the remainder to the source parser, which can also be called directly
 * on text without a signature. A failure returns an error instead of a partial result, so a parsed
 * HelpFile has at least one topic and a contents index that is in range.
 */
#include "platform/HelpFile.h"

#include <charconv>
#include <set>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

constexpr std::size_t kHelpFileLimit = 4u << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

Error Bad(int line, std::string_view what) {
  return MakeError(Error::Code::BadFormat, Format("The help file is damaged (line %d: %.*s).", line,
                                                  static_cast<int>(what.size()), what.data()));
}

// The parser ends each stored line with a newline, blank ones included, so trailing blank lines
// are cut once the topic is complete.
void FinishText(HelpTopic& topic) {
  while (!topic.text.empty() && topic.text.back() == '\n') topic.text.pop_back();
}

}  // namespace

const HelpTopic* HelpFile::FindContext(std::int32_t context) const {
  for (const HelpTopic& t : topics)
    for (std::int32_t c : t.contexts)
      if (c == context) return &t;
  return nullptr;
}

Result<HelpFile> ParseHelpSource(std::string_view text) { return ParseHelpSource(text, 1); }

Result<HelpFile> ParseHelpSource(std::string_view text, int firstLine) {
  HelpFile file;
  // Shared by all topics, so an id leads to one topic at most and the order FindContext searches
  // in does not matter.
  std::set<std::int32_t> seen;
  bool marked = false;
  // One less than the first line, because the loop counts up before it looks at a line.
  int lineNumber = firstLine - 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.starts_with("#")) continue;
    if (line.starts_with("==")) {
      const std::string_view title = Trim(line.substr(2));
      if (title.empty()) return Bad(lineNumber, "a topic without a title");
      if (!file.topics.empty()) FinishText(file.topics.back());
      file.topics.push_back(HelpTopic{std::string(title), {}, {}});
      continue;
    }
    if (file.topics.empty()) {
      if (line.empty()) continue;
      return Bad(lineNumber, "text before the first topic");
    }
    HelpTopic& topic = file.topics.back();
    if (line == "@contents") {
      if (marked) return Bad(lineNumber, "a second contents page");
      marked = true;
      file.contents = file.topics.size() - 1;
      continue;
    }
    // The prefix also matches a word such as "@contexts", so the character after it must be a
    // blank before ids are read.
    if (line.starts_with("@context")) {
      std::string_view ids = line.substr(8);
      if (ids.empty()) return Bad(lineNumber, "@context without an id");
      if (ids.front() != ' ' && ids.front() != '\t') return Bad(lineNumber, "an unknown command");
      ids = Trim(ids);
      while (!ids.empty()) {
        std::size_t gap = ids.find_first_of(" \t");
        std::string_view word = ids.substr(0, gap);
        std::int32_t id = 0;
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
        // from_chars stops at the first character it cannot use: "30x" yields 30 without an error,
        // and only the end pointer shows that the word is not a number.
        if (ec != std::errc() || ptr != word.data() + word.size())
          return Bad(lineNumber, "a context id that is not a number");
        if (!seen.insert(id).second) return Bad(lineNumber, "a context id given twice");
        topic.contexts.push_back(id);
        ids = gap == std::string_view::npos ? std::string_view() : Trim(ids.substr(gap));
      }
      continue;
    }
    if (line.starts_with("@")) return Bad(lineNumber, "an unknown command");
    // Blank lines ahead of a topic's first text are dropped; later ones are kept as paragraph
    // breaks.
    if (line.empty() && topic.text.empty()) continue;
    topic.text.append(line);
    topic.text.push_back('\n');
  }
  if (file.topics.empty()) return MakeError(Error::Code::BadFormat, "The help file has no topics.");
  FinishText(file.topics.back());
  return file;
}

Result<HelpFile> ParseHelpFile(std::string_view text) {
  const std::size_t end = text.find('\n');
  if (Trim(text.substr(0, end)) != HelpFileSignature)
    return MakeError(Error::Code::BadFormat, "This is not a Tamsorix help file.");
  return ParseHelpSource(end == std::string_view::npos ? std::string_view() : text.substr(end + 1), 2);
}

Result<HelpFile> LoadHelpFile(std::string_view path) {
  Result<std::string> bytes = ReadWholeFile(path, kHelpFileLimit);
  if (!bytes) return bytes.error();
  return ParseHelpFile(*bytes);
}

}  // namespace tamsorix
