#pragma once
// Runs a command line through the shell and collects its exit status and
// its standard output and error together, for tests of the programs.
#include <string>
#include <vector>

namespace tamsorix::test {

struct ProgramRun {
  int status = -1;  // the exit code; -1 when it did not exit normally
  std::string out;
};

ProgramRun RunProgram(const std::string& commandLine);

// Runs a command line through the shell with its standard input, output
// and error on a new pseudo-terminal, and collects what reached the
// terminal (redirect inside the command line what should not).
ProgramRun RunOnTerminal(const std::string& commandLine);

// A program's run with its standard output and error apart.
struct CliRun {
  int exit = -1;  // -1 when it did not exit normally
  std::string out, err;
};

// Runs `program` with `args` (not through a terminal), its settings read
// from `configHome` (as XDG_CONFIG_HOME).
CliRun RunCli(const std::string& program, const std::string& configHome, const std::vector<std::string>& args);

// A word quoted for the shell.
std::string ShellQuote(const std::string& word);

}  // namespace tamsorix::test
