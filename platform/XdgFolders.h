#pragma once
// The user's base folders by the XDG base directory rules: the variable's
// value when it is an absolute path (a relative one is ignored), else the
// given folder under $HOME.
#include <cstdlib>
#include <optional>
#include <string>

namespace tamsorix {

// XdgBaseFolder("XDG_DATA_HOME", ".local/share"); nothing when neither the
// variable nor HOME names a folder.
inline std::optional<std::string> XdgBaseFolder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return std::string(value);
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return std::nullopt;
  return std::string(home) + "/" + underHome;
}

}  // namespace tamsorix
