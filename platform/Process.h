#pragma once
// Starting another program: its name and its arguments go to the system as
// they are (never through a shell, so no word of them is split, expanded or
// redirected), and the caller waits for it to end.
#include <string>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

struct ProcessRequest {
  // A name without '/' is looked for along PATH; with one, taken as a path.
  std::string program;
  std::vector<std::string> arguments;  // after the program's own name
  // Variables set (or replaced) in the program's environment; the rest of
  // ours is passed on.
  std::vector<std::pair<std::string, std::string>> environment;
  // When set, standard output and error go to this file (created or
  // emptied) and standard input reads nothing.
  std::string outputFile;
};

// How a program that started ended.
struct ProcessExit {
  bool exited = true;  // ended by exit; otherwise ended by `signal`
  int code = 0;        // the exit code
  int signal = 0;
};

// Runs the program and waits for it. The error says why it could not start
// (Code::CannotStart; the message names the program and the reason).
Result<ProcessExit> RunProcess(const ProcessRequest& request);

// The same request run under a hard time limit: after `seconds` the
// program and everything it started in its process group are killed
// (SIGKILL, which even a busy program cannot ignore); it then ends with
// exit code 137. Through coreutils' timeout.
ProcessRequest WithTimeLimit(ProcessRequest request, int seconds);

// Where a name without '/' would be found along PATH (`path`, entries
// separated by ':', an empty entry the current folder); empty when it is
// nowhere, or not an executable file. `ignoreCase` also accepts a file whose
// name differs only in case (DOS names such as "CMD.EXE").
std::string FindOnPath(const std::string& name, const std::string& path, bool ignoreCase = false);

}  // namespace tamsorix
