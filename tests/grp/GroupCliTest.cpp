// tamsorix-cli grp, run as a program on groups made by the test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "grp/GroupState.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeGroupBytes;
using test::PatternBytes;
using test::TempDir;

using test::CliRun;

// Runs the CLI (not on a terminal). Its settings come from the folder's own
// "config" (none unless a test writes them).
CliRun Cli(const TempDir& dir, const std::vector<std::string>& args) {
  return test::RunCli(TAMSORIX_CLI, dir / "config", args);
}

// On a terminal the copy's progress is one line of standard error that
// each text replaces and that is cleared before anything else is written.
TEST(GrpCliTest, ProgressLineOnATerminal) {
  TempDir dir;
  const std::string g = dir / "G.GRP";
  dir.Write("G.GRP", MakeGroupBytes({{"E1L1.MAP", "map"}}));
  dir.Write("BIG.DAT", PatternBytes(3 * CopyBlockSize + 5, 2));
  const std::string cli = test::ShellQuote(TAMSORIX_CLI);
  test::ProgramRun run =
      test::RunOnTerminal(cli + " grp add " + test::ShellQuote(g) + " " + test::ShellQuote(dir / "BIG.DAT"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.out.starts_with("Writing data  -  0/35\r\x1b[KWriting new data  -  ")) << run.out;
  EXPECT_EQ(run.out.find('\n'), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("\r\x1b[K")) << run.out;

  // The listing's lines on the same terminal start on a clean line.
  run = test::RunOnTerminal(cli + " grp list " + test::ShellQuote(g));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.out.ends_with("E1L1.MAP 3\nBIG.DAT " + std::to_string(3 * CopyBlockSize + 5) + "\n")) << run.out;

  // A message clears the line first and is one line of its own.
  dir.Write("BAD.GRP", MakeGroupBytes({}, "zorbelthwick"));
  run = test::RunOnTerminal(cli + " grp list " + test::ShellQuote(dir / "BAD.GRP"));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("Error: File seems to be of a different format.\n")) << run.out;
}

TEST(GrpCliTest, RoundTripOfCreateAddListExtractDelete) {
  TempDir dir;
  const std::string g = dir / "G.GRP";
  const std::string big = PatternBytes(CopyBlockSize + 4321, 1), small = "small";
  dir.Write("BIG.DAT", big);
  dir.Write("SMALL.TXT", small);
  dir.Write("E1L1.MAP", "map");

  CliRun r = Cli(dir, {"grp", "create", g});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({}));
  r = Cli(dir, {"grp", "add", g, dir / "BIG.DAT", dir / "SMALL.TXT"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress line when stderr is not a terminal
  r = Cli(dir, {"grp", "add", g, dir / "E1L1.MAP", "--method", "1"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({{"BIG.DAT", big}, {"SMALL.TXT", small}, {"E1L1.MAP", "map"}}));

  r = Cli(dir, {"grp", "list", g});
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "BIG.DAT " + std::to_string(big.size()) + "\nSMALL.TXT 5\nE1L1.MAP 3\n");

  std::filesystem::create_directory(dir / "out");
  r = Cli(dir, {"grp", "extract", g, dir / "out", "e1l1.map", "small.txt"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("out/E1L1.MAP"), "map");
  EXPECT_EQ(dir.Read("out/SMALL.TXT"), small);
  EXPECT_FALSE(dir.Exists("out/BIG.DAT"));
  r = Cli(dir, {"grp", "extract", g, dir / "out"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_TRUE(dir.Read("out/BIG.DAT") == big);

  r = Cli(dir, {"grp", "delete", g, "big.dat"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({{"SMALL.TXT", small}, {"E1L1.MAP", "map"}}));
}

TEST(GrpCliTest, FailuresAndUsage) {
  TempDir dir;
  const std::string g = dir / "G.GRP";
  dir.Write("G.GRP", MakeGroupBytes({{"E1L1.MAP", "map"}}));
  dir.Write("e1l1.map", "other");
  const std::string before = dir.Read("G.GRP");

  CliRun r = Cli(dir, {"grp", "add", g, dir / "e1l1.map"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("File already exists."), std::string::npos) << r.err;
  r = Cli(dir, {"grp", "extract", g, dir.path(), "NOPE.DAT"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("no entry named NOPE.DAT"), std::string::npos) << r.err;
  r = Cli(dir, {"grp", "extract", g, dir / "no-such-folder"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
  r = Cli(dir, {"grp", "delete", g, "NOPE.DAT"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(dir.Read("G.GRP"), before);

  dir.Write("BAD.GRP", MakeGroupBytes({}, "zorbelthwick"));
  r = Cli(dir, {"grp", "list", dir / "BAD.GRP"});
  EXPECT_EQ(r.exit, 1);
  EXPECT_TRUE(r.err.starts_with("Error: File seems to be of a different format.\n")) << r.err;

  for (std::vector<std::string> usage : {std::vector<std::string>{"grp"},
                                         {"grp", "list"},
                                         {"grp", "frob", g},
                                         {"grp", "add", g, dir / "e1l1.map", "--method", "3"},
                                         {"grp", "delete", g}}) {
    r = Cli(dir, usage);
    EXPECT_EQ(r.exit, 2) << usage.back();
  }
  r = Cli(dir, {"grp", "--help"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.out.find("grp extract FILE DEST [NAME...]"), std::string::npos);
  EXPECT_EQ(dir.Read("G.GRP"), before);
}

// Groups that other tools write, with their own signature: refused with a
// hint that names it, opened and changed with --signature or the setting
// (the command line wins), the signature kept.
TEST(GrpCliTest, AnotherSignatureFromTheCommandLineOrTheSettingsFile) {
  TempDir dir;
  const std::string g = dir / "G.GRP";
  const std::string other = "Xyzzy plugh!";
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}}, other));
  dir.Write("B.DAT", "bb");

  CliRun r = Cli(dir, {"grp", "list", g});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Error: File seems to be of a different format.\ntamsorix-cli: " + g +
                       " carries the group signature \"" + other + "\"; open it with --signature '" + other +
                       "', or set group-signature = \"" + other + "\" in " + (dir / "config") +
                       "/tamsorix/settings.conf.\n");

  r = Cli(dir, {"grp", "--signature", other, "add", g, dir / "B.DAT", "--method", "1"});
  EXPECT_EQ(r.exit, 0) << r.err;
  r = Cli(dir, {"grp", "list", g, "--signature=" + other});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, "A.DAT 3\nB.DAT 2\n");

  // The settings file gives it to every command; a new group carries it.
  std::filesystem::create_directories(dir / "config/tamsorix");
  dir.Write("config/tamsorix/settings.conf", "# groups of the other tool\ngroup-signature = \"" + other + "\"\n");
  r = Cli(dir, {"grp", "delete", g, "a.dat"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("G.GRP"), MakeGroupBytes({{"B.DAT", "bb"}}, other));
  r = Cli(dir, {"grp", "create", dir / "NEW.GRP"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(dir.Read("NEW.GRP"), MakeGroupBytes({}, other));
  // The command line wins over the file.
  dir.Write("OWN.GRP", MakeGroupBytes({{"C.DAT", "c"}}));
  r = Cli(dir, {"grp", "list", dir / "OWN.GRP", "--signature", "Zorbelthwick"});
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, "C.DAT 1\n");

  // A signature that cannot be one is bad usage; a bad setting is said and left unset.
  for (const char* bad : {"short", "thirteen char"})
    EXPECT_EQ(Cli(dir, {"grp", "list", g, "--signature", bad}).exit, 2) << bad;
  EXPECT_EQ(Cli(dir, {"grp", "list", g, "--signature"}).exit, 2);
  dir.Write("config/tamsorix/settings.conf", "group-signature = 12345\n");
  r = Cli(dir, {"grp", "list", dir / "OWN.GRP"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.err.find("settings.conf, line 1: the group signature must be exactly 12 printable ASCII characters"),
            std::string::npos)
      << r.err;
}

// A group holds at most MaxGroupEntries entries: adding the last one
// works, adding one more is refused and leaves the group as it was.
TEST(GrpCliTest, AddReachesTheEntryLimitAndNoFurther) {
  TempDir dir;
  for (const int method : {1, 2}) {
    SCOPED_TRACE(method);
    std::vector<test::FixtureEntry> entries;
    for (int i = 0; i < MaxGroupEntries - 1; ++i) entries.push_back({"F" + std::to_string(i) + ".DAT", "x"});
    dir.Write("G.GRP", MakeGroupBytes(entries));
    dir.Write("LAST.DAT", "last");
    dir.Write("MORE.DAT", "more");
    const std::string method_ = std::to_string(method);
    CliRun r = Cli(dir, {"grp", "add", dir / "G.GRP", dir / "LAST.DAT", "--method", method_});
    EXPECT_EQ(r.exit, 0) << r.err;
    r = Cli(dir, {"grp", "list", dir / "G.GRP"});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), MaxGroupEntries);
    const std::string full = dir.Read("G.GRP");
    r = Cli(dir, {"grp", "add", dir / "G.GRP", dir / "MORE.DAT", "--method", method_});
    EXPECT_EQ(r.exit, 1);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(dir.Read("G.GRP") == full);
  }
}

}  // namespace
}  // namespace tamsorix
