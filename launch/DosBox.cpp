/*
 * Translates a DosBoxStart into the program, arguments and environment of a process request,
 * without starting anything. DOSBox runs its "-c" commands in order, so the sequence is fixed:
 * mount the folder, change to C:, run the caller's commands, then exit.
 */
#include "launch/DosBox.h"

#include <algorithm>

namespace tamsorix {

Result<ProcessRequest> DosBoxRequest(const DosBoxStart& start) {
  // The folder goes between double quotes in the mount command, so a quote in its name would end
  // it early.
  const bool unmountable = std::any_of(start.folder.begin(), start.folder.end(), [](char c) {
    return c == '"' || static_cast<unsigned char>(c) < 32 || c == 127;
  });
  if (start.folder.empty() || unmountable)
    return MakeError(Error::Code::Failed, "DOSBox cannot mount the folder \"" + start.folder + "\".");

  ProcessRequest request;
  request.program = std::string(DosBoxProgram);
  if (start.userConfig) request.arguments.push_back("-userconf");
  if (!start.configFile.empty()) request.arguments.insert(request.arguments.end(), {"-conf", start.configFile});
  // The folder is quoted inside the mount command: game folders often hold spaces.
  request.arguments.insert(request.arguments.end(), {"-c", "mount c \"" + start.folder + "\"", "-c", "c:"});
  for (const std::string& command : start.commands) request.arguments.insert(request.arguments.end(), {"-c", command});
  request.arguments.insert(request.arguments.end(), {"-c", "exit"});
  // Only headless runs fill the environment; a run for the user leaves the request's default.
  if (start.headless)
    request.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", start.folder}};
  request.outputFile = start.outputFile;
  // Zero and negative limits both mean that no limit is applied.
  if (start.timeLimitSeconds > 0) return WithTimeLimit(std::move(request), start.timeLimitSeconds);
  return request;
}

std::string_view HeadlessDosBoxConfig() {
  return "[sdl]\r\noutput=surface\r\n"
         "[dosbox]\r\nmemsize=16\r\n"
         "[cpu]\r\ncore=dynamic\r\ncycles=fixed 200000\r\n"
         "[mixer]\r\nnosound=true\r\n"
         "[speaker]\r\npcspeaker=false\r\n"
         "[midi]\r\nmpu401=none\r\n"
         "[autoexec]\r\n";
}

}  // namespace tamsorix
