#pragma once
// tamsorix-cli map show and map set: the fields of one record (or of the
// player start) as the editors show them, and changes to them stored as the
// editors' boxes store them.
#include <string>

#include "cli/CliSupport.h"

namespace tamsorix::cli {

extern const char* MapFieldsUsage;

// Runs `sub` when it is "show" or "set", leaving its exit code in `exitCode`.
bool RunMapFieldsCommand(const std::string& sub, const Args& args, int& exitCode);

}  // namespace tamsorix::cli
