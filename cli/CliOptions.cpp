/*
 * Describes options as callbacks that write into the caller's variables, and reads a command's
 * arguments against them in one pass from left to right. An argument that matches no option is
 * either refused, by the command's rule for unknown ones, or kept as positional. Those variables
 * must therefore outlive the reading. On failure the usage message has been given, and what was
 * set before it stays set.
 */
#include "cli/CliOptions.h"

#include <optional>

namespace tamsorix::cli {

Option Flag(std::string_view name, bool& on) {
  return {name,
          [&on](const std::string&) {
            on = true;
            return std::string();
          },
          false,
          {},
          false};
}

Option Ending(std::string_view name, bool& on) {
  Option ending = Flag(name, on);
  ending.ends = true;
  return ending;
}

Option WithValue(std::string_view name, TakeOption take, std::string needsValue) {
  if (needsValue.empty()) needsValue = std::string(name) + " needs a value";
  return {name, std::move(take), true, std::move(needsValue), false};
}

namespace {

bool LooksLikeOption(const std::string& a, UnknownOptions unknown) {
  switch (unknown) {
    case UnknownOptions::Passed: return false;
    case UnknownOptions::DoubleDashed: return a.starts_with("--");
    case UnknownOptions::Dashed: return a.starts_with('-');
    case UnknownOptions::All: return true;
  }
  return false;
}

// The option `a` names: "NAME", or "NAME=VALUE" for one with a value (that
// value then in `joined`); null when it names none.
const Option* Named(const std::vector<Option>& options, const std::string& a, std::optional<std::string>& joined) {
  for (const Option& o : options) {
    if (a == o.name) return &o;
    // The character after the name must be '=', so "--tones=3" does not match "--to". Flags have
    // no such form: "--all=1" counts as unknown.
    if (o.takesValue && a.size() > o.name.size() && a.starts_with(o.name) && a[o.name.size()] == '=') {
      joined = a.substr(o.name.size() + 1);
      return &o;
    }
  }
  return nullptr;
}

}  // namespace

bool ParseOptions(const Args& args, const char* usage, const OptionRules& rules, Args& positional) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string> value;
    const Option* option = Named(rules.options, a, value);
    if (!option) {
      if (LooksLikeOption(a, rules.unknown)) {
        UsageError(usage, "unknown option '" + a + "'" + std::string(rules.unknownSuffix));
        return false;
      }
      positional.push_back(a);
      continue;
    }
    if (option->takesValue && !value) {
      if (i + 1 == args.size()) {
        UsageError(usage, option->needsValue);
        return false;
      }
      // Moves past the value, so that it is not read again as an argument of its own.
      value = args[++i];
    }
    if (const std::string refused = option->take(value.value_or("")); !refused.empty()) {
      UsageError(usage, refused);
      return false;
    }
    if (option->ends) return true;
  }
  return true;
}

}  // namespace tamsorix::cli
