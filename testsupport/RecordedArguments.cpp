/*
 * Splits the file at its zero bytes, so an empty argument survives as an empty string; bytes after
 * the last zero are dropped.
 */
#include "testsupport/RecordedArguments.h"

#include "testsupport/TempDir.h"

namespace tamsorix::test {

std::vector<std::string> ReadRecordedArguments(const std::string& path) {
  std::vector<std::string> words;
  std::string word;
  for (char c : ReadFileBytes(path)) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

}  // namespace tamsorix::test
