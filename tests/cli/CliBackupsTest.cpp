// tamsorix-cli backups: each kind of save keeps what it replaced, and
// list and restore find it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ProgramRun;
using test::ShellQuote;
using test::TempDir;

// Runs the command-line program on throwaway folders to check that a save keeps the bytes it
// replaces, that listing and restoring find them again, and that an unusable backup folder does
// not block a save. The function object sets XDG_DATA_HOME for the one command it starts, so the
// calls of a test share one backup store away from the user's own. The steps build on each other:
// the saves create the versions which the later list and restore calls read, so their order
// matters.
struct Cli {
  std::string dataHome;
  ProgramRun operator()(const std::string& args) const {
    return test::RunProgram("XDG_DATA_HOME=" + ShellQuote(dataHome) + " " + ShellQuote(TAMSORIX_CLI) + " " + args);
  }
};

// Counts a line when its newline is found, so text after the last newline is dropped: "a\nb" gives
// one line, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(CliBackupsTest, SavesKeepWhatTheyReplaceAndRestoreBringsItBack) {
  TempDir data, dir;
  const Cli cli{data.path()};
  const std::string d = dir.path();
  ASSERT_EQ(cli("sample " + ShellQuote(d + "/in")).status, 0);
  std::filesystem::create_directory(dir / "out");
  // The targets must exist before the saves, or there would be nothing to replace. Three commands
  // make four backups, because the palette command writes both palette.dat and lookup.dat.
  dir.Write("out/OUT.MAP", "an older map");
  dir.Write("out/palette.dat", "an older palette");
  dir.Write("out/lookup.dat", "an older lookup");
  dir.Write("in/GAME.CON", "actor A enda\r\n");
  dir.Write("out/OUT.CON", "an older script");
  // The shell joins a quoted piece and the plain text right after it into one word, so the folder
  // is quoted once and plain names are appended.
  const std::string q = ShellQuote(d);
  ASSERT_EQ(cli("map roundtrip " + q + "/in/e1l1.map " + q + "/out/OUT.MAP").status, 0);
  ASSERT_EQ(cli("pal roundtrip " + q + "/in/palette.dat " + q + "/in/lookup.dat " + q + "/out").status, 0);
  ASSERT_EQ(cli("con optimise " + q + "/in/GAME.CON " + q + "/out/OUT.CON").status, 0);

  // One line per file: its path, how many versions, the latest.
  ProgramRun all = cli("backups list");
  ASSERT_EQ(all.status, 0) << all.out;
  const std::vector<std::string> lines = Lines(all.out);
  ASSERT_EQ(lines.size(), 4u) << all.out;
  // A prefix match leaves the time at the end of the line unchecked, as it differs from run to
  // run. The space after the 1 keeps a count such as 10 from passing. Capitals sort before small
  // letters, hence OUT.CON and OUT.MAP first.
  EXPECT_EQ(lines[0].rfind(d + "/out/OUT.CON 1 ", 0), 0u) << all.out;
  EXPECT_EQ(lines[1].rfind(d + "/out/OUT.MAP 1 ", 0), 0u) << all.out;
  EXPECT_EQ(lines[2].rfind(d + "/out/lookup.dat 1 ", 0), 0u) << all.out;
  EXPECT_EQ(lines[3].rfind(d + "/out/palette.dat 1 ", 0), 0u) << all.out;

  // Read before the restore overwrites it; its size and bytes are needed further down.
  const std::string map = dir.Read("out/OUT.MAP");
  ProgramRun restored = cli("backups restore " + q + "/out/OUT.MAP");
  ASSERT_EQ(restored.status, 0) << restored.out;
  EXPECT_EQ(dir.Read("out/OUT.MAP"), "an older map");
  // The restore was a save: the map it replaced is the newest backup now.
  ProgramRun versions = cli("backups list " + q + "/out/OUT.MAP");
  ASSERT_EQ(versions.status, 0) << versions.out;
  const std::vector<std::string> v = Lines(versions.out);
  ASSERT_EQ(v.size(), 2u) << versions.out;
  // Versions run from oldest to newest, as an id, a space and a size. "an older map" is 12 bytes
  // long.
  EXPECT_EQ(v[0].substr(v[0].find(' ')), " 12");
  EXPECT_EQ(v[1].substr(v[1].find(' ')), " " + std::to_string(map.size()));
  const std::string older = v[0].substr(0, v[0].find(' '));
  ASSERT_EQ(cli("backups restore " + q + "/out/OUT.MAP " + older + " --to " + q + "/copy.map").status, 0);
  EXPECT_EQ(dir.Read("copy.map"), "an older map");
  // Picks the version that the first restore pushed aside, which undoes that restore.
  ASSERT_EQ(cli("backups restore " + q + "/out/OUT.MAP " + v[1].substr(0, v[1].find(' '))).status, 0);
  EXPECT_EQ(dir.Read("out/OUT.MAP"), map);

  // A well-formed request that finds nothing exits with 1; the incomplete command lines at the end
  // exit with 2.
  ProgramRun unknown = cli("backups restore " + q + "/out/OUT.MAP 19990101T000000.000000Z");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("no version 19990101T000000.000000Z of " + d + "/out/OUT.MAP"), std::string::npos)
      << unknown.out;
  ProgramRun none = cli("backups list " + q + "/in/e1l1.map");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("no backups of " + d + "/in/e1l1.map"), std::string::npos) << none.out;
  EXPECT_EQ(cli("backups").status, 2);
  EXPECT_EQ(cli("backups restore").status, 2);
}

TEST(CliBackupsTest, ABackupFolderThatCannotBeWrittenDoesNotStopTheSave) {
  TempDir dir;
  // A plain file stands where the data folder should be, so no folder can be made below it,
  // whatever rights the test runs with.
  dir.Write("not-a-folder", "x");
  const Cli cli{dir / "not-a-folder"};
  ASSERT_EQ(cli("sample " + ShellQuote(dir / "in")).status, 0);
  dir.Write("OUT.MAP", "older");
  ProgramRun run = cli("map roundtrip " + ShellQuote(dir / "in/e1l1.map") + " " + ShellQuote(dir / "OUT.MAP"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(dir.Read("OUT.MAP"), dir.Read("in/e1l1.map"));
  EXPECT_NE(run.out.find("the previous version could not be kept: "), std::string::npos) << run.out;
}

TEST(CliBackupsTest, RestoreWritesOnlyWhereItIsToldAndFindsAnySpelling) {
  TempDir data, dir;
  const Cli cli{data.path()};
  const std::string q = ShellQuote(dir.path());
  ASSERT_EQ(cli("sample " + q + "/maps").status, 0);
  std::filesystem::create_directory(dir / "x");
  // The link leads to maps, so x/link/.. is the temporary folder itself. Cancelling the names as
  // text would give x instead, and x/maps does not exist.
  std::filesystem::create_directory_symlink(dir / "maps", dir / "x/link");
  const std::string original = dir.Read("maps/e1l1.map");
  // A save through a spelling with a link and "..": its backup is filed
  // under the real file, and restored through another spelling.
  ASSERT_EQ(cli("map set " + q + "/maps/e1l1.map " + q + "/x/link/../maps/e1l1.map sector 0 lotag=7").status, 0);
  const std::string edited = dir.Read("maps/e1l1.map");
  // If the edit changed nothing, finding the original bytes after the restore would prove nothing.
  ASSERT_NE(edited, original);
  ProgramRun listed = cli("backups list " + q + "/maps/./E1L1.MAP");
  ASSERT_EQ(listed.status, 0) << listed.out;
  EXPECT_EQ(Lines(listed.out).size(), 1u) << listed.out;
  ASSERT_EQ(cli("backups restore " + q + "/x/link/e1l1.map").status, 0);
  EXPECT_EQ(dir.Read("maps/e1l1.map"), original);

  // The folder's path entry names another file: nothing is restored, and
  // the message names both.
  const std::string real = std::filesystem::canonical(dir / "maps/e1l1.map").string();
  std::string folder;
  // Keeps the last entry met, which is the right one while a single file has backups in this
  // store.
  for (const auto& e : std::filesystem::directory_iterator(data / "tamsorix/backups")) folder = e.path().string();
  ASSERT_FALSE(folder.empty());
  test::WriteFileBytes(folder + "/path", dir / "elsewhere.map");
  ProgramRun refused = cli("backups restore " + q + "/maps/e1l1.map");
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_NE(refused.out.find(real), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find(dir / "elsewhere.map"), std::string::npos) << refused.out;
  EXPECT_FALSE(dir.Exists("elsewhere.map"));
  EXPECT_EQ(dir.Read("maps/e1l1.map"), original);

  EXPECT_EQ(cli("backups restore " + q + "/maps/e1l1.map --to ''").status, 2);
}

}  // namespace
}  // namespace tamsorix
