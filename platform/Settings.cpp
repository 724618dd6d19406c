#include "platform/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return settings;
  if (status.type() != std::filesystem::file_type::regular)
    return MakeError(Error::Code::CannotOpen, "Cannot read the settings file " + path + ": it is not a file.");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return MakeError(Error::Code::CannotOpen,
                     "Cannot read the settings file " + path + ": " + std::strerror(errno) + ".");
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string_view line = Trimmed(text);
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
  if (in.bad()) return MakeError(Error::Code::Failed, "Cannot read the settings file " + path + ".");
  return settings;
}

}  // namespace tamsorix
