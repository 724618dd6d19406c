#include "testsupport/DosBox.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tamsorix::test {
namespace {

// core=dynamic with fixed cycles is the fastest setting for code that makes
// many DOS calls.
const char* Config =
    "[sdl]\r\noutput=surface\r\n"
    "[dosbox]\r\nmemsize=16\r\n"
    "[cpu]\r\ncore=dynamic\r\ncycles=fixed 200000\r\n"
    "[mixer]\r\nnosound=true\r\n"
    "[speaker]\r\npcspeaker=false\r\n"
    "[midi]\r\nmpu401=none\r\n"
    "[autoexec]\r\n";

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

DosBoxRun RunDosBox(const std::string& folder, const std::vector<std::string>& lines, int timeoutSeconds) {
  std::string batch = "@ECHO OFF\r\n";
  for (const std::string& line : lines) batch += line + "\r\n";
  batch += "EXIT\r\n";
  WriteText(folder + "/RUN.BAT", batch);
  const std::string config = folder + "/dosbox.conf";
  WriteText(config, Config);
  const std::string logPath = folder + "/dosbox.log";

  const std::string limit = std::to_string(timeoutSeconds);
  const std::string mount = "MOUNT C \"" + folder + "\"";
  std::vector<const char*> argv = {"timeout", "-s", "KILL", limit.c_str(), "dosbox", "-conf", config.c_str(),
                                   "-c", mount.c_str(), "-c", "C:", "-c", "CALL RUN.BAT", nullptr};

  DosBoxRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("HOME", folder.c_str(), 1);  // DOSBox keeps nothing of ours in the real home
    std::FILE* log = std::freopen(logPath.c_str(), "w", stdout);
    if (log) ::dup2(::fileno(log), 2);
    std::freopen("/dev/null", "r", stdin);
    ::execvp(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.finished = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(logPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  run.log = text.str();
  return run;
}

std::vector<std::string> RunAndRecord(const std::string& command, const std::string& resultFile, const std::string& label) {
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
  if (!(in >> c) || c < '0' || c > '2') return -1;
  return c - '0';
}

}  // namespace tamsorix::test
