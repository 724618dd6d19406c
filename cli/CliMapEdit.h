#pragma once
// tamsorix-cli map subcommands that change or explain a map: replace-pic,
// c9, cracks, sprite-info, sector-type.
#include <string>

#include "cli/CliSupport.h"

namespace tamsorix::cli {

extern const char* MapEditUsage;

// Runs `sub` when it is one of these subcommands, leaving its exit code in
// `exitCode`; false when `sub` is none of them.
bool RunMapEditCommand(const std::string& sub, const Args& args, int& exitCode);

}  // namespace tamsorix::cli
