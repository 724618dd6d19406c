#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Backups.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The user's data folder for one test.
class DataHome {
 public:
  explicit DataHome(const std::string& path) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
    ::setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~DataHome() {
    if (previous_)
      ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
  }

 private:
  std::optional<std::string> previous_;
};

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
  EXPECT_EQ(Contents(game / "e1l1.map"), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(game.Read("e1l1.map"), "third");
  // Nothing is left beside the game's files, and a plain save keeps nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 1);
  ASSERT_TRUE(SaveBytesByRename(game / "e1l1.map", "fourth", 6));
  EXPECT_EQ(Contents(game / "e1l1.map").size(), 2u);

  const std::vector<BackedUpFile> all = ListBackups();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].path, fs::path(game / "e1l1.map").lexically_normal().string());
  ASSERT_EQ(all[0].versions.size(), 2u);
  EXPECT_LT(all[0].versions[0].version, all[0].versions[1].version);
  EXPECT_EQ(all[0].versions[1].size, 6u);
}

TEST(BackupsTest, TheEleventhDropsTheOldestAndNamesKeepApartByFolder) {
  TempDir data, game;
  DataHome home(data.path());
  fs::create_directory(game / "other");
  for (int i = 0; i <= 11; ++i) {
    const std::string text = "version " + std::to_string(i);
    ASSERT_TRUE(SaveBytesKeepingBackup(game / "game.con", text.data(), text.size()));
  }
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
  data.Write("file", "a file where the data folder should be");
  DataHome home(data / "file");
  game.Write("palette.dat", "old palette");
  game.Write("lookup.dat", "old lookup");
  auto bytes = [](std::string text) { return [text](std::FILE* f) { return WriteAll(f, text.data(), text.size()); }; };
  Result<void> r = SaveAllByRename(
      {{game / "palette.dat", bytes("new palette"), true}, {game / "lookup.dat", bytes("new lookup"), true}});
  ASSERT_TRUE(r);
  EXPECT_EQ(game.Read("palette.dat"), "new palette");
  EXPECT_EQ(game.Read("lookup.dat"), "new lookup");
  EXPECT_NE(r.notice().find("The previous " + (game / "palette.dat") + " could not be kept as a backup ("),
            std::string::npos)
      << r.notice();
  EXPECT_EQ(r.notice().find("lookup.dat"), std::string::npos) << "one notice for the save: " << r.notice();
  EXPECT_EQ(std::distance(fs::directory_iterator(game.path()), {}), 2);
}

}  // namespace
}  // namespace tamsorix
