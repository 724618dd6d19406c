/*
 * Finds, reads and edits the "key = value" settings file. The path from SettingsFilePath goes to
 * ReadSettingsFile or WriteSettingLine, and an empty path means no settings to the first but an
 * error to the second. The writer scans the raw bytes by itself instead of using the reader's
 * list, so that comments, order and line ends survive; the two must therefore agree on what counts
 * as a setting line. Both rely on Trimmed for that.
 */
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace tamsorix {
namespace {

// A '\r' is dropped only at the end, which makes CRLF files read like LF ones. The result is a
// view into the caller's text and lives no longer than it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string SettingsFilePath() {
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/tamsorix/settings.conf";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/tamsorix/settings.conf";
  return {};
}

Result<std::vector<Setting>> ReadSettingsFile(const std::string& path) {
  std::vector<Setting> settings;
  if (path.empty()) return settings;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return settings;
    return MakeError(Error::Code::CannotOpen,
                     "Cannot read the settings file " + path + ": " + std::strerror(errno) + ".");
  }
  // Checked before opening, because opening a FIFO for reading would block until something writes
  // to it.
  if (!S_ISREG(st.st_mode))
    return MakeError(Error::Code::CannotOpen, "Cannot read the settings file " + path + ": it is not a file.");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return MakeError(Error::Code::CannotOpen,
                     "Cannot read the settings file " + path + ": " + std::strerror(errno) + ".");
  std::string all;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, as close may change errno.
      const int err = errno;
      ::close(fd);
      return MakeError(Error::Code::Failed, "Cannot read the settings file " + path + ": " + std::strerror(err) + ".");
    }
    if (n == 0) break;
    all.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A byte-order mark that an editor put at the start is not part of the
  // first key.
  std::string_view rest = all;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = Trimmed(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(0, equals));
    // A line without '=' was given an empty key above, so it fails here along with "= value". This
    // also keeps `equals + 1` below from being computed on npos.
    if (key.empty())
      return MakeError(Error::Code::BadFormat,
                       path + ", line " + std::to_string(number) + ": expected \"key = value\".");
    std::string_view value = Trimmed(line.substr(equals + 1));
    // The size check keeps a lone quote as it is, while a pair with nothing between gives an empty
    // value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Repeated keys are all kept, in file order; the line number lets a caller point at the entry.
    settings.push_back({std::string(key), std::string(value), number});
  }
  return settings;
}

Result<void> WriteSettingLine(const std::string& path, std::string_view key, std::string_view value) {
  if (path.empty())
    return MakeError(Error::Code::CannotCreate,
                     "There is no settings file to write: neither XDG_CONFIG_HOME nor HOME is set.");
  std::string all;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    Result<std::string> bytes = ReadWholeFile(path, 1u << 20);
    // A file that exists but cannot be read stops the write. Going on with `all` empty would
    // replace the user's settings with a single line.
    if (!bytes)
      return MakeError(Error::Code::CannotOpen, "Cannot read the settings file " + path + ": " + bytes.error().message);
    all = std::move(*bytes);
  } else if (errno != ENOENT) {
    return MakeError(Error::Code::CannotOpen,
                     "Cannot read the settings file " + path + ": " + std::strerror(errno) + ".");
  } else {
    std::error_code failed;
    std::filesystem::create_directories(FolderOf(path), failed);
    if (failed)
      return MakeError(Error::Code::CannotCreate,
                       "Cannot make the folder of the settings file " + path + ": " + failed.message() + ".");
  }
  // The last line that sets the key, as the reader takes the last one.
  std::size_t lineStart = std::string::npos, lineEnd = std::string::npos;
  // Runs to the end without stopping at a match, so a later line for the same key overrides an
  // earlier one. `lineEnd` is the position of the '\n', or the file's size when the last line has
  // none.
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    std::string_view line = Trimmed(std::string_view(all).substr(at, end - at));
    if (at == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const std::size_t equals = line.find('=');
    if (!line.empty() && line.front() != '#' && equals != std::string_view::npos &&
        Trimmed(line.substr(0, equals)) == key) {
      lineStart = at;
      lineEnd = end;
    }
    at = end + 1;
  }
  const std::string text = std::string(key) + " = " + std::string(value);
  if (lineStart == std::string::npos) {
    // Without this the new setting would be glued to an unfinished last line.
    if (!all.empty() && all.back() != '\n') all += '\n';
    all += text + "\n";
  } else {
    // Keep a byte-order mark and a carriage return that the line had.
    std::string replacement = text;
    if (lineStart == 0 && all.compare(0, 3, "\xEF\xBB\xBF") == 0) replacement = "\xEF\xBB\xBF" + replacement;
    if (lineEnd > lineStart && all[lineEnd - 1] == '\r') replacement += '\r';
    // The '\n' lies outside the replaced range and stays. In "a = 1\r\nb = 2\n", setting a to 5
    // replaces bytes 0 to 5 with "a = 5\r".
    all.replace(lineStart, lineEnd - lineStart, replacement);
  }
  Result<void> saved = SaveBytesByRename(path, all.data(), all.size());
  if (!saved) return MakeError(saved.error().code, "Cannot write the settings file: " + saved.error().message);
  return {};
}

std::string ShownSettingText(std::string_view text) {
  constexpr std::size_t Longest = 100;
  std::string shown;
  // The limit counts bytes of the input, before escaping, so the shown text can be longer than
  // 100.
  for (char c : text.substr(0, Longest)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
      // High half first, then low: byte 27 gives 1 and 11, shown as \x1b.
      shown += hex[u >> 4];
      shown += hex[u & 15];
    } else {
      shown += c;
    }
  }
  if (text.size() > Longest) shown += "...";
  return shown;
}

}  // namespace tamsorix
