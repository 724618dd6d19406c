// tamsorix-cli con ...
#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "con/ConOptimise.h"
#include "platform/TerminalProgress.h"

namespace tamsorix::cli {
namespace {

// Hands a main CON script and an output path to OptimiseConScript, with progress shown in the
// terminal, and turns its result into an exit code. The only choice made here is which definition
// pass runs.
const char* ConUsage =
    "usage: tamsorix-cli con optimise MAIN OUT [--direct]\n"
    "\n"
    "  optimise  removes comments, splices the included files (named relative to\n"
    "            MAIN's folder), substitutes the definitions and squeezes white\n"
    "            space; OUT is written only when every pass succeeded\n"
    "  --direct  use the reference definition pass (one rescan per definition)\n";

int ConOptimise(const Args& args) {
  Args files;
  bool direct = false;
  if (!ParseOptions(args, ConUsage, {{Flag("--direct", direct)}, UnknownOptions::Dashed}, files)) return ExitUsage;
  if (files.size() != 2) return UsageError(ConUsage, "con optimise takes MAIN and OUT");
  auto state = std::make_unique<ConState>();
  TerminalProgress report;
  // No message is added on failure; `report` is the channel the optimiser is given for that.
  return OptimiseConScript(*state, files[0], files[1], report, direct ? DefinitionPass::Direct : DefinitionPass::Fast)
             ? ExitOk
             : ExitFailed;
}

}  // namespace

int RunConCommand(const Args& args) {
  // Both spellings of the subcommand run the same handler, though the usage text names only one.
  return RunSubcommand("con", ConUsage, args, {{"optimise", ConOptimise}, {"optimize", ConOptimise}});
}

}  // namespace tamsorix::cli
