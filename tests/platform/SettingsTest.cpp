// The settings file: where it is looked for and how its lines read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

// Sets an environment variable (or removes it) for one scope.
class ScopedVariable {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer getenv
  // returned. A null value removes the variable.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // A variable that was not set before is removed again instead of being left as an empty text.
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Without a value when the variable was unset, which is not the same as set to "".
  std::optional<std::string> old_;
};

TEST(SettingsFile, LivesInTheConfigurationFolder) {
  struct Case {
    const char* config;
    const char* home;
    std::string expected;
  };
  // Null stands for an unset variable. Only an absolute XDG_CONFIG_HOME is used; the relative and
  // the empty one give way to .config under HOME. With neither variable the path is empty.
  for (const Case& c : {Case{"/cfg", "/home/u", "/cfg/tamsorix/settings.conf"},
                        Case{nullptr, "/home/u", "/home/u/.config/tamsorix/settings.conf"},
                        Case{"relative", "/home/u", "/home/u/.config/tamsorix/settings.conf"},
                        Case{"", "/home/u", "/home/u/.config/tamsorix/settings.conf"}, Case{nullptr, nullptr, ""}}) {
    ScopedVariable config("XDG_CONFIG_HOME", c.config);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(SettingsFilePath(), c.expected) << (c.config ? c.config : "(unset)");
  }
}

TEST(SettingsFile, ReadsKeysAndValuesSkippingCommentsAndBlankLines) {
  test::TempDir dir;
  dir.Write("settings.conf",
            "# the group files of other tools\n\n  group-signature =  \"  spaced  12\" \r\nplain=value with = "
            "inside\nempty =\n");
  Result<std::vector<Setting>> read = ReadSettingsFile(dir / "settings.conf");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].key, "group-signature");
  EXPECT_EQ((*read)[0].value, "  spaced  12");
  EXPECT_EQ((*read)[0].line, 3);
  EXPECT_EQ((*read)[1].key, "plain");
  // Only the first equals sign separates; later ones belong to the value.
  EXPECT_EQ((*read)[1].value, "value with = inside");
  EXPECT_EQ((*read)[2].value, "");
}

TEST(SettingsFile, AMissingFileHoldsNoneAndABadLineIsNamed) {
  test::TempDir dir;
  Result<std::vector<Setting>> missing = ReadSettingsFile(dir / "none.conf");
  // No file is a success with an empty list, so a caller needs no special case for it.
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());
  // The second text starts with a good line, yet the whole read fails; the settings before a bad
  // line are not handed out.
  for (const char* bad : {"no equals sign\n", "ok = 1\n= no key\n"}) {
    dir.Write("bad.conf", bad);
    Result<std::vector<Setting>> read = ReadSettingsFile(dir / "bad.conf");
    ASSERT_FALSE(read) << bad;
    EXPECT_NE(read.error().message.find("bad.conf, line "), std::string::npos) << read.error().message;
  }
  // A folder where the file should be cannot be read as one.
  const std::string folder = dir / "folder.conf";
  std::filesystem::create_directory(folder);
  Result<std::vector<Setting>> read = ReadSettingsFile(folder);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().message.find("it is not a file"), std::string::npos) << read.error().message;
}

TEST(SettingsFile, AByteOrderMarkIsSkippedAndAnUnreadableFileGivesTheReason) {
  test::TempDir dir;
  // The first three bytes are the UTF-8 byte-order mark. Left in, they would become part of the
  // first key, which would then no longer equal "group-signature".
  dir.Write("bom.conf", "\xEF\xBB\xBFgroup-signature = ABCDEFGHIJKL\r\n");
  Result<std::vector<Setting>> read = ReadSettingsFile(dir / "bom.conf");
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].key, "group-signature");
  EXPECT_EQ((*read)[0].value, "ABCDEFGHIJKL");

  // Inside a folder this user may not search (root may: then a link loop).
  const std::string path = dir / "locked/settings.conf";
  std::filesystem::create_directory(dir / "locked");
  // Permissions do not stop root, so "locked" becomes a link to itself, which no user can resolve.
  if (::geteuid() == 0) {
    std::filesystem::remove(dir / "locked");
    std::filesystem::create_directory_symlink(dir / "locked", dir / "locked");
  } else {
    dir.Write("locked/settings.conf", "a = b\n");
    ::chmod((dir / "locked").c_str(), 0);
  }
  Result<std::vector<Setting>> refused = ReadSettingsFile(path);
  ::chmod((dir / "locked").c_str(), 0700);
  ASSERT_FALSE(refused);
  // The expected reason follows the way chosen above: ELOOP for the loop, EACCES for the folder
  // without permissions.
  const std::string reason = std::strerror(::geteuid() == 0 ? ELOOP : EACCES);
  EXPECT_EQ(refused.error().message, "Cannot read the settings file " + path + ": " + reason + ".");
}

TEST(SettingsFile, TextsShownInMessagesAreEscapedAndCut) {
  EXPECT_EQ(ShownSettingText("plain"), "plain");
  // Newline, escape and delete each become \x and two hexadecimal digits, so they cannot steer a
  // terminal; the printable "[2J" after the escape stays.
  EXPECT_EQ(ShownSettingText("a\nb\x1b[2J\x7f"), "a\\x0ab\\x1b[2J\\x7f");
  EXPECT_EQ(ShownSettingText(std::string(100, 'x')), std::string(100, 'x'));
  // The limit is 100 characters before the dots: 100 pass uncut, while 101 lose one and gain
  // three.
  EXPECT_EQ(ShownSettingText(std::string(101, 'x')), std::string(100, 'x') + "...");
}

struct RewriteCase {
  const char* name;
  std::string before;  // "" with `missing`: no file at all
  bool missing;
  std::string after;
};

TEST(SettingsFile, WritingASettingRewritesOnlyItsLine) {
  // When the key occurs twice, only the last line changes. A commented-out line is no match, a
  // line that could not be read as a setting is kept, and the new line takes over the carriage
  // return of the one it replaces.
  const std::vector<RewriteCase> cases = {
      {"no file", "", true, "textured-3d = yes\n"},
      {"other keys only", "# mine\ngroup-signature = KenSilverman\n", false,
       "# mine\ngroup-signature = KenSilverman\ntextured-3d = yes\n"},
      {"no newline at the end", "a = 1", false, "a = 1\ntextured-3d = yes\n"},
      {"the line in the middle", "a = 1\n  textured-3d=  no  \n# textured-3d = no\nb = \"x\"\n", false,
       "a = 1\ntextured-3d = yes\n# textured-3d = no\nb = \"x\"\n"},
      {"the last of two, carriage returns kept", "textured-3d = no\r\nc = 3\r\ntextured-3d = maybe\r\n", false,
       "textured-3d = no\r\nc = 3\r\ntextured-3d = yes\r\n"},
      {"a byte-order mark kept", "\xEF\xBB\xBFtextured-3d = no\nbad line\n", false,
       "\xEF\xBB\xBFtextured-3d = yes\nbad line\n"},
  };
  for (const RewriteCase& c : cases) {
    test::TempDir dir;
    const std::string path = dir.path() + "/tamsorix/settings.conf";
    if (!c.missing) {
      // The row without a file skips this too, so there the write must also create the missing
      // folder.
      std::filesystem::create_directories(dir.path() + "/tamsorix");
      test::WriteFileBytes(path, c.before);
    }
    const Result<void> written = WriteSettingLine(path, "textured-3d", "yes");
    ASSERT_TRUE(written.ok()) << c.name << ": " << written.error().message;
    // The comparison is by bytes, so a changed line ending or a lost byte-order mark would fail.
    EXPECT_EQ(test::ReadFileBytes(path), c.after) << c.name;
  }
}

TEST(SettingsFile, ASettingsPathThatCannotBeReadIsNotReplaced) {
  test::TempDir dir;
  const std::string path = dir / "settings.conf";
  // The inner folder keeps path from being empty; finding it afterwards shows that nothing was
  // removed or replaced.
  std::filesystem::create_directories(path + "/inside");  // a folder where the file should be
  const Result<void> written = WriteSettingLine(path, "textured-3d", "yes");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().message.find(path), std::string::npos) << written.error().message;
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

}  // namespace
}  // namespace tamsorix
