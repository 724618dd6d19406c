/*
 * Chooses what can run a DOS command line and hands it to the host. The environment is read into a
 * LaunchEnvironment first, so CommandLineRequest decides from that value and not from the live
 * variables. RunCommandLine joins the choice to the host's call and passes on either one's error.
 */
#include "launch/RunCommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "launch/DosBox.h"

namespace tamsorix {

LaunchEnvironment ReadLaunchEnvironment() {
  LaunchEnvironment e;
  if (const char* comspec = std::getenv("COMSPEC")) {
    // Set but empty is recorded apart from not set; both lead to the same search, and only the
    // final message tells them apart.
    e.comspec = comspec;
    e.comspecSet = true;
  }
  if (const char* path = std::getenv("PATH")) e.path = path;
  std::error_code ec;
  // With an error code this does not throw; on failure the folder is empty, which DosBoxRequest
  // refuses.
  e.currentFolder = std::filesystem::current_path(ec).string();
  return e;
}

Result<ProcessRequest> CommandLineRequest(const std::string& line, const LaunchEnvironment& environment) {
  std::string interpreter = environment.comspec;
  if (interpreter.empty()) interpreter = FindOnPath("cmd.exe", environment.path, true);
  if (!interpreter.empty()) {
    ProcessRequest request;
    request.program = interpreter;
    request.arguments = {"/c", line};
    return request;
  }
  if (!FindOnPath(std::string(DosBoxProgram), environment.path).empty()) {
    DosBoxStart start;
    start.folder = environment.currentFolder;
    start.commands = {line};
    start.userConfig = true;
    Result<ProcessRequest> request = DosBoxRequest(start);
    // Failed becomes CannotStart here, so both errors made in this function carry the same code.
    if (!request.ok()) return MakeError(Error::Code::CannotStart, request.error().message + " Nothing was started.");
    return request;
  }
  return MakeError(Error::Code::CannotStart, "Nothing can start \"" + line + "\": " +
                                                 (environment.comspecSet ? "COMSPEC is empty" : "COMSPEC is not set") +
                                                 ", and neither cmd.exe nor dosbox is on the PATH. Install DOSBox "
                                                 "(the program dosbox) to run the game's programs.");
}

Result<void> RunCommandLine(Host& host, const std::string& line, const LaunchEnvironment& environment) {
  Result<ProcessRequest> request = CommandLineRequest(line, environment);
  if (!request.ok()) return request.error();
  Result<ProcessExit> ran = host.RunProgram(*request);
  // The exit details of a finished program are dropped; only a failure to run it is an error.
  if (!ran.ok()) return ran.error();
  return {};
}

}  // namespace tamsorix
