#include "testsupport/RunProgram.h"

#include <sys/wait.h>

#include <cstdio>

namespace tamsorix::test {

ProgramRun RunProgram(const std::string& commandLine) {
  ProgramRun r;
  std::FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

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
