#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tamsorix {
namespace {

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
    if (key.empty())
      return MakeError(Error::Code::BadFormat,
                       path + ", line " + std::to_string(number) + ": expected \"key = value\".");
    std::string_view value = Trimmed(line.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    settings.push_back({std::string(key), std::string(value), number});
  }
  return settings;
}

std::string ShownSettingText(std::string_view text) {
  constexpr std::size_t Longest = 100;
  std::string shown;
  for (char c : text.substr(0, Longest)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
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
