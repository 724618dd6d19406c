/*
 * Exercises saving with a backup: before a file is replaced, its old contents are copied as a
 * numbered version into the user's data folder, and trouble with that copy may only add a notice,
 * never fail the save. Every test points XDG_DATA_HOME at a temporary place before it saves, then
 * reads the versions back through FindBackups, mostly by way of the helpers below. Tests that give
 * up rights, lower a hard limit or race several saves do so in forked children, which report
 * through their exit codes and leave the test process as it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>

#include "platform/Backups.h"
#include "platform/Files.h"
#include "platform/NumberText.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ScopedEnvironment.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The user's data folder for one test.
struct DataHome : test::ScopedEnvironment {
  explicit DataHome(const std::string& path) : ScopedEnvironment("XDG_DATA_HOME", path) {}
};

// The versions come back oldest first, so the result can be compared with the order of the saves.
// A file without backups gives an empty list, the same as one whose versions are all gone.
std::vector<std::string> Contents(const std::string& path) {
  std::vector<std::string> out;
  if (std::optional<BackedUpFile> f = FindBackups(path))
    for (const BackupVersion& v : f->versions) out.push_back(test::ReadFileBytes(v.file));
  return out;
}

TEST(BackupsTest, ASaveKeepsWhatItReplacesInTheDataFolder) {
  TempDir data, game;
  DataHome home(data.path());
  EXPECT_EQ(BackupsFolder().value(), data.path() + "/tamsorix/backups");
  // A new file replaces nothing, so nothing is kept.
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "first", 5));
  EXPECT_TRUE(Contents(game / "e1l1.map").empty());
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "second", 6));
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "E1L1.MAP", "third", 5));  // the same file, typed in another case
  // Each save keeps what it replaced, so "third" exists only in the game file and the versions
  // stop at "second".
  EXPECT_EQ(Contents(game / "e1l1.map"), (std::vector<std::string>{"first", "second"}));
  // The save typed as E1L1.MAP went into the existing e1l1.map; on a case-sensitive file system a
  // second file would otherwise show up in the count below.
  EXPECT_EQ(game.Read("e1l1.map"), "third");
  // Nothing is left beside the game's files, and a plain save keeps nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 1);
  ASSERT_TRUE(SaveBytesByRename(game / "e1l1.map", "fourth", 6));
  EXPECT_EQ(Contents(game / "e1l1.map").size(), 2u);

  const std::vector<BackedUpFile> all = ListBackups();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].path, fs::path(game / "e1l1.map").lexically_normal().string());
  ASSERT_EQ(all[0].versions.size(), 2u);
  // Version names compare as plain strings in the order they were made, which is what lets the
  // list be sorted by name.
  EXPECT_LT(all[0].versions[0].version, all[0].versions[1].version);
  EXPECT_EQ(all[0].versions[1].size, 6u);
}

TEST(BackupsTest, TheEleventhDropsTheOldestAndNamesKeepApartByFolder) {
  TempDir data, game;
  DataHome home(data.path());
  fs::create_directory(game / "other");
  // Twelve saves make eleven versions, since the first replaces nothing. Ten are kept, so "version
  // 0" is dropped, "version 1" to "version 10" remain, and "version 11" is the file itself.
  for (int i = 0; i <= 11; ++i) {
    const std::string text = "version " + std::to_string(i);
    ASSERT_TRUE(SaveBytesKeepingBackup(game / "game.con", text.data(), text.size()));
  }
  // The base name is the same but the folder differs, so this file has its own history and takes
  // no place among the ten of the first.
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "other/game.con", "a", 1));
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "other/game.con", "b", 1));
  std::vector<std::string> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back("version " + std::to_string(i));
  EXPECT_EQ(Contents(game / "game.con"), expected);
  EXPECT_EQ(Contents(game / "other/game.con"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ListBackups().size(), 2u);
}

TEST(BackupsTest, ABackupThatCannotBeKeptDoesNotStopTheSaveAndSaysSoOnce) {
  TempDir data, game;
  // A plain file in the place of the data folder makes creating anything below it fail for every
  // user. Missing permissions would not do, because root passes them.
  data.Write("file", "a file where the data folder should be");
  DataHome home(data / "file");
  game.Write("palette.dat", "old palette");
  game.Write("lookup.dat", "old lookup");
  // The inner lambda holds its own copy of the text. The parameter is gone by the time the save
  // calls the writer, so a reference would dangle.
  auto bytes = [](std::string text) { return [text](std::FILE* f) { return WriteAll(f, text.data(), text.size()); }; };
  Result<void> r = SaveAllByRename(
      {{game / "palette.dat", bytes("new palette"), true}, {game / "lookup.dat", bytes("new lookup"), true}});
  ASSERT_TRUE(r);
  EXPECT_EQ(game.Read("palette.dat"), "new palette");
  EXPECT_EQ(game.Read("lookup.dat"), "new lookup");
  EXPECT_NE(r.notice().find(game / "palette.dat" + " was saved, but the previous version could not be kept: "),
            std::string::npos)
      << r.notice();
  // Both files lose their backup for the same cause, and only the first one is named.
  EXPECT_EQ(r.notice().find("lookup.dat"), std::string::npos) << "one notice for the save: " << r.notice();
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 2);
}

// The folder of one file's versions.
std::string VersionFolder(const std::string& path) {
  std::optional<BackedUpFile> f = FindBackups(path);
  // Without a version there is no path to take the folder from, so the result is empty. Callers
  // that build paths on it must check, or they would write at the root of the file system.
  if (!f || f->versions.empty()) return {};
  return FolderOf(f->versions.back().file);
}

std::vector<std::string> Names(const std::string& path) {
  std::vector<std::string> out;
  if (std::optional<BackedUpFile> f = FindBackups(path))
    for (const BackupVersion& v : f->versions) out.push_back(v.version);
  return out;
}

// A process id that no process has: that of a child that has exited.
pid_t DeadProcessId() {
  // The child leaves through _exit, so it neither runs the test program's exit handlers nor
  // flushes output buffers copied from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The id is free only once waitpid has collected the child; until then the child is a zombie and
  // its id still counts as in use.
  return pid;
}

struct BrokenFolderCase {
  const char* name;
  // Spoils the file's backup folder (which exists and holds one version).
  std::function<void(const std::string& folder)> spoil;
};

TEST(BackupsTest, ABrokenBackupFolderNeverStopsTheSave) {
  const BrokenFolderCase cases[] = {
      {"the folder is a link to itself",
       [](const std::string& folder) {
         // The link's target is its own base name, resolved in the folder that holds the link, so
         // following it never reaches anything and fails with a loop error.
         fs::remove_all(folder);
         fs::create_symlink(BaseNameOf(folder), folder);
       }},
      {"an entry in it is a link to itself",
       [](const std::string& folder) { fs::create_symlink("loop", folder + "/loop"); }},
      {"its path entry is a link",
       [](const std::string& folder) {
         // The entry must go first, because create_symlink fails when the name is already taken.
         fs::remove(folder + "/path");
         fs::create_symlink("/etc/hostname", folder + "/path");
       }},
      {"its path entry names another file",
       [](const std::string& folder) { test::WriteFileBytes(folder + "/path", "/somewhere/else.map"); }},
  };
  for (const BrokenFolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data, game;
    DataHome home(data.path());
    ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "one", 3));
    // The second save is what creates the backup folder, since the first has nothing to keep.
    // Without it there would be nothing to spoil.
    ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "two", 3));
    const std::string folder = VersionFolder(game / "e1l1.map");
    ASSERT_FALSE(folder.empty());
    c.spoil(folder);
    Result<void> r = SaveBytesKeepingBackup(game / "e1l1.map", "three", 5);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(game.Read("e1l1.map"), "three");
    EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 1) << "no temporary file is left";
    // A case may still manage its backup or may give it up. Both are accepted, but a notice that
    // does appear must give this reason.
    if (!r.notice().empty()) {
      EXPECT_NE(r.notice().find("the previous version could not be kept: "), std::string::npos) << r.notice();
    }
    // Listing never follows a link either.
    for (const BackedUpFile& f : ListBackups()) {
      for (const BackupVersion& v : f.versions) {
        // A linked version would bring in the contents of a file outside the backup folder as if
        // they were an earlier save.
        EXPECT_FALSE(fs::is_symlink(v.file)) << v.file;
      }
    }
  }
}

TEST(BackupsTest, AnUnreadableBackupsFolderNeverStopsTheSave) {
  // As after a run as root with umask 077: the folder is there but this
  // user may not read it. Root reads everything, so a root test drops to
  // another user in a child.
  TempDir data, game;
  ::chmod(data.path().c_str(), 0777);
  ::chmod(game.path().c_str(), 0777);
  // The save puts a new file in place by rename, so the user the child switches to needs write
  // access to the game folder as well as to this file.
  game.Write("e1l1.map", "old");
  ::chmod((game / "e1l1.map").c_str(), 0666);
  fs::create_directories(data / "tamsorix/backups");
  ::chmod((data / "tamsorix").c_str(), 0700);
  const std::string gameFile = game / "e1l1.map";
  const std::string dataHome = data.path();
  // The child's codes tell the failures apart: 1 is a failed save, 2 a save without the expected
  // notice, 3 rights that could not be dropped. Run as an ordinary user, the child closes the
  // folder to itself with mode 0, and the parent opens it again afterwards.
  const test::ChildResult child = test::RunInChild([&] {
    if (::geteuid() == 0) {
      // The group has to change first; once the user id is no longer root, the process may not
      // change its group.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 3;
    } else {
      ::chmod((dataHome + "/tamsorix").c_str(), 0);
    }
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Result<void> r = SaveBytesKeepingBackup(gameFile, "new", 3);
    if (!r) return 1;
    if (r.notice().find("the previous version could not be kept: ") == std::string::npos) return 2;
    return 0;
  });
  ::chmod((data / "tamsorix").c_str(), 0700);
  EXPECT_TRUE(child.exited) << "ended by signal " << child.code;
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(game.Read("e1l1.map"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 1);
}

TEST(BackupsTest, BackupsAreKeyedByTheRealFileWhateverSpellingSavedIt) {
  TempDir data, game;
  DataHome home(data.path());
  fs::create_directories(game / "x");
  fs::create_directories(game / "maps/deep");
  fs::create_directory_symlink(game / "maps/deep", game / "x/link");
  game.Write("maps/e1l1.map", "first");
  // x/link/.. is maps (the link is followed before ".."), not x.
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "x/link/../e1l1.map", "second", 6));
  EXPECT_EQ(game.Read("maps/e1l1.map"), "second");
  // Folding "x/link/.." as text would give x and put a new file here. Its absence shows that the
  // link was followed.
  EXPECT_FALSE(game.Exists("x/e1l1.map"));
  const std::string real = fs::canonical(game / "maps/e1l1.map").string();
  EXPECT_EQ(BackupKey(game / "x/link/../e1l1.map"), real);
  // The spellings go straight, through the link, and through "." with other letter case. All must
  // lead to the same key and the same single version.
  for (const std::string& spelling : {game / "maps/e1l1.map", game / "x/link/../e1l1.map", game / "maps/./E1L1.MAP"}) {
    std::optional<BackedUpFile> found = FindBackups(spelling);
    ASSERT_TRUE(found) << spelling;
    EXPECT_EQ(found->path, real);
    EXPECT_EQ(Contents(spelling), (std::vector<std::string>{"first"}));
  }
}

TEST(BackupsTest, OnlyWholeVersionsCountAndDeadWritersLeftoversGo) {
  TempDir data, game;
  DataHome home(data.path());
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "one", 3));
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "two", 3));
  const std::string folder = VersionFolder(game / "e1l1.map");
  // The process id in a temporary's name says who is writing it. This one belongs to nobody, so
  // the copy can never be finished.
  const std::string dead = folder + "/.partial-" + std::to_string(DeadProcessId()) + "-abcdef";
  // The parent process is certainly still running, and it is not this process, so its copy must be
  // left alone.
  const std::string alive = folder + "/.partial-" + std::to_string(::getppid()) + "-abcdef";
  test::WriteFileBytes(dead, "half a version");
  test::WriteFileBytes(alive, "a copy still being made");
  EXPECT_EQ(Contents(game / "e1l1.map"), (std::vector<std::string>{"one"})) << "temporaries are never listed";
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "three", 5));
  // The leftovers are cleared by the save that keeps a backup, not by the listing before it.
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_EQ(Contents(game / "e1l1.map"), (std::vector<std::string>{"one", "two"}));
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // A numbered version has a prefix of seven characters, such as "000001-", with the time after
    // it, so a bare number would fail here.
    EXPECT_TRUE(name == "path" || name[0] == '.' || name.size() > 7) << name;
  }
}

TEST(BackupsTest, VersionsAreOrderedByMakingNotByTheClock) {
  TempDir data, game;
  DataHome home(data.path());
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "v0", 2));
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "v1", 2));
  const std::string folder = VersionFolder(game / "e1l1.map");
  // A version named the old way (its time only, here in the future), and
  // ten numbered ones made while the clock was years ahead.
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != "path") fs::remove(e.path());
  test::WriteFileBytes(folder + "/20991231T000000.000000Z", "old style");
  // With i = 3 the name is "000003-20990301T000000.000000Z": the number rises with the month and
  // every date is far ahead of the real clock.
  for (int i = 1; i <= 9; ++i)
    test::WriteFileBytes(folder + "/" + Format("%06d-2099%02d01T000000.000000Z", i, i), "ahead " + std::to_string(i));
  // Number 10 follows the highest number present, 9, although its own time is earlier. That makes
  // eleven versions, so the unnumbered one goes first: it counts as the oldest despite its late
  // date.
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "v2", 2));  // keeps "v1" as number 10
  ASSERT_TRUE(SaveBytesKeepingBackup(game / "e1l1.map", "v3", 2));  // keeps "v2" as number 11
  const std::vector<std::string> names = Names(game / "e1l1.map");
  ASSERT_EQ(names.size(), BackupsKept);
  // The save that made number 11 pushed out number 1, so numbers 2 to 11 remain.
  EXPECT_EQ(names.front().substr(0, 7), "000002-") << "the old-style one and number 1 were pruned";
  EXPECT_EQ(names[names.size() - 2].substr(0, 7), "000010-");
  EXPECT_EQ(names.back().substr(0, 7), "000011-");
  EXPECT_EQ(Contents(game / "e1l1.map").back(), "v2");
  EXPECT_LT(names.back().substr(7), "2099") << "named by today's time";
}

TEST(BackupsTest, ParallelSavesKeepEveryBackup) {
  TempDir data, game;
  DataHome home(data.path());
  game.Write("e1l1.map", "start");
  constexpr int Saves = 12;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < Saves; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      // The read blocks while any process holds the pipe's write end. That is why each child
      // closes its own copy first; otherwise it would wait for itself and never start.
      while (::read(gate[0], &c, 1) > 0) {
      }  // all start together when the gate closes
      const std::string text = "save " + std::to_string(i);
      // Exit code 1 means the save failed and 2 that it went through but lost its backup. Only 0
      // passes, so a child may not give up its backup because others are busy.
      Result<void> r = SaveBytesKeepingBackup(game / "e1l1.map", text.data(), text.size());
      ::_exit(!r ? 1 : r.notice().empty() ? 0 : 2);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const std::vector<std::string> names = Names(game / "e1l1.map");
  ASSERT_EQ(names.size(), BackupsKept);
  // The file exists from the start, so all 12 saves keep something and the last 10 stay: index 0
  // must be number 0 + 1 + 2 = 3 and index 9 number 12. A number used twice or skipped would break
  // the row.
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(names[i].substr(0, 7), Format("%06zu-", i + 1 + (Saves - BackupsKept))) << "12 were made";
}

TEST(BackupsTest, AFileSizeLimitWhileCopyingABackupIsReportedAsSuch) {
  TempDir data, game;
  // The old contents are four times the limit set below, while the new text is 5 bytes. Only the
  // backup copy can run into the limit.
  const std::string big(256 * 1024, 'x');
  game.Write("e1l1.map", big);
  const std::string gameFile = game / "e1l1.map";
  const std::string dataHome = data.path();
  const test::ChildResult child = test::RunInChild([&] {
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered too, which an ordinary process cannot undo, so this has to happen
    // in the child.
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    Result<void> r = SaveBytesKeepingBackup(gameFile, "small", 5);
    if (!r) return 1;
    // The notice must carry the system's own text for EFBIG. The signal is ignored above because
    // its default action would end the child before the write could return that error.
    return r.notice().find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(game.Read("e1l1.map"), "small");
  // The parent looks into the same data folder only now, to see what the child left there.
  DataHome home(data.path());
  EXPECT_TRUE(Contents(game / "e1l1.map").empty()) << "no partial version counts";
}

}  // namespace
}  // namespace tamsorix
