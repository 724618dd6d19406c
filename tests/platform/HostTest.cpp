/*
 * Runs the open and save file dialogs with scripted answers instead of a user. Each test queues
 * its choices in fileAnswers, which the dialog calls take in that order, and then checks the name,
 * the current folder or the recorded calls. TempDir start(true) makes its folder the current one,
 * so that a change of folder can be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;

FileDialogOptions MapOptions() {
  FileDialogOptions o;
  o.owner = MainWindowId;
  o.filters = {{"Maps", "*.MAP"}, {"All", "*.*"}};
  // Given without a dot; the dot is added along with it, so that mine becomes mine.MAP.
  o.defaultExtension = "MAP";
  o.pathMustExist = true;
  return o;
}

TEST(HostFileDialogTest, AConfirmedChoiceReplacesTheNameAndBecomesTheCurrentFolder) {
  TempDir start(true);
  TempDir other;
  other.Write("level.map", "x");
  ScriptedHost host;
  FileName name;
  name.Assign("old.map");
  host.fileAnswers.push_back(other / "level.map");
  ASSERT_TRUE(host.GetOpenFileName(MapOptions(), name));
  EXPECT_EQ(name.str(), other / "level.map");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(other.path()));
  auto call = host.CallsOf(HostCall::Kind::OpenFile).at(0);
  EXPECT_EQ(call.text, "old.map");  // the dialog opened on the buffer
  EXPECT_EQ(call.fileOptions.filters.at(0).pattern, "*.MAP");
}

TEST(HostFileDialogTest, NoChangeDirKeepsTheCurrentFolder) {
  TempDir start(true);
  TempDir other;
  ScriptedHost host;
  FileName name;
  FileDialogOptions o = MapOptions();
  // The answer lies in the other folder, so without this flag the choice would make that folder
  // current, as in the test above.
  o.noChangeDir = true;
  host.fileAnswers.push_back(other / "new.map");
  ASSERT_TRUE(host.GetSaveFileName(o, name));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(start.path()));
}

TEST(HostFileDialogTest, TheDefaultExtensionIsAddedToANameWithoutOne) {
  TempDir start(true);
  ScriptedHost host;
  FileName name;
  host.fileAnswers.push_back(start / "mine");
  ASSERT_TRUE(host.GetSaveFileName(MapOptions(), name));
  EXPECT_EQ(name.str(), start / "mine.MAP");
}

TEST(HostFileDialogTest, CancelAndRefusalsKeepTheName) {
  TempDir start(true);
  ScriptedHost host;
  FileName name;
  name.Assign("kept.map");
  FileDialogOptions o = MapOptions();
  o.fileMustExist = true;

  host.fileAnswers.push_back(std::nullopt);                   // cancelled
  host.fileAnswers.push_back(start / "missing.map");          // must exist
  host.fileAnswers.push_back(start / std::string(300, 'a'));  // too long for the buffer
  EXPECT_FALSE(host.GetOpenFileName(o, name));
  EXPECT_FALSE(host.GetOpenFileName(o, name));
  // Cleared so that the 300-character name is not refused merely because no such file exists; its
  // length is what has to refuse it.
  o.fileMustExist = false;
  EXPECT_FALSE(host.GetSaveFileName(o, name));
  EXPECT_EQ(name.str(), "kept.map");
  // One box for all three calls: the cancel and the missing file are turned down without a
  // message.
  EXPECT_EQ(host.Count(HostCall::Kind::MessageBox), 1) << "the long name is refused with a message";
}

}  // namespace
}  // namespace tamsorix
