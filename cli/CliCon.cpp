// tamsorix-cli con ...
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliSupport.h"
#include "con/ConOptimise.h"

namespace tamsorix::cli {
namespace {

const char* ConUsage =
    "usage: tamsorix-cli con optimise MAIN OUT [--direct]\n"
    "\n"
    "  optimise  removes comments, splices the included files (named relative to\n"
    "            MAIN's folder), substitutes the definitions and squeezes white\n"
    "            space; OUT is written only when every pass succeeded\n"
    "  --direct  use the reference definition pass (one rescan per definition)\n";

// Status texts as a progress line on a terminal (one line each otherwise);
// messages on standard error, after their title.
class TerminalReporter : public ConReporter {
 public:
  TerminalReporter() : tty_(::isatty(STDOUT_FILENO) == 1) {}
  ~TerminalReporter() override { EndLine(); }
  void Status(std::string_view text) override {
    if (tty_) {
      std::printf("\r\x1b[K%.*s", static_cast<int>(text.size()), text.data());
      std::fflush(stdout);
      open_ = true;
    } else {
      std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    }
  }
  void Message(std::string_view text, std::string_view title) override {
    EndLine();
    std::fflush(stdout);
    std::fprintf(stderr, "tamsorix-cli: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
  }

 private:
  void EndLine() {
    if (open_) std::printf("\n");
    open_ = false;
  }
  bool tty_;
  bool open_ = false;
};

int ConOptimise(const Args& args) {
  Args files;
  DefinitionPass pass = DefinitionPass::Fast;
  for (const std::string& a : args) {
    if (a == "--direct")
      pass = DefinitionPass::Direct;
    else if (!a.empty() && a[0] == '-')
      return UsageError(ConUsage, "unknown option '" + a + "'");
    else
      files.push_back(a);
  }
  if (files.size() != 2) return UsageError(ConUsage, "con optimise takes MAIN and OUT");
  auto state = std::make_unique<ConState>();
  TerminalReporter report;
  return OptimiseConScript(*state, files[0], files[1], report, pass) ? ExitOk : ExitFailed;
}

}  // namespace

int RunConCommand(const Args& args) {
  return RunSubcommand("con", ConUsage, args, {{"optimise", ConOptimise}, {"optimize", ConOptimise}});
}

}  // namespace tamsorix::cli
