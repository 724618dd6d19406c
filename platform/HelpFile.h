#pragma once
// The tool's own help file "tamsorix.hlp": a text file of topics, each with
// a title, its text and the help context ids that lead to it.
//
//   Tamsorix help 1            the first line of every help file
//   == Title                   starts a topic
//   @contents                  this topic is the contents page
//   @context 300 301           context ids that show this topic
//   # ...                      a comment
//   any other line             the topic's text (blank lines part paragraphs)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

inline constexpr std::string_view HelpFileSignature = "Tamsorix help 1";

struct HelpTopic {
  std::string title;
  std::string text;
  std::vector<std::int32_t> contexts;
};

struct HelpFile {
  std::vector<HelpTopic> topics;
  std::size_t contents = 0;  // the contents page (the first topic unless one is marked)

  // The topic for a help context id, or null when no topic names it.
  const HelpTopic* FindContext(std::int32_t context) const;
  const HelpTopic& Contents() const { return topics[contents]; }
};

// Reads help source text (no signature line): what resources/help/ holds.
Result<HelpFile> ParseHelpSource(std::string_view text);
// The same, counting lines from `firstLine` in its messages.
Result<HelpFile> ParseHelpSource(std::string_view text, int firstLine);
// Reads a whole help file: the signature line, then help source.
Result<HelpFile> ParseHelpFile(std::string_view text);
Result<HelpFile> LoadHelpFile(std::string_view path);

}  // namespace tamsorix
