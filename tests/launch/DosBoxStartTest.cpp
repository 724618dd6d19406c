// The DOSBox start-up the launcher and the DOS tests share, as argument lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/DosBox.h"

namespace tamsorix {
namespace {

using Words = std::vector<std::string>;

TEST(DosBoxStart, TheUsersRunKeepsTheirConfigurationAndQuotesTheFolder) {
  DosBoxStart start;
  start.folder = "/home/me/Duke Nukem 3D";
  start.commands = {"DUKE3D -map E1L1.MAP"};
  start.userConfig = true;
  Result<ProcessRequest> r = DosBoxRequest(start);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->program, "dosbox");
  // The order carries the run: the folder is mounted as c, c: is made current, the command runs
  // there, and exit ends DOSBox. The quotes keep a folder with spaces as one operand of mount.
  EXPECT_EQ(r->arguments, (Words{"-userconf", "-c", "mount c \"/home/me/Duke Nukem 3D\"", "-c", "c:", "-c",
                                 "DUKE3D -map E1L1.MAP", "-c", "exit"}));
  EXPECT_TRUE(r->environment.empty());  // DOSBox shows its own window
  EXPECT_TRUE(r->outputFile.empty());
}

TEST(DosBoxStart, AHeadlessRunHasNoWindowNoSoundAndAHardTimeLimit) {
  DosBoxStart start;
  start.folder = "/tmp/run";
  start.commands = {"CALL RUN.BAT"};
  start.configFile = "/tmp/run/dosbox.conf";
  start.headless = true;
  start.timeLimitSeconds = 30;
  start.outputFile = "/tmp/run/dosbox.log";
  Result<ProcessRequest> r = DosBoxRequest(start);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->program, "timeout");
  // With a time limit the program becomes timeout and dosbox moves into its arguments. KILL cannot
  // be caught, so a hung run ends after 30 seconds.
  EXPECT_EQ(r->arguments, (Words{"-s", "KILL", "30", "dosbox", "-conf", "/tmp/run/dosbox.conf", "-c",
                                 "mount c \"/tmp/run\"", "-c", "c:", "-c", "CALL RUN.BAT", "-c", "exit"}));
  using Env = std::vector<std::pair<std::string, std::string>>;
  // The comparison covers the order of the pairs too. HOME is the mounted folder, not the user's
  // own.
  EXPECT_EQ(r->environment, (Env{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"HOME", "/tmp/run"}}));
  EXPECT_EQ(r->outputFile, "/tmp/run/dosbox.log");
  EXPECT_NE(HeadlessDosBoxConfig().find("core=dynamic\r\ncycles=fixed 200000\r\n"), std::string::npos);
}

TEST(DosBoxStart, AFolderThatCannotBeMountedByNameIsRefused) {
  // A double quote would end the quoted operand of mount early, a newline or tab would break up
  // the command, and an empty name leaves nothing to mount.
  for (const std::string& folder :
       std::vector<std::string>{"", "/tmp/say \"hi\"", "/tmp/line\nbreak", "/tmp/tab\there"}) {
    SCOPED_TRACE(folder);
    DosBoxStart start;
    start.folder = folder;
    EXPECT_FALSE(DosBoxRequest(start).ok());
  }
}

}  // namespace
}  // namespace tamsorix
