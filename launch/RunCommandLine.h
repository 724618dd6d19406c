#pragma once
// Running a command line of the game's programs: through the interpreter
// named by COMSPEC when it is set, else through a cmd.exe found along PATH
// (any case of the name), both started with "/c" and the line as two
// separate arguments (never through a shell of ours); else in DOSBox with
// the user's own configuration, the current folder mounted as C:. Waits for
// the end; the exit code tells nothing (the interpreters and DOSBox do not
// pass the program's on).
#include <string>

#include "platform/Host.h"
#include "platform/Process.h"
#include "platform/Result.h"

namespace tamsorix {

// What the choice depends on, read once per run.
struct LaunchEnvironment {
  std::string comspec;        // empty when COMSPEC is not set or empty
  bool comspecSet = false;    // COMSPEC is in the environment (maybe empty)
  std::string path;           // PATH
  std::string currentFolder;  // absolute
};

// Ours: the variables and the current folder.
LaunchEnvironment ReadLaunchEnvironment();

// The request that runs `line`, or the message that nothing can start it
// (naming what was looked for).
Result<ProcessRequest> CommandLineRequest(const std::string& line, const LaunchEnvironment& environment);

// Starts `line` through the host and waits for it. The error is the message
// to show: nothing can start it, or the interpreter would not start.
Result<void> RunCommandLine(Host& host, const std::string& line, const LaunchEnvironment& environment);

}  // namespace tamsorix
