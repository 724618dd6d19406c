// tamsorix-cli map info / check / roundtrip and sample, run as a user would.
#include <gtest/gtest.h>

#include <memory>

#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "tests/map/MapFixtures.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ProgramRun;

ProgramRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }
std::string Q(const std::string& s) { return test::ShellQuote(s); }

TEST(CliMapTest, SampleWritesAMapThatInfoAndCheckRead) {
  test::TempDir dir;
  ProgramRun made = Cli("sample " + Q(dir / "sample"));
  ASSERT_EQ(made.status, 0) << made.out;
  auto expected = std::make_unique<MapDocument>();
  MakeSampleMap(*expected);

  ProgramRun info = Cli("map info " + Q(dir / "sample/E1L1.MAP"));
  ASSERT_EQ(info.status, 0) << info.out;
  const MapHeader& h = expected->header;
  EXPECT_EQ(info.out, "version 7\nsectors " + std::to_string(expected->numsectors) + "\nwalls " + std::to_string(expected->numwalls) +
                          "\nsprites " + std::to_string(expected->numsprites) + "\nstart " + std::to_string(h.posx) + " " +
                          std::to_string(h.posy) + " " + std::to_string(h.posz) + "\nangle " + std::to_string(h.ang) + "\nsector " +
                          std::to_string(h.cursectnum) + "\n");

  ProgramRun check = Cli("map check " + Q(dir / "sample/e1l1.map"));
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "ok\n");
}

TEST(CliMapTest, RoundtripIsByteIdentical) {
  test::TempDir dir;
  const std::string bytes = test::MakeMapBytes(30, 200, 50, 11, 0xFFFF);
  dir.Write("in.map", bytes);
  ProgramRun r = Cli("map roundtrip " + Q(dir / "in.map") + " " + Q(dir / "out.map"));
  ASSERT_EQ(r.status, 0) << r.out;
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
  EXPECT_EQ(r.out, "sprite 0: sector 50 is not a sector of the map\n1 problem\n");
}

TEST(CliMapTest, FailuresAndUsage) {
  test::TempDir dir;
  struct Case {
    std::string args;
    int status;
    std::string start;  // the beginning of what it prints
  };
  dir.Write("short.map", test::MakeMapBytes(2, 8, 1).substr(0, 40));
  for (const Case& c : {Case{"map info " + Q(dir / "missing.map"), 1, "tamsorix-cli: "},
                        Case{"map info " + Q(dir / "short.map"), 1, "tamsorix-cli: "},
                        Case{"map roundtrip " + Q(dir / "short.map") + " " + Q(dir / "o.map"), 1, "tamsorix-cli: "},
                        Case{"map info", 2, "tamsorix-cli: map info takes one file"},
                        Case{"map frobnicate", 2, "tamsorix-cli: unknown map subcommand"}, Case{"", 2, "usage: tamsorix-cli"},
                        Case{"nonsense", 2, "tamsorix-cli: unknown command"}, Case{"--help", 0, "usage: tamsorix-cli"},
                        Case{"map --help", 0, "usage: tamsorix-cli map"}, Case{"sample --help", 0, "usage: tamsorix-cli sample"}}) {
    ProgramRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_EQ(r.out.substr(0, c.start.size()), c.start) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(dir.Exists("o.map")) << "a failed roundtrip writes nothing";
}

}  // namespace
}  // namespace tamsorix
