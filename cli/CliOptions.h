#pragma once
// The options of a tamsorix-cli command: flags ("--all") and options with a
// value ("--to FILE" or "--to=FILE"), read by one loop for every command.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CliSupport.h"

namespace tamsorix::cli {

// Takes an option's value (empty for a flag); the reason it is refused,
// empty when it is taken.
using TakeOption = std::function<std::string(const std::string& value)>;

struct Option {
  std::string_view name;
  TakeOption take;
  bool takesValue = false;
  // Said when no value follows ("NAME needs a value" when empty).
  std::string needsValue;
  // The arguments after it are not read (it asks for the help).
  bool ends = false;
};

// A flag that sets `on`.
Option Flag(std::string_view name, bool& on);
// A flag that sets `on` and ends the reading there.
Option Ending(std::string_view name, bool& on);
// An option with a value, handed to `take`.
Option WithValue(std::string_view name, TakeOption take, std::string needsValue = {});
// An option whose value is kept as it is written in `value` (a string, or
// an optional one that stays empty when the option is not given).
template <class Text>
Option Value(std::string_view name, Text& value, std::string needsValue = {}) {
  return WithValue(
      name,
      [&value](const std::string& given) {
        value = given;
        return std::string();
      },
      std::move(needsValue));
}

// Which arguments that name none of a command's options are refused as
// unknown options; the others are its positional arguments.
enum class UnknownOptions {
  Passed,        // none: they are positional (a subcommand may take them)
  DoubleDashed,  // those that start with "--"
  Dashed,        // those that start with "-"
  All,           // every one: the command takes no positional argument
};

struct OptionRules {
  OptionRules(std::vector<Option> options, UnknownOptions unknown = UnknownOptions::DoubleDashed,
              std::string_view unknownSuffix = {})
      : options(std::move(options)), unknown(unknown), unknownSuffix(unknownSuffix) {}

  std::vector<Option> options;
  UnknownOptions unknown;
  // Said after "unknown option 'X'" ("for map check").
  std::string_view unknownSuffix;
};

// Hands each option of `args` (the value of an option with a value is the
// next argument, whatever it is) to its Option and the other arguments, in
// order, to `positional`. False, after a usage message, for an unknown
// option, a missing value or a refused one.
bool ParseOptions(const Args& args, const char* usage, const OptionRules& rules, Args& positional);

}  // namespace tamsorix::cli
