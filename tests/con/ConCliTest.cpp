// tamsorix-cli con optimise: exit codes, the progress line on a terminal,
// and OUT written only after every pass succeeded.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace {

using tamsorix::test::ProgramRun;
using tamsorix::test::RunOnTerminal;
using tamsorix::test::ShellQuote;
using tamsorix::test::TempDir;

int RunCli(const std::string& arguments, const TempDir& dir) {
  const std::string command = std::string("'") + TAMSORIX_CLI + "' " + arguments + " >'" + (dir / "stdout.txt") +
                              "' 2>'" + (dir / "stderr.txt") + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConCli, OptimiseWritesTheResultAndShowsTheStatusTextsOnATerminal) {
  TempDir dir;
  dir.Write("GAME.CON", "include DEFS.CON\r\nactor A\r\nenda\r\n");
  dir.Write("defs.con", "define A 7 // seven\r\n");
  const std::string files = " con optimise " + ShellQuote(dir / "GAME.CON") + " " + ShellQuote(dir / "OUT.CON");
  for (const char* option : {"", " --direct"}) {
    // Into files: the result only, no status texts.
    EXPECT_EQ(RunCli(files + option, dir), 0);
    EXPECT_EQ(dir.Read("OUT.CON"), "actor 7 enda\r\n");
    EXPECT_EQ(dir.Read("stdout.txt"), "");
    EXPECT_EQ(dir.Read("stderr.txt"), "");
    // On a terminal: each status text replaces the last on one line of
    // standard error, and the line is cleared at the end.
    std::filesystem::remove(dir / "OUT.CON");
    const ProgramRun run =
        RunOnTerminal(ShellQuote(TAMSORIX_CLI) + files + option + " >" + ShellQuote(dir / "stdout.txt"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.Read("OUT.CON"), "actor 7 enda\r\n");
    EXPECT_EQ(dir.Read("stdout.txt"), "");
    EXPECT_NE(run.out.find("\r\x1b[KIncluding DEFS.CON\r\x1b[K"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\r\x1b[KReplacing A with 7\r\x1b[K"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\n'), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\r\x1b[K")) << run.out;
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

// An output in a missing folder is named before any pass: the include that
// is missing too is never reached.
TEST(ConCli, AnOutputThatCannotBeWrittenIsSaidFirst) {
  TempDir dir;
  dir.Write("GAME.CON", "include GONE.CON\r\n");
  const std::string out = dir / "GONE/OUT.CON";
  EXPECT_EQ(RunCli("con optimise " + ShellQuote(dir / "GAME.CON") + " " + ShellQuote(out), dir), 1);
  EXPECT_EQ(dir.Read("stderr.txt"), "Feedback: Can't open output file (Cannot create a file in the folder of " + out +
                                        ": No such file or directory)\n");
  EXPECT_FALSE(dir.Exists("GONE"));
}

TEST(ConCli, BadUsage) {
  TempDir dir;
  EXPECT_EQ(RunCli("con optimise ONLY.CON", dir), 2);
  EXPECT_EQ(RunCli("con optimise A B --fast", dir), 2);
  EXPECT_EQ(RunCli("con", dir), 2);
  EXPECT_EQ(RunCli("con --help", dir), 0);
}

}  // namespace
