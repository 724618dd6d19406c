// Every save of tamsorix-cli under a file-size limit, as a user would meet
// it (ulimit -f, a quota): the write fails, the command says why and exits
// 1, the file that was there keeps its bytes and no temporary file stays.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/grp/GroupFixtures.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFileMaker.h"

namespace tamsorix {
namespace {

using test::ShellQuote;
using test::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the command line in a child whose files may not grow past `limit`
// bytes, with SIGXFSZ at its default action (which would end the program).
test::ChildResult RunLimited(const std::string& commandLine, rlim_t limit) {
  return test::RunInChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit r {};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return 120;
    ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    return 121;
  });
}

struct SaveCase {
  const char* what;
  std::string arguments;  // after the program's name; {D} is the folder
  std::string kept;       // the file that must keep its bytes, in the folder
};

std::string Expand(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find("{D}")) != std::string::npos;) text.replace(at, 3, ShellQuote(folder));
  return text;
}

const std::vector<SaveCase>& SaveCases() {
  static const std::vector<SaveCase> cases = {
      {"map roundtrip", "map roundtrip {D}/in/e1l1.map {D}/OUT.MAP", "OUT.MAP"},
      {"map replace-pic", "map replace-pic {D}/in/e1l1.map {D}/OUT.MAP --from 0 --to 1", "OUT.MAP"},
      {"map c9", "map c9 hide {D}/in/e1l1.map {D}/OUT.MAP", "OUT.MAP"},
      {"map cracks", "map cracks hide {D}/in/e1l1.map {D}/OUT.MAP", "OUT.MAP"},
      {"pal export", "pal export {D}/in/palette.dat {D}/OUT.PPM", "OUT.PPM"},
      {"pal roundtrip", "pal roundtrip {D}/in/palette.dat {D}/in/lookup.dat {D}/pair", "pair/palette.dat"},
      {"con optimise", "con optimise {D}/in/GAME.CON {D}/OUT.CON", "OUT.CON"},
      {"patch create", "patch create --dir {D}/patch", "patch/FILENAME.COM"},
      {"grp create", "grp create {D}/NEW.GRP", "NEW.GRP"},
      {"grp add by method 2", "grp add {D}/G.GRP {D}/in/BIG.DAT --method 2", "G.GRP"},
      {"grp add by method 1", "grp add {D}/G.GRP {D}/in/BIG.DAT --method 1", "G.GRP"},
      {"grp delete", "grp delete {D}/G.GRP A.DAT", "G.GRP"},
      {"grp extract", "grp extract {D}/G.GRP {D}/out", "out/B.DAT"},
      {"art export", "art export {D}/tiles 0 {D}/OUT.PNG", "OUT.PNG"},
      {"art sheet", "art sheet {D}/tiles {D}/SHEET.PNG", "SHEET.PNG"},
      {"art import", "art import {D}/tiles 0 {D}/in/TILE.PNG", "tiles/TILES000.ART"},
  };
  return cases;
}

// The inputs every case reads, and the file it must keep ("previous
// bytes" unless it is the group).
void MakeFolder(const TempDir& dir, const SaveCase& c) {
  ASSERT_EQ(test::RunProgram(ShellQuote(TAMSORIX_CLI) + " sample " + ShellQuote(dir / "in")).status, 0);
  dir.Write("in/GAME.CON", std::string(1500, 'a') + "\r\n");
  dir.Write("in/BIG.DAT", test::PatternBytes(1500, 7));
  fs::create_directories(dir / "pair");
  fs::create_directories(dir / "patch");
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "tiles");
  dir.Write("G.GRP",
            test::MakeGroupBytes({{"A.DAT", test::PatternBytes(600, 1)}, {"B.DAT", test::PatternBytes(1500, 2)}}));
  dir.Write("out/A.DAT", "a");
  // A tile file with one tile of 40 x 40 pixels and the sample's colours,
  // and a picture of it to import (as its pixels turned over).
  test::MadeTileFile tiles;
  tiles.tiles = {{40, 40, 0, {}}};
  dir.Write("tiles/TILES000.ART", test::MakeTileFileBytes(tiles));
  dir.Write("tiles/palette.dat", dir.Read("in/palette.dat"));
  tiles.tiles[0].pixels = test::MadePixels(tiles, 0);
  std::reverse(tiles.tiles[0].pixels.begin(), tiles.tiles[0].pixels.end());
  dir.Write("in/TILES000.ART", test::MakeTileFileBytes(tiles));
  ASSERT_EQ(test::RunProgram(ShellQuote(TAMSORIX_CLI) + " art export " + ShellQuote(dir / "in") + " 0 " +
                             ShellQuote(dir / "in/TILE.PNG"))
                .status,
            0);
  if (c.kept != "G.GRP" && c.kept != "tiles/TILES000.ART") dir.Write(c.kept, "previous bytes");
}

struct CaseRun {
  test::ChildResult child;
  std::string out;
};

CaseRun RunCase(const TempDir& dir, const SaveCase& c, rlim_t limit) {
  const TempDir logs;  // outside the folder compared
  const std::string log = logs / "out.txt";
  const std::string line =
      ShellQuote(TAMSORIX_CLI) + " " + Expand(c.arguments, dir.path()) + " >" + ShellQuote(log) + " 2>&1";
  CaseRun run{RunLimited(line, limit), ""};
  run.out = test::ReadFileBytes(log);
  return run;
}

TEST(CliSavesTest, AFileSizeLimitIsReportedAndKeepsThePreviousFile) {
  for (const SaveCase& c : SaveCases()) {
    if (c.kept == "NEW.GRP") continue;  // 16 bytes: below any limit
    TempDir dir;
    MakeFolder(dir, c);
    const std::string before = dir.Read(c.kept);
    const std::vector<std::string> files = FilesUnder(dir.path());
    const CaseRun run = RunCase(dir, c, 1000);
    ASSERT_TRUE(run.child.exited) << c.what << ": ended by signal " << run.child.code;
    EXPECT_EQ(run.child.code, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find("File too large"), std::string::npos) << c.what << ": " << run.out;
    EXPECT_EQ(dir.Read(c.kept), before) << c.what;
    EXPECT_EQ(FilesUnder(dir.path()), files) << c.what << ": a temporary file was left";
  }
}

TEST(CliSavesTest, AWriteProtectedFileIsNotReplaced) {
  // Write-protected by its owner's permission, which the saves honour also
  // for root (whom the system would let write it).
  for (const SaveCase& c : SaveCases()) {
    TempDir dir;
    MakeFolder(dir, c);
    if (c.kept == "NEW.GRP") dir.Write(c.kept, "previous bytes");
    fs::permissions(dir / c.kept, fs::perms(0444));
    const std::string before = dir.Read(c.kept);
    const std::vector<std::string> files = FilesUnder(dir.path());
    const CaseRun run = RunCase(dir, c, RLIM_INFINITY);
    ASSERT_TRUE(run.child.exited) << c.what;
    EXPECT_EQ(run.child.code, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find((dir / c.kept) + ": the file is write-protected"), std::string::npos)
        << c.what << ": " << run.out;
    EXPECT_EQ(dir.Read(c.kept), before) << c.what;
    EXPECT_EQ(FilesUnder(dir.path()), files) << c.what << ": a temporary file was left";
  }
}

TEST(CliSavesTest, MessagesKeepTheirTextAndAddTheFileAndTheReason) {
  TempDir dir;
  ASSERT_EQ(test::RunProgram(ShellQuote(TAMSORIX_CLI) + " sample " + ShellQuote(dir / "in")).status, 0);
  dir.Write("in/GAME.CON", "include MISSING.CON\r\n");
  dir.Write("in/OK.CON", "actor A enda\r\n");
  dir.Write("G.GRP", test::MakeGroupBytes({{"A.DAT", "a"}}));
  struct Case {
    std::string arguments, text, reason;
  };
  const std::string d = dir.path();
  const Case cases[] = {
      {"grp list {D}/NONE.GRP", "Error: Can not open the file.", d + "/NONE.GRP: No such file or directory"},
      {"grp create {D}/gone/NEW.GRP", "Error: Can not open the file.", d + "/gone/NEW.GRP: No such file or directory"},
      {"grp add {D}/G.GRP {D}/in/NONE.DAT", "Error: Can not open the file.",
       d + "/in/NONE.DAT: No such file or directory"},
      {"con optimise {D}/in/NONE.CON {D}/OUT.CON", "Feedback: Can't open input file",
       d + "/in/NONE.CON: No such file or directory"},
      {"con optimise {D}/in/GAME.CON {D}/OUT.CON", "Feedback: Can't open include file",
       d + "/in/MISSING.CON: No such file or directory"},
      {"con optimise {D}/in/OK.CON {D}/gone/OUT.CON", "Feedback: Can't open output file",
       d + "/gone/OUT.CON: No such file or directory"},
      {"patch create --dir {D}/gone", "Could not open patch file for output.",
       d + "/gone/FILENAME.COM: No such file or directory"},
  };
  for (const Case& c : cases) {
    const test::ProgramRun run = test::RunProgram(ShellQuote(TAMSORIX_CLI) + " " + Expand(c.arguments, d));
    EXPECT_EQ(run.status, 1) << c.arguments << ": " << run.out;
    EXPECT_NE(run.out.find(c.text), std::string::npos) << c.arguments << ": " << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.arguments << ": " << run.out;
  }
}

// What each save does when the file it would replace is a FIFO, or a link
// to a file elsewhere. A FIFO is refused without waiting for a writer and
// stays; a link to a regular file is saved through (the file it names is
// replaced, the link stays a link); extraction never writes through a link
// (an entry lands only inside its folder).
TEST(CliSavesTest, TargetsThatAreNotRegularFilesAreRefusedAndLinksSavedThrough) {
  for (const SaveCase& c : SaveCases()) {
    SCOPED_TRACE(c.what);
    const bool group = c.kept == "G.GRP";
    const bool extraction = c.what == std::string("grp extract");
    {
      TempDir dir;
      MakeFolder(dir, c);
      if (!group) {
        fs::remove(dir / c.kept);
        ASSERT_EQ(::mkfifo((dir / c.kept).c_str(), 0644), 0);
        const std::vector<std::string> files = FilesUnder(dir.path());
        const CaseRun run = RunCase(dir, c, RLIM_INFINITY);
        ASSERT_TRUE(run.child.exited);
        EXPECT_EQ(run.child.code, 1) << run.out;
        EXPECT_NE(run.out.find(extraction ? (dir / c.kept) + ": it is not a plain file"
                                          : (dir / c.kept) + ": not a regular file"),
                  std::string::npos)
            << run.out;
        EXPECT_TRUE(fs::is_fifo(dir / c.kept));
        EXPECT_EQ(FilesUnder(dir.path()), files) << "a temporary file was left";
      }
    }
    {
      TempDir dir, elsewhere;
      MakeFolder(dir, c);
      if (c.kept == "NEW.GRP") dir.Write(c.kept, "previous bytes");
      // The file moves elsewhere; a link takes its place.
      const std::string real = elsewhere / "real";
      fs::copy_file(dir / c.kept, real);
      fs::remove(dir / c.kept);
      fs::create_symlink(real, dir / c.kept);
      const std::string before = test::ReadFileBytes(real);
      const CaseRun run = RunCase(dir, c, RLIM_INFINITY);
      ASSERT_TRUE(run.child.exited);
      EXPECT_TRUE(fs::is_symlink(dir / c.kept)) << "the link stays a link";
      EXPECT_EQ(fs::read_symlink(dir / c.kept), fs::path(real));
      if (extraction) {
        EXPECT_EQ(run.child.code, 1) << run.out;
        EXPECT_EQ(test::ReadFileBytes(real), before) << "extraction does not write through a link";
      } else {
        EXPECT_EQ(run.child.code, 0) << run.out;
        EXPECT_NE(test::ReadFileBytes(real), before) << "the file the link names was saved";
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 1) << "no temporary file is left";
      }
    }
  }
}

// A FIFO given as an input is refused at once, never waited on.
TEST(CliSavesTest, AFifoAsAnInputIsRefusedWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0644), 0);
  ASSERT_EQ(test::RunProgram(ShellQuote(TAMSORIX_CLI) + " grp create " + ShellQuote(dir / "G.GRP")).status, 0);
  test::MadeTileFile tiles;
  tiles.tiles = {{2, 2, 0, {}}};
  dir.Write("TILES000.ART", test::MakeTileFileBytes(tiles));
  const std::string f = ShellQuote(dir / "FIFO");
  for (const std::string& arguments :
       {"map info " + f, "grp list " + f, "grp add " + ShellQuote(dir / "G.GRP") + " " + f,
        "con optimise " + f + " " + ShellQuote(dir / "OUT.CON"), "pal info " + f + " " + f, "art list " + f,
        "art import " + ShellQuote(dir.path()) + " 0 " + f,
        "art export " + ShellQuote(dir.path()) + " 0 " + ShellQuote(dir / "OUT.PNG") + " --palette " + f}) {
    SCOPED_TRACE(arguments);
    const test::ProgramRun run = test::RunProgram("timeout -s KILL 20 " + ShellQuote(TAMSORIX_CLI) + " " + arguments);
    EXPECT_EQ(run.status, 1) << run.out;
  }
}

}  // namespace
}  // namespace tamsorix
