// tamsorix-cli map info / check / roundtrip and sample, run as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "tests/map/MapFixtures.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ProgramRun;

// Runs the map info, check and roundtrip commands, the sample command and the help texts, and
// compares exit statuses and output. Maps come from the sample or fixture makers, some with a link
// or position altered, and reach the program as files in a temporary folder. Across these tests 0
// means success, 1 a file that cannot be used or a map that fails its check, and 2 a command line
// that is not accepted.
ProgramRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }
std::string Q(const std::string& s) { return test::ShellQuote(s); }

TEST(CliMapTest, SampleWritesAMapThatInfoAndCheckRead) {
  test::TempDir dir;
  ProgramRun made = Cli("sample " + Q(dir / "sample"));
  ASSERT_EQ(made.status, 0) << made.out;
  // The expected numbers come from the same maker, called directly, so the test follows the sample
  // when it changes.
  auto expected = std::make_unique<MapDocument>();
  MakeSampleMap(*expected);

  // The name is in capitals here and in small letters for the check below; both have to find the
  // sample's map.
  ProgramRun info = Cli("map info " + Q(dir / "sample/E1L1.MAP"));
  ASSERT_EQ(info.status, 0) << info.out;
  const MapHeader& h = expected->header;
  EXPECT_EQ(info.out, "version 7\nsectors " + std::to_string(expected->numsectors) + "\nwalls " +
                          std::to_string(expected->numwalls) + "\nsprites " + std::to_string(expected->numsprites) +
                          "\nstart " + std::to_string(h.posx) + " " + std::to_string(h.posy) + " " +
                          std::to_string(h.posz) + "\nangle " + std::to_string(h.ang) + "\nsector " +
                          std::to_string(h.cursectnum) + "\n");

  ProgramRun check = Cli("map check " + Q(dir / "sample/e1l1.map"));
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "ok\n");
}

TEST(CliMapTest, SampleMakesTheFoldersAboveItsFolderToo) {
  test::TempDir dir;
  // Neither games nor duke exists yet, so the whole chain of folders has to be made, not just the
  // last one.
  ProgramRun made = Cli("sample " + Q(dir / "games/duke/sample"));
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_TRUE(dir.Exists("games/duke/sample/e1l1.map"));
}

TEST(CliMapTest, RoundtripIsByteIdentical) {
  test::TempDir dir;
  const std::string bytes = test::MakeMapBytes(30, 200, 50, 11, 0xFFFF);
  dir.Write("in.map", bytes);
  ProgramRun r = Cli("map roundtrip " + Q(dir / "in.map") + " " + Q(dir / "out.map"));
  ASSERT_EQ(r.status, 0) << r.out;
  // Comparing bytes instead of fields also catches a value that is read and written back in
  // another form.
  EXPECT_EQ(dir.Read("out.map"), bytes);
}

TEST(CliMapTest, CheckReportsBrokenLinksWithExitOne) {
  test::TempDir dir;
  auto map = std::make_unique<MapDocument>();
  MakeSampleMap(*map);
  map->sprites[0].sectnum = 50;
  ASSERT_TRUE(WriteMapFile(*map, dir / "bad.map"));
  ProgramRun r = Cli("map check " + Q(dir / "bad.map"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "error: sprite 0: sector 50 is not a sector of the map\n1 error, 0 warnings\n");
}

// Only errors fail the check; --strict fails it on warnings too.
TEST(CliMapTest, CheckExitsByLevel) {
  test::TempDir dir;
  auto map = std::make_unique<MapDocument>();
  test::MakeTwoRoomMap(*map);
  ASSERT_TRUE(WriteMapFile(*map, dir / "sound.map"));
  // The changes add up from file to file: warning.map has the moved start, and both.map has that
  // and the two broken links below, for one error and two warnings in all.
  map->header.posx = 1536;
  ASSERT_TRUE(WriteMapFile(*map, dir / "warning.map"));
  map->sprites[1].sectnum = 7;
  // Wall 7 still names wall 1 as its joining wall, so the link is half broken, which counts as a
  // warning and not an error.
  map->walls[7].nextsector = -1;
  ASSERT_TRUE(WriteMapFile(*map, dir / "both.map"));
  const std::string warning = "warning: player start: (1536, 512) lies outside sector 0\n";
  // Walls are reported before sprites, although the sprite was altered first.
  const std::string both =
      "warning: wall 7: joining wall 1 but no joining sector\nerror: sprite 1: sector 7 is not a sector of the map\n";
  struct Case {
    std::string args;
    int status;
    std::string out;
  };
  // --strict is accepted before or after the file. It changes the status and not the text: the map
  // with a lone warning goes from 0 to 1, while a sound map stays at 0.
  for (const Case& c : {Case{"sound.map", 0, "ok\n"}, Case{"--strict sound.map", 0, "ok\n"},
                        Case{"warning.map", 0, warning + "0 errors, 1 warning\n"},
                        Case{"warning.map --strict", 1, warning + "0 errors, 1 warning\n"},
                        Case{"both.map", 1, warning + both + "1 error, 2 warnings\n"},
                        Case{"--strict both.map", 1, warning + both + "1 error, 2 warnings\n"}}) {
    // Changing into the folder first lets the cases give bare file names.
    ProgramRun r =
        test::RunProgram("cd " + Q(dir.path()) + " && " + test::ShellQuote(TAMSORIX_CLI) + " map check " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
}

TEST(CliMapTest, FailuresAndUsage) {
  test::TempDir dir;
  struct Case {
    std::string args;
    int status;
    std::string start;  // the beginning of what it prints
  };
  // Cut to 40 bytes, the file can be opened but ends too early to be a map, unlike missing.map,
  // which is not there at all.
  dir.Write("short.map", test::MakeMapBytes(2, 8, 1).substr(0, 40));
  // The usage text comes with status 2 when no command is given and with 0 when help is asked for.
  // The --loose case names the cut file too, yet expects the option's message and status 2, so the
  // option is refused before the file's state counts.
  for (const Case& c :
       {Case{"map info " + Q(dir / "missing.map"), 1, "tamsorix-cli: "},
        Case{"map info " + Q(dir / "short.map"), 1, "tamsorix-cli: "},
        Case{"map roundtrip " + Q(dir / "short.map") + " " + Q(dir / "o.map"), 1, "tamsorix-cli: "},
        Case{"map info", 2, "tamsorix-cli: map info takes one file"},
        Case{"map check --strict", 2, "tamsorix-cli: map check takes one file"},
        Case{"map check --loose " + Q(dir / "short.map"), 2, "tamsorix-cli: unknown option '--loose' for map check"},
        Case{"map check " + Q(dir / "short.map"), 1, "tamsorix-cli: "},
        Case{"map frobnicate", 2, "tamsorix-cli: unknown map subcommand"}, Case{"", 2, "Usage: tamsorix-cli COMMAND"},
        Case{"nonsense", 2, "tamsorix-cli: unknown command"}, Case{"--help", 0, "Usage: tamsorix-cli COMMAND"},
        Case{"-h", 0, "Usage: tamsorix-cli COMMAND"}, Case{"help", 0, "Usage: tamsorix-cli COMMAND"},
        Case{"--version", 0, "tamsorix-cli " TAMSORIX_PROJECT_VERSION "\nCopyright the Tamsorix authors.\n"},
        Case{"map --help", 0, "usage: tamsorix-cli map"}, Case{"sample --help", 0, "usage: tamsorix-cli sample"}}) {
    ProgramRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    // Output shorter than the expected start gives a shorter piece, which fails the comparison
    // without throwing.
    EXPECT_EQ(r.out.substr(0, c.start.size()), c.start) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(dir.Exists("o.map")) << "a failed roundtrip writes nothing";
}

// The top-level help lists every command (the manual page is made from
// it), and each answers --help with its own usage.
TEST(CliMapTest, HelpListsCommandsThatEachAnswerHelp) {
  ProgramRun help = Cli("--help");
  ASSERT_EQ(help.status, 0) << help.out;
  const std::size_t start = help.out.find("\nCommands:\n");
  ASSERT_NE(start, std::string::npos) << help.out;
  // 11 is the length of the heading with its two newlines, so reading begins at the first command.
  std::istringstream lines(help.out.substr(start + 11));
  std::vector<std::string> commands;
  // The list ends at the first line not indented by two spaces. The name runs from column 2 to the
  // next space: in "  map ..." that space is at 5, which leaves 5 - 2 = 3 letters.
  for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;)
    commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  // Guards the loop below, which would pass without checking anything if no command were found.
  ASSERT_GE(commands.size(), 8u) << help.out;
  EXPECT_EQ(commands.front(), "map");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "backups"), commands.end()) << help.out;
  for (const std::string& command : commands) {
    ProgramRun r = Cli(command + " --help");
    EXPECT_EQ(r.status, 0) << command << "\n" << r.out;
    // The space after the name keeps the usage of a longer command name from passing.
    EXPECT_EQ(r.out.rfind("usage: tamsorix-cli " + command + " ", 0), 0u) << r.out;
  }
}

}  // namespace
}  // namespace tamsorix
