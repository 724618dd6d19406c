// Autosaves in the user's state folder: written by rename, found when newer
// than their document by any spelling of its path, and kept among its
// backups when not restored.
#include "platform/Autosave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Backups.h"
#include "testsupport/ScopedEnvironment.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// XDG_STATE_HOME and XDG_DATA_HOME for one test.
struct StateAndData : test::ScopedEnvironment {
  StateAndData(const std::string& state, const std::string& data) {
    Set("XDG_STATE_HOME", state);
    Set("XDG_DATA_HOME", data);
  }
};

void SetTime(const std::string& path, std::time_t when) {
  utimbuf times{when, when};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(AutosaveTest, IsWrittenInTheStateFolderAndFoundWhenNewerThanItsDocument) {
  TempDir state, data, game;
  StateAndData env(state.path(), data.path());
  EXPECT_EQ(AutosaveFolder().value(), state.path() + "/tamsorix/autosave");
  game.Write("e1l1.map", "saved map");
  SetTime(game / "e1l1.map", 1000000000);
  EXPECT_FALSE(FindNewerAutosave(game / "e1l1.map"));
  ASSERT_TRUE(WriteAutosave(game / "e1l1.map", "edited map", 10));
  const std::optional<std::string> file = AutosavePathFor(game / "e1l1.map");
  ASSERT_TRUE(file);
  EXPECT_EQ(test::ReadFileBytes(*file), "edited map");
  EXPECT_EQ(fs::path(*file).parent_path(), fs::path(state / "tamsorix/autosave"));
  // Found by another spelling of the same file.
  std::optional<FoundAutosave> found = FindNewerAutosave(game / "./E1L1.MAP");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, *file);
  EXPECT_FALSE(AutosaveTimeText(found->written).empty());
  // An autosave older than its document (saved since by another program) is not offered.
  SetTime(*file, 999999999);
  EXPECT_FALSE(FindNewerAutosave(game / "e1l1.map"));
  SetTime(*file, 1000000001);
  EXPECT_TRUE(FindNewerAutosave(game / "e1l1.map"));
  RemoveAutosave(game / "e1l1.map");
  EXPECT_FALSE(fs::exists(*file));
  EXPECT_FALSE(FindNewerAutosave(game / "e1l1.map"));
}

TEST(AutosaveTest, NotRestoringKeepsItAmongTheDocumentsBackups) {
  TempDir state, data, game;
  StateAndData env(state.path(), data.path());
  game.Write("e1l1.map", "saved map");
  ASSERT_TRUE(WriteAutosave(game / "e1l1.map", "edited map", 10));
  ASSERT_TRUE(KeepAutosaveAsBackup(game / "e1l1.map"));
  EXPECT_FALSE(FindNewerAutosave(game / "e1l1.map"));
  const std::optional<BackedUpFile> backups = FindBackups(game / "e1l1.map");
  ASSERT_TRUE(backups);
  ASSERT_EQ(backups->versions.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(backups->versions[0].file), "edited map");
  EXPECT_EQ(game.Read("e1l1.map"), "saved map");
}

TEST(AutosaveTest, WithNoStateFolderItSaysWhy) {
  TempDir data;
  StateAndData env("relative/is/ignored", data.path());
  const char* home = std::getenv("HOME");
  const std::string keptHome = home ? home : "";
  ::unsetenv("HOME");
  Result<void> r = WriteAutosave("e1l1.map", "x", 1);
  if (!keptHome.empty()) ::setenv("HOME", keptHome.c_str(), 1);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("XDG_STATE_HOME"), std::string::npos);
}

}  // namespace
}  // namespace tamsorix
