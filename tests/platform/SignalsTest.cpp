/*
 * Checks that interrupts wait while they are held, and that a write past the file size limit fails
 * with an error. Each test works in a child process, since a signal may end it and its actions and
 * limits hold for the whole process. The small return values name the step that failed.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/Signals.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::RunInChild;

TEST(InterruptHoldTest, AnInterruptWaitsForTheEndOfTheHold) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    const test::ChildResult child = RunInChild([sig] {
      // The default action would end the child at once if the signal were not held.
      std::signal(sig, SIG_DFL);
      {
        InterruptHold hold;
        if (hold.Interrupted()) return 1;
        ::raise(sig);
        if (!hold.Interrupted()) return 2;  // seen, and still held
        {
          InterruptHold inner;  // a nested hold ends without letting it through
        }
        if (!hold.Interrupted()) return 3;
      }
      return 4;  // not reached: the signal ends the child when the hold ends
    });
    EXPECT_FALSE(child.exited) << "signal " << sig << ", exit code " << child.code;
    EXPECT_EQ(child.code, sig);
  }
}

TEST(InterruptHoldTest, AnIgnoredInterruptIsNoInterruption) {
  const test::ChildResult child = RunInChild([] {
    std::signal(SIGHUP, SIG_IGN);
    {
      InterruptHold hold;
      ::raise(SIGHUP);
      // An ignored signal would not have ended the program, so a long task need not stop for it.
      if (hold.Interrupted()) return 1;
    }
    return 0;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0);
}

TEST(FileSizeSignalTest, AWriteBeyondTheLimitFailsWithEfbigInsteadOfEndingTheProgram) {
  test::TempDir dir;
  const test::ChildResult child = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    IgnoreFileSizeSignal();
    const int fd = ::open((dir / "limited").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return 10;
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, which needs no privilege.
    limit.rlim_cur = 100;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    char block[200] = {};
    const ssize_t n = ::write(fd, block, sizeof block);
    if (n != 100) return 1;  // the part below the limit is written
    // The file is now at its limit, so not one byte fits. Under the default action this write
    // would end the child.
    if (::write(fd, block, sizeof block) != -1 || errno != EFBIG) return 2;
    return 0;
  });
  EXPECT_TRUE(child.exited) << "ended by signal " << child.code;
  EXPECT_EQ(child.code, 0);
}

}  // namespace
}  // namespace tamsorix
