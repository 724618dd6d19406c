/*
 * Forks, runs the body in the child and turns the child's wait status into a ChildResult.
 */
#include "testsupport/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tamsorix::test {

ChildResult RunInChild(const std::function<int()>& body) {
  // Empties the stdio buffers first, or parent and child would both write the pending text.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    // Remains the exit code when body throws.
    int code = 125;
    try {
      code = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return {false, WTERMSIG(status)};
  return {};
}

}  // namespace tamsorix::test
