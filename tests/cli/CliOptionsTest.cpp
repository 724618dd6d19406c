// The options of every tamsorix-cli command, read by one loop: a value
// written "NAME VALUE" or "NAME=VALUE", the refusals of each command.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ProgramRun;

// Runs commands from tables of command lines to check that a value may follow its option after a
// space or an equals sign, and that a wrong option is refused by name. Both tests first make a
// sample folder, as several lines name its map. The first table compares two runs with each other,
// so it needs no expected text; the second compares the first line of output and the status.
ProgramRun Cli(const std::string& args) { return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + args); }
std::string Q(const std::string& s) { return test::ShellQuote(s); }

TEST(CliOptionsTest, AValueIsTakenAfterTheNameOrAfterAnEqualsSign) {
  test::TempDir dir;
  ASSERT_EQ(Cli("sample " + Q(dir / "in")).status, 0);
  const std::string in = Q(dir / "in/e1l1.map");
  struct Case {
    std::string spaced, joined;
  };
  // The two spellings of replace-pic write to a.map and b.map, so that neither result overwrites
  // the other. In --episode=1=E the first equals sign ends the name and the value is 1=E.
  for (const Case& c : {
           Case{"launch game --dry-run --players 3 --cfg MINE.CFG --map x.map --program G.EXE",
                "launch game --dry-run --players=3 --cfg=MINE.CFG --map=x.map --program=G.EXE"},
           Case{"map replace-pic " + in + " " + Q(dir / "a.map") + " --from 0 --to 5 --walls",
                "map replace-pic " + in + " " + Q(dir / "b.map") + " --from=0 --to=5 --walls"},
           Case{"patch create --dir " + Q(dir / "in") + " --episode 1=E --disable-inventory 5 --exe mine",
                "patch create --dir=" + Q(dir / "in") + " --episode=1=E --disable-inventory=5 --exe=mine"},
       }) {
    const ProgramRun spaced = Cli(c.spaced), joined = Cli(c.joined);
    EXPECT_EQ(spaced.status, 0) << c.spaced << "\n" << spaced.out;
    EXPECT_EQ(joined.status, 0) << c.joined << "\n" << joined.out;
    EXPECT_EQ(joined.out, spaced.out) << c.joined;
    // Two empty outputs would also be equal, so some text is required.
    EXPECT_FALSE(spaced.out.empty()) << c.spaced;
  }
  // The real result of replace-pic is the map it writes, so the two files are compared as well.
  EXPECT_EQ(test::ReadFileBytes(dir / "a.map"), test::ReadFileBytes(dir / "b.map"));
}

TEST(CliOptionsTest, RefusalsSayTheOptionAndExitWith2) {
  test::TempDir dir;
  ASSERT_EQ(Cli("sample " + Q(dir / "in")).status, 0);
  const std::string in = Q(dir / "in/e1l1.map"), out = Q(dir / "out.map");
  struct Case {
    std::string args;
    std::string says;  // the first line
  };
  // A switch that takes no value is unknown when one is joined to it, as in --strict=yes. 11 is
  // one past the weapon range. g.grp is never made, yet the grp line expects the complaint about
  // its method.
  for (const Case& c : {
           Case{"patch create --bogus", "tamsorix-cli: unknown option '--bogus'"},
           Case{"patch create --dir", "tamsorix-cli: --dir needs a value"},
           Case{"patch create --weapon 11=1", "tamsorix-cli: --weapon takes K=N with K from 1 to 10"},
           Case{"con optimise A B -x", "tamsorix-cli: unknown option '-x'"},
           Case{"map cracks hide " + in + " " + out + " --tc", "tamsorix-cli: unknown option '--tc'"},
           Case{"map replace-pic " + in + " " + out + " --to", "tamsorix-cli: --to needs a picture number"},
           Case{"map replace-pic " + in + " " + out + " --from=1",
                "tamsorix-cli: map replace-pic needs --from and --to"},
           Case{"map check --strict=yes " + in, "tamsorix-cli: unknown option '--strict=yes' for map check"},
           Case{"launch game --map", "tamsorix-cli: --map needs a value"},
           Case{"launch game extra", "tamsorix-cli: unknown option 'extra'"},
           Case{"grp add " + Q(dir / "g.grp") + " " + in + " --method=3",
                "tamsorix-cli: --method takes 1 or 2, not '3'"},
           Case{"backups restore " + in + " --to", "tamsorix-cli: --to needs a file"},
       }) {
    const ProgramRun r = Cli(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    // Just the first line is compared, so the program may print more after it.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.says) << c.args;
  }
  EXPECT_FALSE(dir.Exists("out.map")) << "a refused command writes nothing";
}

}  // namespace
}  // namespace tamsorix
