#pragma once
// Runs a batch file in DOSBox with no window and no sound (the start-up the
// launcher shares, in launch/DosBox.h), a host folder mounted as C: and made
// current. DOSBox's own exit status tells nothing, so batch files record
// what they need in files of the folder.
#include <string>
#include <vector>

namespace tamsorix::test {

struct DosBoxRun {
  bool finished = false;  // DOSBox ended by itself within the time limit
  double seconds = 0;
  std::string log;  // what DOSBox printed on the host
};

// Writes `lines` as RUN.BAT (DOS line ends, "@ECHO OFF" before and "EXIT"
// after them) and a DOSBox configuration into `folder`, then runs the batch
// file in DOSBox under a hard time limit.
DosBoxRun RunDosBox(const std::string& folder, const std::vector<std::string>& lines, int timeoutSeconds = 60);

// Makes DOSBox, as the launcher starts it for a user (their own
// configuration, their window), run with no window and no sound from this
// process on: HOME becomes `home`, whose DOSBox configuration is the
// headless one, and SDL gets its dummy drivers. False when DOSBox did not
// say where its configuration lives.
bool UseHeadlessDosBoxAsTheUsers(const std::string& home);

// Batch lines that run `command` and write its exit code into `resultFile`
// ("0", "1", or "2" for 2 and above). `label` must be unique in the batch
// file and at most 6 characters.
std::vector<std::string> RunAndRecord(const std::string& command, const std::string& resultFile,
                                      const std::string& label);

// The exit code a RunAndRecord result file holds; -1 when there is none.
int RecordedExitCode(const std::string& path);

}  // namespace tamsorix::test
