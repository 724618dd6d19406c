/*
 * Saves a variable's old value before each change and replays the saved values when the object is
 * destroyed. The environment belongs to the whole process, so the changes also reach programs
 * started meanwhile.
 */
#pragma once
// Environment variables set for one test and put back as they were after it.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamsorix::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const std::string& name, const std::string& value) { Set(name, value); }
  ~ScopedEnvironment() {
    // Newest first, so a variable changed twice ends at its first value: if it was unset, then set
    // to 1 and 2, it goes back to 1 and is then unset.
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const std::string& name, const std::string& value) {
    Keep(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Keep(name);
    ::unsetenv(name.c_str());
  }

 private:
  void Keep(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    // The value is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
    // "unset" apart from "empty".
    previous_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

}  // namespace tamsorix::test
