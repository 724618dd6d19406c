/*
 * Drives DOSBox from a test: batch lines and a headless configuration go into a host folder,
 * RunProcess runs the request built from them, and the log file comes back as text. RunAndRecord
 * makes lines to pass to RunDosBox, and RecordedExitCode reads the file those lines leave, so it
 * is called after the run. UseHeadlessDosBoxAsTheUsers changes this process's environment instead,
 * and has to come before the launches it should affect.
 */
#include "testsupport/DosBox.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "launch/DosBox.h"

namespace tamsorix::test {
namespace {

void WriteText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

DosBoxRun RunDosBox(const std::string& folder, const std::vector<std::string>& lines, int timeoutSeconds) {
  std::string batch = "@ECHO OFF\r\n";
  for (const std::string& line : lines) batch += line + "\r\n";
  batch += "EXIT\r\n";
  WriteText(folder + "/RUN.BAT", batch);

  DosBoxStart start;
  start.folder = folder;
  start.commands = {"CALL RUN.BAT"};
  start.configFile = folder + "/dosbox.conf";
  WriteText(start.configFile, HeadlessDosBoxConfig());
  start.headless = true;
  start.timeLimitSeconds = timeoutSeconds;
  start.outputFile = folder + "/dosbox.log";

  DosBoxRun run;
  const auto began = std::chrono::steady_clock::now();
  Result<ProcessRequest> request = DosBoxRequest(start);
  // A request that cannot be built leaves finished false and seconds 0, with the reason in log.
  if (!request.ok()) {
    run.log = request.error().message;
    return run;
  }
  Result<ProcessExit> ended = RunProcess(*request);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // This says nothing about the commands in RUN.BAT: one of them may fail and the run still counts
  // as finished.
  run.finished = ended.ok() && ended->exited && ended->code == 0;
  std::ifstream in(start.outputFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  run.log = ended.ok() ? text.str() : ended.error().message;
  return run;
}

bool UseHeadlessDosBoxAsTheUsers(const std::string& home) {
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The file's name carries DOSBox's version ("dosbox-0.74-3.conf" on
  // Debian 12): DOSBox itself says where it looks.
  ProcessRequest ask = WithTimeLimit({std::string(DosBoxProgram), {"-printconf"}, {}, home + "/printconf.txt"}, 30);
  Result<ProcessExit> asked = RunProcess(ask);
  std::ifstream in(home + "/printconf.txt", std::ios::binary);
  std::string path;
  // Only the first line of the output is taken as the path; a trailing carriage return or space
  // would otherwise become part of the file name.
  std::getline(in, path);
  while (!path.empty() && (path.back() == '\r' || path.back() == ' ')) path.pop_back();
  if (!asked.ok() || path.empty()) return false;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteText(path, HeadlessDosBoxConfig());
  return true;
}

// The test for 2 comes first because exit code 5 also satisfies ERRORLEVEL 1. With label RUN, 5
// jumps to RUNB and records 2, 1 jumps to RUNA, and 0 passes both tests.
std::vector<std::string> RunAndRecord(const std::string& command, const std::string& resultFile,
                                      const std::string& label) {
  // IF ERRORLEVEL n means "n or more"; an ECHO with redirection inside the IF
  // would empty the file even when false, so each outcome jumps to its own line.
  return {command,
          "IF ERRORLEVEL 2 GOTO " + label + "B",
          "IF ERRORLEVEL 1 GOTO " + label + "A",
          "ECHO 0 > " + resultFile,
          "GOTO " + label + "E",
          ":" + label + "A",
          "ECHO 1 > " + resultFile,
          "GOTO " + label + "E",
          ":" + label + "B",
          "ECHO 2 > " + resultFile,
          ":" + label + "E"};
}

int RecordedExitCode(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char c = 0;
  // The read skips white space and takes one character, so "1 " and a line end give 1.
  if (!(in >> c) || c < '0' || c > '2') return -1;
  return c - '0';
}

}  // namespace tamsorix::test
