#pragma once
// Shared pieces of tamsorix-cli: exit codes, usage errors and the host
// that turns messages into lines on standard error.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace tamsorix::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

using Args = std::vector<std::string>;

inline bool WantsHelp(const Args& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Prints `usage` to stderr with a one-line reason and returns ExitUsage.
inline int UsageError(const char* usage, const std::string& reason) {
  std::fprintf(stderr, "tamsorix-cli: %s\n%s", reason.c_str(), usage);
  return ExitUsage;
}

inline int Fail(const std::string& message) {
  std::fprintf(stderr, "tamsorix-cli: %s\n", message.c_str());
  return ExitFailed;
}

// What a save that worked still has to say (a backup it could not keep).
inline void ShowNotice(const Result<void>& saved) {
  if (!saved.notice().empty()) std::fprintf(stderr, "tamsorix-cli: %s\n", saved.notice().c_str());
}

// The exit code of a save to `path`: its failure or its notice said.
inline int Saved(const std::string& path, const Result<void>& saved) {
  if (!saved) return Fail(path + ": " + saved.error().message);
  ShowNotice(saved);
  return ExitOk;
}

struct Subcommand {
  const char* name;
  std::function<int(const Args&)> run;  // gets the arguments after the subcommand's name
};

// Runs the subcommand named by args[0]; --help anywhere prints `help`
// (`usage` when it is null).
inline int RunSubcommand(const char* group, const char* usage, const Args& args,
                         const std::vector<Subcommand>& subcommands, const char* help = nullptr) {
  if (args.empty()) return UsageError(usage, std::string(group) + " needs a subcommand");
  if (WantsHelp(args)) {
    std::fputs(help ? help : usage, stdout);
    return ExitOk;
  }
  const Args rest(args.begin() + 1, args.end());
  for (const Subcommand& s : subcommands)
    if (args[0] == s.name) return s.run(rest);
  return UsageError(usage, "unknown " + std::string(group) + " subcommand '" + args[0] + "'");
}

// Each command group: the arguments after its name.
int RunMapCommand(const Args& args);
int RunConCommand(const Args& args);
int RunSampleCommand(const Args& args);
int RunPatchCommand(const Args& args);
int RunGrpCommand(const Args& args);
int RunPalCommand(const Args& args);
int RunLaunchCommand(const Args& args);
int RunBackupsCommand(const Args& args);
int RunArtCommand(const Args& args);

}  // namespace tamsorix::cli
