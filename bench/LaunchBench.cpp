// From pressing "Duke 3D" in the external file manager to the DOS program's
// start in DOSBox, beside the same DOSBox session started by hand with the
// same line, in turns. The program (a made DUKE3D.EXE) writes its command
// tail at once; its file appearing is taken as its start. DOSBox runs with
// no window from a headless configuration given as the user's own.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "launch/ExternalFileManager.h"
#include "resources/ExternalFileManagerTemplate.h"
#include "testsupport/DosBox.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

using namespace tamsorix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Runs `start` and returns the seconds until `file` appears (-1 if never).
template <class F>
double SecondsUntil(const std::string& file, F&& start) {
  fs::remove(file);
  std::atomic<bool> done{false};
  const Clock::time_point began = Clock::now();
  double seen = -1;
  std::thread watcher([&] {
    while (!done) {
      if (fs::exists(file)) {
        seen = std::chrono::duration<double>(Clock::now() - began).count();
        return;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  start();
  done = true;
  watcher.join();
  if (seen < 0 && fs::exists(file)) seen = std::chrono::duration<double>(Clock::now() - began).count();
  return seen;
}

}  // namespace

int main() {
  test::TempDir home;
  test::TempDir folder(true);
  folder.Write("DUKE3D.EXE", test::ReadFileBytes(TAIL_PROGRAM));
  if (!test::UseHeadlessDosBoxAsTheUsers(home.path())) {
    std::fprintf(stderr, "DOSBox did not say where its configuration lives\n");
    return 1;
  }
  ::unsetenv("COMSPEC");
  const std::string tail = folder / "TAIL.TXT";
  const std::string line = "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg";

  // DOSBox talks on our output: keep it for the figures only.
  std::fflush(stdout);
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  const int rounds = 7;
  double bestDialog = 1e9, bestHand = 1e9;
  for (int r = 0; r < rounds; ++r) {
    const double dialog = SecondsUntil(tail, [&] {
      ScriptedHost host;
      host.runPrograms = true;
      host.programTimeLimit = 60;
      host.dialogScripts.push_back([](Dialog& d) { d.UserClick(ExtStartGame); });
      LauncherSettings settings;
      FileName map;
      map.Assign("e1l1.map");
      RunExternalFileManager(settings, map, host);
    });
    const double hand = SecondsUntil(tail, [&] {
      ProcessRequest r;
      r.program = "timeout";
      r.arguments = {"-s", "KILL", "60", "dosbox", "-userconf", "-c",  "mount c \"" + folder.path() + "\"",
                     "-c", "c:",   "-c", line,     "-c",        "exit"};
      (void)RunProcess(r);
    });
    if (dialog < 0 || hand < 0 || folder.Read("TAIL.TXT") != " -map e1l1.map SETUPFILE duke3d.cfg") {
      ::dup2(savedErr, 2);
      std::fprintf(stderr, "the DOS program did not start (dialog %.3f s, by hand %.3f s)\n", dialog, hand);
      return 1;
    }
    bestDialog = std::min(bestDialog, dialog);
    bestHand = std::min(bestHand, hand);
  }
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  std::printf("\"Duke 3D\" to the DOS program's start in DOSBox, best of %d\n", rounds);
  std::printf("from the dialog   %6.3f s\n", bestDialog);
  std::printf("by hand           %6.3f s\n", bestHand);
  std::printf("ratio dialog/hand: %.3f (goal <= 1.1)\n", bestDialog / bestHand);
  return 0;
}
