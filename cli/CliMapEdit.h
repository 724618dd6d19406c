#pragma once
// tamsorix-cli map subcommands that change or explain a map: replace-pic,
// c9, cracks, sprite-info, sector-type.
#include <vector>

#include "cli/CliSupport.h"

namespace tamsorix::cli {

extern const char* MapEditUsage;

// These subcommands, for the map command's list.
std::vector<Subcommand> MapEditSubcommands();

}  // namespace tamsorix::cli
