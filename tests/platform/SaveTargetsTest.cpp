// What a save does with targets that are not plain files, when the second
// of two renames fails, and with an interrupt that arrives mid-save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Makes a writer that puts text into the open file it is given and hands on whether WriteAll
// succeeded. The text is captured by value, so the writer may outlive the argument.
std::function<bool(std::FILE*)> Bytes(std::string text) {
  return [text](std::FILE* f) { return WriteAll(f, text.data(), text.size()); };
}

// Counts the direct entries of a folder without going into subfolders; the empty braces make the
// end iterator. Comparing counts before and after a save shows whether a temporary file or a
// second name was left behind.
long Entries(const std::string& folder) { return std::distance(fs::directory_iterator(folder), {}); }

struct NotPlainCase {
  const char* name;
  std::function<void(const TempDir&)> make;  // makes "target" in the folder
};

TEST(SaveTargetsTest, ATargetThatIsNotARegularFileIsRefusedAndNothingIsWritten) {
  const NotPlainCase cases[] = {
      {"fifo", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "target").c_str(), 0644), 0); }},
      {"link to a character device", [](const TempDir& d) { fs::create_symlink("/dev/null", d / "target"); }},
      {"folder", [](const TempDir& d) { fs::create_directory(d / "target"); }},
      {"link to a folder",
       [](const TempDir& d) {
         // Mode 0750 is checked again after the save, so a change of mode that went through the
         // link to the folder would show.
         fs::create_directory(d / "inner");
         ::chmod((d / "inner").c_str(), 0750);
         fs::create_directory_symlink(d / "inner", d / "target");
       }},
      {"dangling link", [](const TempDir& d) { fs::create_symlink(d / "missing", d / "target"); }},
  };
  // A vector, so that the row only root can set up may be added to the fixed ones.
  std::vector<NotPlainCase> all(std::begin(cases), std::end(cases));
  if (::geteuid() == 0)  // only root may make a device node
    all.push_back({"character device", [](const TempDir& d) {
                     ASSERT_EQ(::mknod((d / "target").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
                   }});
  for (const NotPlainCase& c : all) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    // Taken after make, so the count already includes "target" and, where there is one, "inner".
    const long before = Entries(dir.path());
    // lstat looks at the link itself, not at what it points to, and so also works for the dangling
    // link.
    struct stat was {};
    ASSERT_EQ(::lstat((dir / "target").c_str(), &was), 0);
    // The refusal has to come before any backup is made, so the result must be the same with and
    // without one.
    for (bool backup : {false, true}) {
      Result<void> r = SaveAllByRename({{dir / "target", Bytes("new bytes"), backup}});
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().message, dir / "target" + ": not a regular file");
    }
    struct stat now {};
    ASSERT_EQ(::lstat((dir / "target").c_str(), &now), 0);
    EXPECT_EQ(now.st_mode, was.st_mode);
    // The same inode shows that the target was not swapped for a new object of the same kind.
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(Entries(dir.path()), before) << "no temporary file is left";
    if (dir.Exists("inner")) {
      // Nothing was written into the folder behind the link either.
      EXPECT_EQ(Entries(dir / "inner"), 0);
      struct stat inner {};
      ASSERT_EQ(::stat((dir / "inner").c_str(), &inner), 0);
      EXPECT_EQ(inner.st_mode & 07777, 0750u);
    }
  }
}

TEST(SaveTargetsTest, ALinkToARegularFileIsSavedThroughAndStaysALink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  fs::create_directory(dir / "links");
  dir.Write("real/e1l1.map", "old map");
  ::chmod((dir / "real/e1l1.map").c_str(), 0640);
  // The link text is relative to "links", so the save has to resolve it from there and not from
  // the current folder.
  fs::create_symlink("../real/e1l1.map", dir / "links/e1l1.map");
  ASSERT_TRUE(SaveBytesByRename(dir / "links/e1l1.map", "new map", 7));
  EXPECT_TRUE(fs::is_symlink(dir / "links/e1l1.map"));
  EXPECT_EQ(fs::read_symlink(dir / "links/e1l1.map"), fs::path("../real/e1l1.map"));
  // The new bytes belong in the file behind the link; a rename onto the link's own name would have
  // replaced the link and left this file old.
  EXPECT_EQ(dir.Read("real/e1l1.map"), "new map");
  // The rename puts a new file in place, so the old mode has to be carried over to it.
  EXPECT_EQ(fs::status(dir / "real/e1l1.map").permissions(), fs::perms(0640));
  // One entry in each folder: no temporary file stays beside the real file or beside the link.
  EXPECT_EQ(Entries(dir / "real"), 1);
  EXPECT_EQ(Entries(dir / "links"), 1);
}

TEST(SaveTargetsTest, TwoFilesWhoseSecondRenameFailsLeaveTheFirstAsItWas) {
  TempDir dir;
  dir.Write("palette.dat", "old palette");
  dir.Write("lookup.dat", "old lookup");
  const std::string second = dir / "lookup.dat";
  // Fails with EIO only when the destination is lookup.dat. Other renames are real, so palette.dat
  // is first replaced and can then be put back.
  auto failSecond = [&](const char* from, const char* to) {
    if (to == second) {
      errno = EIO;
      return -1;
    }
    return std::rename(from, to);
  };

  // The first file's second name puts it back.
  RenameCalls calls;
  // Only rename is exchanged; link keeps its default, so the old palette.dat can be held under a
  // second name while it is replaced.
  calls.rename = failSecond;
  Result<void> r =
      SaveAllByRename({{dir / "palette.dat", Bytes("new palette")}, {dir / "lookup.dat", Bytes("new lookup")}}, calls);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message,
            "Cannot replace " + second + ": " + std::strerror(EIO) + "; the previous file was kept.");
  EXPECT_EQ(dir.Read("palette.dat"), "old palette");
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
  // Just the two targets remain: the second name and the temporary files are gone after the
  // failure too.
  EXPECT_EQ(Entries(dir.path()), 2);

  // Without a second name (a file system without links) the first cannot
  // be put back, and the message says so instead of claiming it was kept.
  calls.link = [](const char*, const char*) {
    // EPERM is what link gives on Linux when the file system has no hard links.
    errno = EPERM;
    return -1;
  };
  r = SaveAllByRename({{dir / "palette.dat", Bytes("new palette")}, {dir / "lookup.dat", Bytes("new lookup")}}, calls);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message.find("the previous file was kept"), std::string::npos) << r.error().message;
  EXPECT_NE(r.error().message.find(dir / "palette.dat" + " had already been replaced and could not be put back"),
            std::string::npos)
      << r.error().message;
  // palette.dat holds its new bytes by now, as the message says, so only the second file can be
  // compared with its old text.
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
  EXPECT_EQ(Entries(dir.path()), 2);
}

TEST(SaveTargetsTest, AnInterruptDuringASaveEndsTheProgramOnlyAfterTheRename) {
  TempDir dir;
  dir.Write("e1l1.map", "old map");
  // The signal is expected to end the process, so the save runs in a child; the folder is shared,
  // and the parent reads the result from it.
  const test::ChildResult child = test::RunInChild([&] {
    ::signal(SIGTERM, SIG_DFL);
    (void)SaveByRename(dir / "e1l1.map", [](std::FILE* f) {
      ::raise(SIGTERM);
      // The signal is raised before the first byte is written, so writing, closing and renaming
      // all still have to happen while it is held.
      return WriteAll(f, "new map", 7);
    });
    return 0;  // not reached: the held signal ends the child once the save is done
  });
  EXPECT_FALSE(child.exited);
  // When exited is false, code is the number of the signal that ended the child.
  EXPECT_EQ(child.code, SIGTERM);
  EXPECT_EQ(dir.Read("e1l1.map"), "new map");
  EXPECT_EQ(Entries(dir.path()), 1) << "no temporary file is left";
}

TEST(SaveTargetsTest, AFileWhoseNameHasAll255CharactersIsSavedAndKept) {
  TempDir dir, data;
  // 251 letters and the four of ".MAP" make 255, the longest name common Linux file systems take.
  // A temporary or backup name made by adding to it would not fit in the folder.
  const std::string name = std::string(251, 'N') + ".MAP";
  dir.Write(name, "old");
  const std::string target = dir / name, dataHome = data.path();
  // The variable is set in a child, so the test process keeps its own data folder, and what is
  // stored below XDG_DATA_HOME goes to a temporary one.
  const test::ChildResult child = test::RunInChild([&] {
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Result<void> r = SaveBytesKeepingBackup(target, "new", 3);
    // 1 means the save failed, 2 that it worked but left a notice, and 0 that it worked with
    // nothing to report.
    return !r ? 1 : r.notice().empty() ? 0 : 2;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(dir.Read(name), "new");
  // The saved file is alone in its folder, so no backup was put beside it.
  EXPECT_EQ(Entries(dir.path()), 1);
}

// Asked before any work, CheckCanSave gives what the save itself would
// refuse, word for word, and passes what the save writes; asking creates,
// opens and changes nothing.
TEST(SaveTargetsTest, TheCheckBeforeASaveRefusesWhatTheSaveRefusesAndTouchesNothing) {
  const struct {
    const char* name;
    std::function<void(const TempDir&)> make;
    // Relative to the temporary folder, and for some rows not the name that make created.
    const char* target;
    const char* refusal;  // nullptr: the save works; else what its message says
  } cases[] = {
      {"a new file", [](const TempDir&) {}, "new.con", nullptr},
      {"an existing file", [](const TempDir& d) { d.Write("old.con", "old"); }, "old.con", nullptr},
      {"an existing file in another case", [](const TempDir& d) { d.Write("OLD.CON", "old"); }, "old.con", nullptr},
      {"a link to a file",
       [](const TempDir& d) {
         d.Write("real.con", "old");
         fs::create_symlink("real.con", d / "link.con");
       },
       "link.con", nullptr},
      {"a missing folder", [](const TempDir&) {}, "gone/out.con", "No such file or directory"},
      {"a folder", [](const TempDir& d) { fs::create_directory(d / "out.con"); }, "out.con", "not a regular file"},
      {"a fifo", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "out.con").c_str(), 0644), 0); }, "out.con",
       "not a regular file"},
      {"a write-protected file",
       [](const TempDir& d) {
         // The folder stays writable, so a bare rename over this file would succeed; the refusal
         // is a rule the save adds for mode 0444.
         d.Write("out.con", "old");
         ::chmod((d / "out.con").c_str(), 0444);
       },
       "out.con", "write-protected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    const std::string target = dir / c.target;
    const long before = Entries(dir.path());
    struct stat was {};
    // stat follows links, so for link.con the size and times are those of real.con. Where OLD.CON
    // was made and old.con is asked for, a file system that respects case gives false, and the
    // entry count alone watches that row.
    const bool existed = ::stat(target.c_str(), &was) == 0;
    const Result<void> check = CheckCanSave(target);
    EXPECT_EQ(Entries(dir.path()), before);
    struct stat now {};
    EXPECT_EQ(::stat(target.c_str(), &now) == 0, existed);
    if (existed) {
      // Size and modification time would give away a write, and the access time a read.
      EXPECT_EQ(now.st_size, was.st_size);
      EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
      EXPECT_EQ(now.st_atim.tv_sec, was.st_atim.tv_sec);
    }
    // The save of the same target: the check said what it would do.
    const Result<void> saved = SaveBytesByRename(target, "new", 3);
    // The check is held against the save first and against the row's own expectation further down,
    // so the two agreeing on a wrong answer still fails.
    EXPECT_EQ(check.ok(), saved.ok());
    // error() is read only once both are known to have failed.
    if (!check && !saved) {
      EXPECT_EQ(check.error().message, saved.error().message);
      EXPECT_EQ(check.error().code, Error::Code::CannotCreate);
      EXPECT_EQ(saved.error().code, Error::Code::CannotCreate);
    }
    EXPECT_EQ(check.ok(), c.refusal == nullptr);
    if (c.refusal && !check) {
      EXPECT_NE(check.error().message.find(c.refusal), std::string::npos) << check.error().message;
    }
  }
}

// A folder the user may not write: root may write any, so a root test
// asks as another user, in a child.
TEST(SaveTargetsTest, TheCheckBeforeASaveRefusesAFolderTheUserMayNotWrite) {
  TempDir dir;
  // The outer folder is then opened to 0755 so that another user can reach "locked", which gets
  // 0555: it can be listed and entered but takes no new files.
  fs::create_directory(dir / "locked");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "locked").c_str(), 0555);
  const std::string target = dir / "locked/out.con";
  const test::ChildResult child = test::RunInChild([&] {
    // The group is changed first, because after setuid the process may no longer do it. 3 tells
    // the parent that the switch failed, not the check.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    const Result<void> check = CheckCanSave(target);
    // The return values name the step: 1 for a check that passed, 2 for a wrong message, 4 for a
    // save that worked or gave another message.
    if (check) return 1;
    if (check.error().message != "Cannot create a file in the folder of " + target + ": " + std::strerror(EACCES))
      return 2;
    const Result<void> saved = SaveBytesByRename(target, "new", 3);
    if (saved || saved.error().message != check.error().message) return 4;
    return 0;
  });
  ::chmod((dir / "locked").c_str(), 0755);
  EXPECT_TRUE(child.exited) << "ended by signal " << child.code;
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(Entries(dir / "locked"), 0);
}

}  // namespace
}  // namespace tamsorix
