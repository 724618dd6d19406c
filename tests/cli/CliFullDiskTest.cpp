// A full disk met while a backup is copied or a group is changed is told by
// its own reason. A real full disk: a tiny tmpfs mounted in a private mount
// namespace of a child process (needs root, as in CI; skipped otherwise).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/grp/GroupFixtures.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ShellQuote;
using test::TempDir;
namespace fs = std::filesystem;

constexpr int CannotMount = 77;

// Runs `command` (a shell line) in a child with a `kib`-KiB tmpfs at `small`;
// the child's exit code is the command's, or CannotMount.
test::ChildResult WithSmallDisk(const std::string& small, int kib, const std::string& command) {
  return test::RunInChild([&] {
    if (::unshare(CLONE_NEWNS) != 0) return CannotMount;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return CannotMount;
    const std::string options = "size=" + std::to_string(kib) + "k";
    if (::mount("tamsorix-test", small.c_str(), "tmpfs", 0, options.c_str()) != 0) return CannotMount;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
  });
}

TEST(CliFullDiskTest, AFullDiskIsReportedAsSuchForBackupsAndGroups) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  TempDir dir;
  fs::create_directories(dir / "small");
  fs::create_directories(dir / "in");
  const std::string cli = ShellQuote(TAMSORIX_CLI);
  const std::string out = dir / "out.txt";
  ASSERT_EQ(test::RunProgram(cli + " sample " + ShellQuote(dir / "in")).status, 0);

  // The backups folder is on the small disk; the map being replaced is larger than it.
  dir.Write("BIG.CON", std::string(200 * 1024, 'x'));
  dir.Write("GAME.CON", "actor A enda\r\n");
  test::ChildResult r = WithSmallDisk(dir / "small", 64,
                                      "XDG_DATA_HOME=" + ShellQuote(dir / "small") + " " + cli + " con optimise " +
                                          ShellQuote(dir / "GAME.CON") + " " + ShellQuote(dir / "BIG.CON") + " >" +
                                          ShellQuote(out) + " 2>&1");
  if (r.exited && r.code == CannotMount) GTEST_SKIP() << "no tmpfs could be mounted here";
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << test::ReadFileBytes(out);
  EXPECT_NE(test::ReadFileBytes(out).find(std::strerror(ENOSPC)), std::string::npos) << test::ReadFileBytes(out);
  EXPECT_EQ(test::ReadFileBytes(dir / "BIG.CON"), "actor A enda\r\n") << "the save went on";

  // A group on the small disk that an added file does not fit beside.
  for (const char* method : {"1", "2"}) {
    SCOPED_TRACE(method);
    dir.Write("ADD.DAT", test::PatternBytes(48 * 1024, 3));
    const std::string group = dir / "small/G.GRP";
    dir.Write("G.GRP", test::MakeGroupBytes({{"A.DAT", std::string(30000, 'a')}}));
    r = WithSmallDisk(dir / "small", 64,
                      "set -e; cp " + ShellQuote(dir / "G.GRP") + " " + ShellQuote(group) + "; " + cli + " grp add " +
                          ShellQuote(group) + " " + ShellQuote(dir / "ADD.DAT") + " --method " + method + " >" +
                          ShellQuote(out) + " 2>&1 || exit 1");
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1) << test::ReadFileBytes(out);
    EXPECT_NE(test::ReadFileBytes(out).find(std::strerror(ENOSPC)), std::string::npos) << test::ReadFileBytes(out);
    EXPECT_EQ(test::ReadFileBytes(out).find(std::strerror(EIO)), std::string::npos) << test::ReadFileBytes(out);
  }
}

}  // namespace
}  // namespace tamsorix
