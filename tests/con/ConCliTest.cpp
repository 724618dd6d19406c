// tamsorix-cli con optimise: exit codes, status texts, and OUT written
// only after every pass succeeded.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "testsupport/TempDir.h"

namespace {

using tamsorix::test::TempDir;

int RunCli(const std::string& arguments, const TempDir& dir) {
  const std::string command = std::string("'") + TAMSORIX_CLI + "' " + arguments + " >'" + (dir / "stdout.txt") + "' 2>'" +
                              (dir / "stderr.txt") + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConCli, OptimiseWritesTheResultAndPrintsTheStatusTexts) {
  TempDir dir;
  dir.Write("GAME.CON", "include DEFS.CON\r\nactor A\r\nenda\r\n");
  dir.Write("defs.con", "define A 7 // seven\r\n");
  for (const char* option : {"", " --direct"}) {
    EXPECT_EQ(RunCli("con optimise '" + (dir / "GAME.CON") + "' '" + (dir / "OUT.CON") + "'" + option, dir), 0);
    EXPECT_EQ(dir.Read("OUT.CON"), "actor 7 enda\r\n");
    const std::string out = dir.Read("stdout.txt");
    EXPECT_NE(out.find("Including DEFS.CON\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Replacing A with 7\n"), std::string::npos) << out;
  }
}

TEST(ConCli, FailureKeepsTheOldOutput) {
  TempDir dir;
  dir.Write("GAME.CON", "include GONE.CON\r\n");
  dir.Write("OUT.CON", "old");
  EXPECT_EQ(RunCli("con optimise '" + (dir / "GAME.CON") + "' '" + (dir / "OUT.CON") + "'", dir), 1);
  EXPECT_EQ(dir.Read("OUT.CON"), "old");
  EXPECT_NE(dir.Read("stderr.txt").find("Feedback: Can't open include file"), std::string::npos);
}

TEST(ConCli, BadUsage) {
  TempDir dir;
  EXPECT_EQ(RunCli("con optimise ONLY.CON", dir), 2);
  EXPECT_EQ(RunCli("con optimise A B --fast", dir), 2);
  EXPECT_EQ(RunCli("con", dir), 2);
  EXPECT_EQ(RunCli("con --help", dir), 0);
}

}  // namespace
