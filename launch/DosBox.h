#pragma once
// Starting DOSBox: a host folder mounted as C: and made current, DOS
// commands run there, then DOSBox ends. The launcher starts it for the user
// (their own configuration, DOSBox's own window); tests and benchmarks start
// it with no window and no sound, a configuration of ours and a hard time
// limit, because a busy DOSBox ignores SIGTERM and its exit status is
// always 0 (batch files record results in files instead).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Process.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr std::string_view DosBoxProgram = "dosbox";

struct DosBoxStart {
  std::string folder;                 // host folder, mounted as C: and made current
  std::vector<std::string> commands;  // DOS commands run in order; "exit" follows them
  bool userConfig = false;            // the user's own configuration (-userconf) first
  std::string configFile;             // settings of ours (-conf) over it; empty for none
  // No window and no sound (SDL's dummy drivers), and HOME at `folder` so
  // DOSBox writes nothing into the real home.
  bool headless = false;
  int timeLimitSeconds = 0;  // 0: none
  std::string outputFile;    // what DOSBox prints; empty: our own output
};

// The request that starts DOSBox so. A folder whose name holds a double
// quote or a control character cannot be mounted by name and is refused.
Result<ProcessRequest> DosBoxRequest(const DosBoxStart& start);

// The configuration of headless runs: the dynamic core with fixed cycles
// (the fastest setting for code that makes many DOS calls), no sound
// devices, small memory. DOS line ends.
std::string_view HeadlessDosBoxConfig();

}  // namespace tamsorix
