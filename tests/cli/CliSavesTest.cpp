// Every save of tamsorix-cli under a file-size limit, as a user would meet
// it (ulimit -f, a quota): the write fails, the command says why and exits
// 1, the file that was there keeps its bytes and no temporary file stays.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/grp/GroupFixtures.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ShellQuote;
using test::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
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

TEST(CliSavesTest, AFileSizeLimitIsReportedAndKeepsThePreviousFile) {
  const std::string cli = ShellQuote(TAMSORIX_CLI);
  const SaveCase cases[] = {
      {"map roundtrip", "map roundtrip {D}/in/e1l1.map {D}/OUT.MAP", "OUT.MAP"},
      {"map replace-pic", "map replace-pic {D}/in/e1l1.map {D}/OUT.MAP --from 0 --to 1", "OUT.MAP"},
      {"pal export", "pal export {D}/in/palette.dat {D}/OUT.PPM", "OUT.PPM"},
      {"pal roundtrip", "pal roundtrip {D}/in/palette.dat {D}/in/lookup.dat {D}/pair", "pair/palette.dat"},
      {"con optimise", "con optimise {D}/in/GAME.CON {D}/OUT.CON", "OUT.CON"},
      {"patch create", "patch create --dir {D}/patch", "patch/FILENAME.COM"},
      {"grp add by method 2", "grp add {D}/G.GRP {D}/in/BIG.DAT --method 2", "G.GRP"},
      {"grp add by method 1", "grp add {D}/G.GRP {D}/in/BIG.DAT --method 1", "G.GRP"},
      {"grp delete", "grp delete {D}/G.GRP A.DAT", "G.GRP"},
      {"grp extract", "grp extract {D}/G.GRP {D}/out", "out/B.DAT"},
  };
  for (const SaveCase& c : cases) {
    TempDir dir;
    ASSERT_EQ(test::RunProgram(cli + " sample " + ShellQuote(dir / "in")).status, 0);
    dir.Write("in/GAME.CON", std::string(1500, 'a') + "\r\n");
    dir.Write("in/BIG.DAT", test::PatternBytes(1500, 7));
    fs::create_directories(dir / "pair");
    fs::create_directories(dir / "patch");
    fs::create_directories(dir / "out");
    dir.Write("G.GRP", test::MakeGroupBytes({{"A.DAT", test::PatternBytes(600, 1)}, {"B.DAT", test::PatternBytes(1500, 2)}}));
    dir.Write("out/A.DAT", "a");
    if (c.kept != "G.GRP") dir.Write(c.kept, "previous bytes");
    const std::string before = dir.Read(c.kept);
    const std::vector<std::string> files = FilesUnder(dir.path());

    const test::ChildResult run = RunLimited(cli + " " + Expand(c.arguments, dir.path()) + " >" + ShellQuote(dir / "../err.txt") + " 2>&1", 1000);
    const std::string out = test::ReadFileBytes(dir / "../err.txt");
    fs::remove(dir / "../err.txt");
    ASSERT_TRUE(run.exited) << c.what;
    EXPECT_EQ(run.code, 1) << c.what << ": " << out;
    EXPECT_NE(out.find("File too large"), std::string::npos) << c.what << ": " << out;
    EXPECT_EQ(dir.Read(c.kept), before) << c.what;
    EXPECT_EQ(FilesUnder(dir.path()), files) << c.what << ": a temporary file was left";
  }
}

}  // namespace
}  // namespace tamsorix
