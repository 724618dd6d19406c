#pragma once
// What the two programs say about themselves before anything else (no
// display, no files, no settings): their version and licence, and the
// window's usage.
#include <string>
#include <string_view>

namespace tamsorix {

// The release as the build names it, for example "2.1".
std::string_view ProgramVersion();

// "PROGRAM VERSION", then the copyright and licence lines: what --version
// prints.
std::string VersionText(std::string_view program);

// What `tamsorix --help` prints.
std::string WindowHelpText();

enum class InfoRequest { None, Help, Version };

// The window's request among its arguments (argv[0] is the program): the
// first of -h, --help and --version, or None.
InfoRequest FindInfoRequest(int argc, const char* const* argv);

}  // namespace tamsorix
