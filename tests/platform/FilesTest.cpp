/*
 * Checks opening, finding, saving and naming of files against real files in temporary folders.
 * Most save tests put an old file in place, save over it, then check the result, the bytes read
 * back and the number of folder entries, where a leftover temporary file would show as one too
 * many. Failures come from a writer that returns false, a file-size limit, file permissions or a
 * substituted rename. The limit and the signal handling belong to the whole process, so they are
 * restored or confined to a child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/FileName.h"
#include "platform/Files.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;

TEST(FilesTest, OpensANameIgnoringCaseWhenItDoesNotExistAsTyped) {
  TempDir dir;
  dir.Write("e1l1.map", "lower");
  std::filesystem::create_directory(dir / "Maps");
  dir.Write("Maps/GAME.CON", "upper");

  for (const std::string& typed : {dir / "E1L1.MAP", dir / "e1l1.map", dir / "E1l1.Map"}) {
    FilePtr f = OpenForRead(typed);
    ASSERT_TRUE(f) << typed;
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 5, f.get()), 5u);
    EXPECT_STREQ(buf, "lower");
  }
  // Every component is matched, and '\' separates like '/'.
  EXPECT_TRUE(OpenForRead(dir.path() + "\\maps\\game.con"));
  // The result carries the spelling on disk, not the typed one: MAPS/game.con is found as
  // Maps/GAME.CON.
  EXPECT_EQ(FindExistingPath(dir / "MAPS/game.con").value(), dir / "Maps/GAME.CON");
  EXPECT_FALSE(OpenForRead(dir / "e1l2.map"));
  EXPECT_FALSE(OpenForRead(dir / "Maps"));  // a folder is no file
  EXPECT_FALSE(OpenForRead(""));
}

// The two names differ only in case, so this needs a file system that keeps them apart. Asking for
// each in turn catches a search that takes the first match regardless of case.
TEST(FilesTest, AnExactMatchWinsOverOtherSpellings) {
  TempDir dir;
  dir.Write("Data.dat", "mixed");
  dir.Write("data.dat", "lower");
  EXPECT_EQ(FindExistingPath(dir / "data.dat").value(), dir / "data.dat");
  EXPECT_EQ(FindExistingPath(dir / "Data.dat").value(), dir / "Data.dat");
}

TEST(FilesTest, SaveWritesToTheExistingFileOfAnotherCase) {
  TempDir dir;
  dir.Write("E1L1.MAP", "old");
  // The save has to look up the existing spelling first. Creating e1l1.map as typed would leave
  // the old E1L1.MAP beside it, and the count below would be 2.
  ASSERT_TRUE(SaveBytesByRename(dir / "e1l1.map", "new", 3));
  EXPECT_EQ(dir.Read("E1L1.MAP"), "new");
  EXPECT_FALSE(dir.Exists("e1l1.map"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FilesTest, SaveReplacesAndLeavesNoTemporaryFile) {
  TempDir dir;
  ASSERT_TRUE(SaveBytesByRename(dir / "out.bin", "first", 5));
  ASSERT_TRUE(SaveBytesByRename(dir / "out.bin", "second", 6));
  EXPECT_EQ(dir.Read("out.bin"), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FilesTest, AFailedWriteKeepsThePreviousFile) {
  TempDir dir;
  dir.Write("keep.bin", "precious");
  Result<void> r = SaveByRename(dir / "keep.bin", [](std::FILE*) { return false; });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::WriteFailed);
  EXPECT_EQ(dir.Read("keep.bin"), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FilesTest, AWriteBeyondTheFileSizeLimitIsCaughtAtTheFlush) {
  TempDir dir;
  dir.Write("keep.bin", "precious");
  // A file-size limit makes the buffered data fail when it reaches the disk.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error that the save can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string big(5000, 'x');
  // The result is judged only after the limit and the handler are put back: a failing ASSERT
  // returns from the test at once and would leave later tests with the 1000-byte limit.
  Result<void> r = SaveBytesByRename(dir / "keep.bin", big.data(), big.size());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::WriteFailed);
  EXPECT_EQ(dir.Read("keep.bin"), "precious");
}

TEST(FilesTest, ASaveSmallerThanTheBufferIsCaughtAtTheFlush) {
  // Less than one stdio buffer: every fwrite succeeds and the bytes reach
  // the file only at the flush, which the limit then stops.
  TempDir dir;
  dir.Write("keep.bin", "precious");
  // The limit and the ignored signal end with the child, so nothing is restored here. The child
  // reports through its return value, with a separate code for each way to fail, and the parent
  // expects 0.
  const test::ChildResult child = test::RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small {};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
    const std::string data(2000, 'x');
    Result<void> r = SaveBytesByRename(dir / "keep.bin", data.data(), data.size());
    if (r) return 1;
    if (r.error().code != Error::Code::WriteFailed) return 2;
    // "File too large" is the C library's text for EFBIG, so the error number of the failed flush
    // must survive any clean-up done before the message is built.
    if (r.error().message != "Writing " + (dir / "keep.bin") + " failed (File too large); the previous file was kept.")
      return 3;
    return 0;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0) << "1: reported success, 2: wrong code, 3: wrong message";
  EXPECT_EQ(dir.Read("keep.bin"), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FilesTest, AWriteProtectedFileIsNotReplaced) {
  // The owner's write permission decides, so this holds for root too, whom
  // the system would let write the file.
  TempDir dir;
  dir.Write("ro.bin", "protected");
  // A rename needs write permission on the folder, not on the file it replaces, so the save has to
  // look at the file's mode itself; the system would not stop it.
  std::filesystem::permissions(dir / "ro.bin", std::filesystem::perms(0444));
  EXPECT_TRUE(IsWriteProtected(dir / "ro.bin"));
  Result<void> r = SaveBytesByRename(dir / "RO.BIN", "new", 3);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::CannotCreate);
  EXPECT_EQ(r.error().message,
            "Cannot replace " + (dir / "ro.bin") + ": the file is write-protected; it was kept as it was.");
  EXPECT_EQ(dir.Read("ro.bin"), "protected");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // Writable again, it is replaced; a missing file is no protected one.
  std::filesystem::permissions(dir / "ro.bin", std::filesystem::perms(0644));
  EXPECT_FALSE(IsWriteProtected(dir / "ro.bin"));
  EXPECT_FALSE(IsWriteProtected(dir / "missing.bin"));
  EXPECT_TRUE(SaveBytesByRename(dir / "ro.bin", "new", 3));
  EXPECT_EQ(dir.Read("ro.bin"), "new");
}

TEST(FilesTest, FilesSavedTogetherAreAllReplacedOrNone) {
  TempDir dir;
  dir.Write("one.dat", "old one");
  dir.Write("two.dat", "old two");
  // The text is captured by value because the writer runs later, inside SaveAllByRename, when the
  // parameter of this lambda is gone.
  auto bytes = [](std::string text) { return [text](std::FILE* f) { return WriteAll(f, text.data(), text.size()); }; };
  auto count = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };

  ASSERT_TRUE(SaveAllByRename({{dir / "one.dat", bytes("new one")}, {dir / "two.dat", bytes("new two")}}));
  EXPECT_EQ(dir.Read("one.dat"), "new one");
  EXPECT_EQ(dir.Read("two.dat"), "new two");
  EXPECT_EQ(count(), 2);

  // The second cannot be written: the first is not replaced either.
  Result<void> r =
      SaveAllByRename({{dir / "one.dat", bytes("third")}, {dir / "two.dat", [](std::FILE*) { return false; }}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::WriteFailed);
  EXPECT_EQ(dir.Read("one.dat"), "new one");
  EXPECT_EQ(dir.Read("two.dat"), "new two");
  EXPECT_EQ(count(), 2);

  // The third cannot be renamed into place: the first gets its previous
  // bytes back, and a file new to the folder goes.
  dir.Write("busy", "old busy");
  RenameCalls refuseBusy;
  // Only the rename onto busy is refused, with errno set as a real refusal would set it; the
  // others go through to the real call.
  refuseBusy.rename = [&](const char* from, const char* to) {
    if (std::string(to) == dir / "busy") {
      errno = EBUSY;
      return -1;
    }
    return std::rename(from, to);
  };
  // The refused target comes last so that there is something to take back: one.dat, which had
  // previous bytes, and fresh.dat, which had none.
  r = SaveAllByRename(
      {{dir / "one.dat", bytes("fourth")}, {dir / "fresh.dat", bytes("fresh")}, {dir / "busy", bytes("b")}},
      refuseBusy);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::WriteFailed);
  EXPECT_NE(r.error().message.find("Cannot replace " + (dir / "busy") + ": "), std::string::npos) << r.error().message;
  EXPECT_EQ(dir.Read("one.dat"), "new one");
  EXPECT_EQ(dir.Read("busy"), "old busy");
  EXPECT_FALSE(dir.Exists("fresh.dat"));
  // one.dat, two.dat and busy remain, with no temporary or backup file beside them.
  EXPECT_EQ(count(), 3);
}

TEST(FilesTest, ATargetInAMissingFolderCannotBeCreated) {
  TempDir dir;
  Result<void> r = SaveBytesByRename(dir / "nowhere/out.bin", "x", 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::CannotCreate);
}

TEST(FilesTest, SaveKeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  dir.Write("tool.sh", "old");
  // The rename puts a new file in place of the old one, with a mode of its own, so the save must
  // carry 0750 over.
  std::filesystem::permissions(dir / "tool.sh", std::filesystem::perms(0750));
  ASSERT_TRUE(SaveBytesByRename(dir / "tool.sh", "new", 3));
  EXPECT_EQ(std::filesystem::status(dir / "tool.sh").permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0750));
}

TEST(FilesTest, PathPieces) {
  EXPECT_EQ(FolderOf("a/b/c.map"), "a/b");
  EXPECT_EQ(FolderOf("a\\c.map"), "a");
  EXPECT_EQ(FolderOf("c.map"), "");
  // The root keeps its slash, since an empty result already means a name without a folder.
  EXPECT_EQ(FolderOf("/c.map"), "/");
  EXPECT_EQ(BaseNameOf("a\\b\\C.MAP"), "C.MAP");
}

TEST(FilesTest, ReadWholeFileHonoursItsLimit) {
  TempDir dir;
  dir.Write("f", std::string(100, 'a'));
  EXPECT_EQ(ReadWholeFile(dir / "F").value().size(), 100u);
  // A file of 100 bytes against a limit of 99 gives an error, not the first 99 bytes.
  EXPECT_EQ(ReadWholeFile(dir / "f", 99).error().code, Error::Code::TooLarge);
  EXPECT_EQ(ReadWholeFile(dir / "missing").error().code, Error::Code::CannotOpen);
}

// A name keeps the file it named when it was given: a relative one in the
// folder current then, whatever folder is current later; the name itself
// stays as given.
TEST(FilesTest, ANameKeepsTheFileItNamedWhenItWasGiven) {
  TempDir first(true);
  const std::string a = std::filesystem::current_path().string();
  FileName relative, typedDos, absolute, empty, kept;
  ASSERT_TRUE(relative.Assign("e1l1.map"));
  ASSERT_TRUE(typedDos.Assign("maps\\E1L1.MAP"));
  ASSERT_TRUE(absolute.Assign("/elsewhere/x.map"));
  ASSERT_TRUE(empty.Assign(""));
  ASSERT_TRUE(kept.Assign("kept.dat"));
  // The second folder is now the current one, so a name resolved only when asked for its path
  // would end up here instead of under a.
  TempDir second(true);
  ASSERT_FALSE(kept.Assign(std::string(MaxPath, 'x'))) << "too long: the old name and its folder stay";
  ASSERT_TRUE(relative.Append(".map"));
  // The path has '/' as its separator even where the shown text keeps '\'. The folder is the
  // remembered one, and it is empty for an absolute or empty name.
  const struct {
    const FileName& name;
    const char* shown;
    std::string path;
    std::string folder;
  } cases[] = {
      {relative, "e1l1.map.map", a + "/e1l1.map.map", a},
      {typedDos, "maps\\E1L1.MAP", a + "/maps/E1L1.MAP", a},
      {absolute, "/elsewhere/x.map", "/elsewhere/x.map", ""},
      {empty, "", "", ""},
      {kept, "kept.dat", a + "/kept.dat", a},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(c.name.str(), c.shown);
    EXPECT_EQ(c.name.path(), c.path);
    EXPECT_EQ(c.name.folder(), c.folder);
  }
  // Given again, a relative name is taken in the folder current now.
  ASSERT_TRUE(relative.Assign("e1l1.map"));
  EXPECT_EQ(relative.path(), std::filesystem::current_path().string() + "/e1l1.map");
}

// A save's messages name a file inside the folder a name was given in as it
// was given, without that folder; elsewhere by its path.
TEST(FilesTest, ASavesMessagesNameTheFileAsItWasGiven) {
  TempDir dir;
  std::filesystem::create_directories(dir / "maps/e1l1.map");  // a folder: refused
  const auto refusal = [&](const std::string& shownFrom) {
    Result<void> r = SaveAllByRename({{dir / "maps/e1l1.map", [](std::FILE*) { return true; }, false, shownFrom}});
    return r ? std::string("saved") : r.error().message;
  };
  EXPECT_EQ(refusal(dir.path()), "maps/e1l1.map: not a regular file");
  EXPECT_EQ(refusal(dir / "maps"), "e1l1.map: not a regular file");
  // Here "ma" is a prefix of the path's text but not a folder on it. A plain text cut would leave
  // ps/e1l1.map, so the match has to end at a separator.
  EXPECT_EQ(refusal(dir / "ma"), dir / "maps/e1l1.map: not a regular file");
  EXPECT_EQ(refusal(""), dir / "maps/e1l1.map: not a regular file");
}

}  // namespace
}  // namespace tamsorix
