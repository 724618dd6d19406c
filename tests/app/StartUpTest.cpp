/*
 * Starts programs in temporary folders with a scripted host and checks the window mode, the loaded
 * map and the random state that result. A recorder then takes the GL set-up, which has to follow
 * StartUp because that call stores the seed. The shell's fixed texts are checked last.
 */
#include "app/StartUp.h"

#include <gtest/gtest.h>

#include "gl/RecordingGl.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

TEST(StartUp, OpensInTheMapWindowWhenTheDefaultMapIsThere) {
  test::TempDir dir(true);
  MapDocument sample;
  MakeSampleMap(sample);
  // The relative name puts the map in the current folder, where StartUp looks for it.
  ASSERT_TRUE(WriteMapFile(sample, "e1l1.map"));
  auto program = MakeProgram();
  ScriptedHost host;
  StartUp(*program, host, 12345u);
  EXPECT_EQ(program->WindowMode, MapWindow);
  EXPECT_TRUE(program->loaded.Has(MapLoaded));
  EXPECT_EQ(program->map.document.numsectors, sample.numsectors);
  EXPECT_EQ(program->map.document.MapFileName.str(), "e1l1.map");
  EXPECT_EQ(program->random.state, 12345u);
  EXPECT_TRUE(host.calls.empty());
}

TEST(StartUp, FindsTheDefaultMapSpelledInCapitals) {
  test::TempDir dir(true);
  MapDocument sample;
  MakeSampleMap(sample);
  // On a file system that tells case apart, an exact lookup of e1l1.map would miss this file.
  ASSERT_TRUE(WriteMapFile(sample, "E1L1.MAP"));
  auto program = MakeProgram();
  ScriptedHost host;
  StartUp(*program, host, 1u);
  EXPECT_EQ(program->WindowMode, MapWindow);
}

TEST(StartUp, StaysInTheTestWindowSilentlyWithoutTheMap) {
  test::TempDir dir(true);
  auto program = MakeProgram();
  ScriptedHost host;
  StartUp(*program, host, 99u);
  EXPECT_EQ(program->WindowMode, TestWindow);
  EXPECT_FALSE(program->loaded.Has(MapLoaded));
  // A missing default map is a normal start, so the user gets no message box.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(program->random.state, 99u);
}

TEST(StartUp, ClockSeedsDifferAcrossSecondsAndPrepareBuildsBothLists) {
  test::TempDir dir(true);
  auto a = MakeProgram();
  auto b = MakeProgram();
  ScriptedHost host;
  // The seeds are passed in rather than read from a clock, so the run is repeatable; 1000 and 1001
  // stand for starts one second apart.
  StartUp(*a, host, 1000u);
  StartUp(*b, host, 1001u);
  RecordingGl glA, glB;
  PrepareGl(*a, glA);
  PrepareGl(*b, glB);
  ASSERT_FALSE(glA.calls.empty());
  EXPECT_EQ(glA.calls[0].op, GlCall::Op::Enable);
  EXPECT_EQ(glA.Count(GlCall::Op::NewList), 2);
  // Different seeds bend the road differently.
  ASSERT_FALSE(glA.shapes.empty());
  ASSERT_FALSE(glB.shapes.empty());
  bool differs = false;
  // One differing height is enough. The loop takes its length from the first recording, so it
  // relies on both roads having the same number of points.
  for (std::size_t i = 0; i < glA.shapes[0].points.size(); ++i)
    differs |= glA.shapes[0].points[i].z != glB.shapes[0].points[i].z;
  EXPECT_TRUE(differs);
}

TEST(StartUp, WindowTextsOfTheShell) {
  // rfind with position 0 can only match at the start, making this a prefix test; the next check
  // requires some text after the prefix.
  EXPECT_EQ(std::string(MainWindowTitle).rfind("Tamsorix v2.1 - ", 0), 0u);
  EXPECT_GT(std::string(MainWindowTitle).size(), std::string("Tamsorix v2.1 - ").size());
  EXPECT_STREQ(RegisterClassFailedText, "RegisterClass() failed:  Cannot register window class.");
  EXPECT_STREQ(CreateWindowFailedText, "CreateWindow() failed:  Cannot create a window.");
  EXPECT_STREQ(ChoosePixelFormatFailedText, "ChoosePixelFormat() failed:  Cannot find a suitable pixel format.");
  EXPECT_STREQ(SetPixelFormatFailedText, "SetPixelFormat() failed:  Cannot set format specified.");
}

}  // namespace
}  // namespace tamsorix
