/*
 * Starts programs through the shell and gathers their output until it ends, then waits for the
 * exit status. RunProgram reads from a pipe and RunOnTerminal from a pseudo-terminal; RunCli
 * builds a quoted command line with ShellQuote and hands it to RunProgram.
 */
#include "testsupport/RunProgram.h"

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "testsupport/TempDir.h"

namespace tamsorix::test {

ProgramRun RunProgram(const std::string& commandLine) {
  ProgramRun r;
  std::FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  const int status = ::pclose(p);
  // A shell ended by a signal has no exit code and gives -1, the same as a failed popen.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

ProgramRun RunOnTerminal(const std::string& commandLine) {
  ProgramRun r;
  struct termios raw {};
  ::cfmakeraw(&raw);  // the bytes as written, without the terminal's line discipline
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, &raw, nullptr);
  if (pid < 0) return r;
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  char buffer[4096];
  for (;;) {
    // Output is drained before waitpid: a child that fills the terminal's buffer would block, and
    // waiting for it first would never end.
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) {
      r.out.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // end of output (EIO once the last writer has gone)
  }
  ::close(master);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

CliRun RunCli(const std::string& program, const std::string& configHome, const std::vector<std::string>& args) {
  std::string line = "XDG_CONFIG_HOME=" + ShellQuote(configHome) + " " + ShellQuote(program);
  for (const std::string& a : args) line += " " + ShellQuote(a);
  // The folder is removed when this function returns, so the error text is read into the result
  // before that.
  const TempDir logs;
  // The subshell keeps standard error apart from what RunProgram collects.
  const ProgramRun run = RunProgram("(" + line + " 2>" + ShellQuote(logs / "err") + ")");
  return {run.status, run.out, logs.Read("err")};
}

// A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
// reopens them: it's becomes 'it'\''s'. An empty word becomes '', which the shell still passes as
// an argument.
std::string ShellQuote(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace tamsorix::test
