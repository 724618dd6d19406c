// The settings applied to the program: the group signature, and what is
// wrong with a setting said and left unset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ProgramSettings.h"

namespace tamsorix {
namespace {

TEST(ProgramSettings, TheGroupSignatureAndWhatIsWrong) {
  auto program = MakeProgram();
  EXPECT_EQ(std::string(program->group.signature.data(), 12), "Zorbelthwick");
  const std::vector<Setting> settings{
      {"group-signature", "short", 1}, {"colour", "blue", 2}, {"group-signature", "Xyzzy plugh!", 3}};
  const std::vector<std::string> problems = ApplySettings(*program, settings);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "line 1: the group signature must be exactly 12 printable ASCII characters, not \"short\"",
                          "line 2: unknown setting \"colour\"",
                      }));
  EXPECT_EQ(std::string(program->group.signature.data(), 12), "Xyzzy plugh!");

  // What a message echoes of the file has its control characters escaped
  // and is cut to 100 characters.
  const std::vector<std::string> echoed =
      ApplySettings(*program, {{"group-signature", "\x1b]0;owned\x07" + std::string(200, 'x'), 4}});
  ASSERT_EQ(echoed.size(), 1u);
  EXPECT_EQ(echoed[0].find('\x1b'), std::string::npos) << echoed[0];
  EXPECT_NE(echoed[0].find("\"\\x1b]0;owned\\x07" + std::string(90, 'x') + "...\""), std::string::npos) << echoed[0];
}

TEST(ProgramSettings, TheGroupPartAloneTakesTheSameSettings) {
  // tamsorix-cli grp holds only the group part and applies the settings to it.
  auto group = std::make_unique<GroupState>();
  const std::vector<std::string> problems = ApplySettings(
      *group, {{"group-signature", "Xyzzy plugh!", 1}, {"colour", "blue", 2}, {"autosave-seconds", "x", 3}});
  EXPECT_EQ(problems, (std::vector<std::string>{"line 2: unknown setting \"colour\""}))
      << "the autosave period is the window's to check";
  EXPECT_EQ(std::string(group->signature.data(), 12), "Xyzzy plugh!");
}

}  // namespace
}  // namespace tamsorix
