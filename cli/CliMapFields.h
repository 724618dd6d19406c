#pragma once
// tamsorix-cli map show and map set: the fields of one record (or of the
// player start) as the editors show them, and changes to them stored as the
// editors' boxes store them.
#include <vector>

#include "cli/CliSupport.h"

namespace tamsorix::cli {

extern const char* MapFieldsUsage;

// show and set, for the map command's list.
std::vector<Subcommand> MapFieldsSubcommands();

}  // namespace tamsorix::cli
