// The launcher's DOSBox path for real: a made DOS program saved as
// DUKE3D.EXE writes the command tail it got, started from the dialog's
// "Duke 3D" button and from `tamsorix-cli launch game`, with DOSBox taking
// a headless configuration as the user's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "launch/DosBox.h"
#include "launch/ExternalFileManager.h"
#include "resources/ExternalFileManagerTemplate.h"
#include "testsupport/DosBox.h"
#include "testsupport/RunProgram.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;

// What DOSBox 0.74 hands the program: the tail as typed, after the name.
const std::string Tail = " -map e1l1.map SETUPFILE duke3d.cfg";

class LaunchDosBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("DUKE3D.EXE", test::ReadFileBytes(TAIL_PROGRAM));
    ASSERT_TRUE(test::UseHeadlessDosBoxAsTheUsers(home.path()));
    ::unsetenv("COMSPEC");  // and no cmd.exe on this PATH: DOSBox it is
  }
  TempDir home;
  TempDir folder{true};
};

TEST_F(LaunchDosBoxTest, TheDuke3DButtonStartsTheGameInDosBox) {
  ScriptedHost host;
  host.runPrograms = true;
  host.programTimeLimit = 60;
  host.dialogScripts.push_back([](Dialog& d) { d.UserClick(ExtStartGame); });
  LauncherSettings settings;
  FileName map;
  map.Assign(folder / "e1l1.map");  // a full path, as a file dialog leaves it
  RunExternalFileManager(settings, map, host);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(host.CallsOf(HostCall::Kind::RunProgram).size(), 1u);
  EXPECT_EQ(host.CallsOf(HostCall::Kind::RunProgram)[0].process.program, "dosbox");
  ASSERT_TRUE(folder.Exists("TAIL.TXT"));
  EXPECT_EQ(folder.Read("TAIL.TXT"), Tail);
}

// Also: DOSBox took the user's own configuration (here the headless one).
TEST_F(LaunchDosBoxTest, TamsorixCliLaunchGameStartsItTheSameWay) {
  std::ifstream in(home / "printconf.txt");
  std::string configuration;
  std::getline(in, configuration);
  const test::ProgramRun run = test::RunProgram("timeout -s KILL 60 " + test::ShellQuote(TAMSORIX_CLI) +
                                                " launch game --map E1L1.MAP --players 3");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("duke3d.exe -map E1L1.MAP /q3 SETUPFILE duke3d.cfg\n"), std::string::npos) << run.out;
  ASSERT_TRUE(folder.Exists("TAIL.TXT")) << run.out;
  EXPECT_EQ(folder.Read("TAIL.TXT"), " -map E1L1.MAP /q3 SETUPFILE duke3d.cfg");
  EXPECT_NE(run.out.find("Loading primary settings from config file " + configuration), std::string::npos) << run.out;
  EXPECT_EQ(test::ReadFileBytes(configuration), std::string(HeadlessDosBoxConfig()));
}

}  // namespace
}  // namespace tamsorix
