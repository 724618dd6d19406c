// The settings applied to the program: the group signature, and what is
// wrong with a setting said and left unset.
#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace tamsorix
