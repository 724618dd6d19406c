#pragma once
// Runs a command line through the shell and collects its exit status and
// its standard output and error together, for tests of the programs.
#include <string>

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

// A word quoted for the shell.
std::string ShellQuote(const std::string& word);

}  // namespace tamsorix::test
