// The external file manager on the scripted host: what each button runs,
// the players rule, what Close keeps, the refusals and the help table; and
// the ways a line is run (COMSPEC, cmd.exe on the PATH, DOSBox), with a
// made program standing in for the interpreter.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "app/Program.h"
#include "launch/ExternalFileManager.h"
#include "resources/ExternalFileManagerTemplate.h"
#include "resources/MenuIds.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/RecordedArguments.h"
#include "testsupport/ScopedEnvironment.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;
using test::TempDir;
using Words = std::vector<std::string>;

// Reads what the made program wrote. The path must stay the one SetUp puts in RECORD_ARGUMENTS_TO.
Words Recorded(const TempDir& dir) { return test::ReadRecordedArguments(dir / "args"); }

// Holds a scripted host, the settings and the map that the dialog works on. The folder is current
// while a test runs, so plain map names resolve inside it.
class ExternalFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assign ties a relative name to the folder current at that moment, so this must come after
    // the folder member has been built.
    map.Assign("e1l1.map");
    environment.Set("COMSPEC", "command.com");  // answered by the host's queue unless a test runs programs
    environment.Set("RECORD_ARGUMENTS_TO", folder / "args");
  }

  // Opens the dialog, runs `script` in it, and returns the lines of the
  // programs it was asked to start.
  Words Open(ScriptedHost::DialogScript script) {
    // The script is queued first because RunExternalFileManager plays it before it returns;
    // afterwards the host's record is complete.
    host.dialogScripts.push_back(std::move(script));
    RunExternalFileManager(settings, map, host);
    Words lines;
    // Takes the line from "/c" and the line. Any other argument count gives "?", as a DOSBox start
    // would with its nine arguments. Calls pile up in the host, so a test that opens the dialog
    // again and compares the lines must call host.Clear() first.
    for (const HostCall& c : host.CallsOf(Kind::RunProgram))
      lines.push_back(c.process.arguments.size() == 2 ? c.process.arguments[1] : "?");
    return lines;
  }

  test::ScopedEnvironment environment;  // put back after each test
  TempDir folder{true};
  ScriptedHost host;
  LauncherSettings settings;
  FileName map;
};

TEST_F(ExternalFileManagerTest, OpensFromTheFileMenuOwnedByTheMainWindowShowingTheSettings) {
  // This test goes through a whole Program and its launcher settings; the fixture's own settings
  // and map play no part.
  auto program = MakeProgram();
  program->launcher.gameProgram = "GAME.EXE";
  program->launcher.players = 3;
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(ExtGameProgram), "GAME.EXE");
    // Only the game program and the players were changed above, so this field and the next three
    // show the start values.
    EXPECT_EQ(d.GetDlgItemText(ExtSetupProgram), "setup.exe");
    EXPECT_EQ(d.GetDlgItemText(ExtMapEditor), "build.exe");
    EXPECT_EQ(d.GetDlgItemText(ExtArtEditor), "editart.exe");
    EXPECT_EQ(d.GetDlgItemText(ExtConfigFile), "duke3d.cfg");
    EXPECT_EQ(d.GetDlgItemText(ExtPlayers), "3");
    d.UserClick(ExtClose);
  });
  RouteToOwner(*program, host, CmdExternalFileManager);
  const auto modal = host.CallsOf(Kind::RunModal);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].templateId, ExternalFileManagerTemplateId);
  EXPECT_EQ(modal[0].title, "External file manager");
  EXPECT_EQ(modal[0].owner, MainWindowId);
  // Clicking Close ends the dialog with that button's own id as its result.
  EXPECT_EQ(modal[0].dialogResult, ExtClose);
}

TEST_F(ExternalFileManagerTest, EachButtonRunsItsLineThroughTheInterpreter) {
  const Words lines = Open([](Dialog& d) {
    d.UserClick(ExtStartGame);
    d.UserClick(ExtStartSetup);
    d.UserClick(ExtStartMapEditor);
    d.UserClick(ExtStartArtEditor);
  });
  // The game gets the map after -map and the configuration after SETUPFILE, Setup gets just the
  // configuration, the map editor the bare map name, and the art editor nothing. With the start
  // value for players there is no /q.
  EXPECT_EQ(lines, (Words{"duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg", "setup.exe SETUPFILE duke3d.cfg",
                          "build.exe e1l1.map", "editart.exe"}));
  for (const HostCall& c : host.CallsOf(Kind::RunProgram)) {
    EXPECT_EQ(c.process.program, "command.com");
    EXPECT_EQ(c.process.arguments.at(0), "/c");
  }
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
}

TEST_F(ExternalFileManagerTest, ThePlayersAreBroughtIntoRangeInTheFieldWhenTheGameStarts) {
  struct Case {
    std::string typed;
    std::string shown;
    std::string line;
  };
  // The players are kept within 1 to 8, and text that is no number ends as 1. One player adds no
  // switch: "4" gives /q4, "12" is cut to 8 and gives /q8, "0" becomes 1 and gives none.
  const Case cases[] = {
      {"1", "1", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"4", "4", "duke3d.exe -map e1l1.map /q4 SETUPFILE duke3d.cfg"},
      {"0", "1", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"", "1", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"-3", "1", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
      {"12", "8", "duke3d.exe -map e1l1.map /q8 SETUPFILE duke3d.cfg"},
      {"Players", "1", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Both resets are needed in each round: the host would still hold the earlier lines, and Close
    // has stored the last round's players in the settings.
    host.Clear();
    settings = LauncherSettings{};
    std::string shown;
    const Words lines = Open([&](Dialog& d) {
      d.SetDlgItemText(ExtPlayers, c.typed);
      d.UserClick(ExtStartGame);
      // Read between the start and Close, so the corrected text can only come from starting the
      // game.
      shown = d.GetDlgItemText(ExtPlayers);
      d.UserClick(ExtClose);
    });
    EXPECT_EQ(lines, Words{c.line});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::to_string(settings.players), c.shown);
  }
}

TEST_F(ExternalFileManagerTest, StartingStoresTheFieldsItReadAndCloseStoresAllButTheSetupProgram) {
  Words lines = Open([](Dialog& d) {
    d.UserType(ExtSetupProgram, "other.exe");
    // Starting stores the field, which is how other.exe reaches the settings.
    d.UserClick(ExtStartSetup);  // used at once
    // Typed after the last start, so nothing stores this name: Close leaves the setup program out.
    d.UserType(ExtSetupProgram, "third.exe");
    d.UserType(ExtGameProgram, "game2.exe");
    d.UserType(ExtMapEditor, "mapedit.exe");
    d.UserType(ExtArtEditor, "art.exe");
    d.UserType(ExtConfigFile, "two.cfg");
    // Close brings the number into range as it stores it, so 20 ends as 8 in the settings although
    // no game was started.
    d.SetDlgItemText(ExtPlayers, "20");
    d.UserClick(ExtClose);
  });
  EXPECT_EQ(lines, Words{"other.exe SETUPFILE duke3d.cfg"});
  EXPECT_EQ(settings.setupProgram, "other.exe");  // from "Setup", not from Close
  EXPECT_EQ(settings.gameProgram, "game2.exe");
  EXPECT_EQ(settings.mapEditor, "mapedit.exe");
  EXPECT_EQ(settings.artEditor, "art.exe");
  EXPECT_EQ(settings.configFile, "two.cfg");
  EXPECT_EQ(settings.players, 8);

  // A second dialog on the same settings shows what lasted: third.exe is gone and the players read
  // 8.
  std::string shownPlayers, shownSetup;
  Open([&](Dialog& d) {
    shownPlayers = d.GetDlgItemText(ExtPlayers);
    shownSetup = d.GetDlgItemText(ExtSetupProgram);
    d.RequestClose();
  });
  EXPECT_EQ(shownPlayers, "8");
  EXPECT_EQ(shownSetup, "other.exe");
}

TEST_F(ExternalFileManagerTest, TheCloseBoxStoresLikeCloseWithoutCorrectingTheField) {
  std::string shown;
  Open([&](Dialog& d) {
    d.UserType(ExtGameProgram, "x.exe");
    d.SetDlgItemText(ExtPlayers, "0");
    d.RequestClose();
    // Read after the close request, to show that the 0 is stored as 1 while the text in the field
    // stays as it was.
    shown = d.GetDlgItemText(ExtPlayers);
  });
  EXPECT_EQ(settings.gameProgram, "x.exe");
  EXPECT_EQ(settings.players, 1);
  EXPECT_EQ(shown, "0");
  EXPECT_EQ(host.Count(Kind::RunProgram), 0);
}

TEST_F(ExternalFileManagerTest, NameFieldsTakeNoMoreThan79Characters) {
  Open([](Dialog& d) {
    // Two ways of entering 100 characters are tried, whole text here and single keys below. Both
    // must stop at 79.
    for (int id : {ExtGameProgram, ExtSetupProgram, ExtMapEditor}) d.UserType(id, std::string(100, 'n'));
    for (int id : {ExtArtEditor, ExtConfigFile}) {  // key by key
      d.SetDlgItemText(id, "");
      d.UserKeys(id, std::string(100, 'n'));
    }
    // Close does not store the setup program, so its name has to come from a start. The line is
    // far beyond 79 characters and cannot run, yet the name is expected in the settings: storing
    // does not depend on the line being accepted.
    d.UserClick(ExtStartSetup);
    d.UserClick(ExtClose);
  });
  for (const std::string* name :
       {&settings.gameProgram, &settings.setupProgram, &settings.mapEditor, &settings.artEditor, &settings.configFile})
    EXPECT_EQ(*name, std::string(79, 'n'));
}

TEST_F(ExternalFileManagerTest, TheProgramFieldsKeepTypedCharactersToTheDosCodePage) {
  // The text is UTF-8, so the euro sign is three bytes but must turn into a single question mark.
  // A hex escape swallows any hex digits that follow it; here a k and a dot end the escapes.
  const std::string typed = "d\xC3\xBCk\xE2\x82\xAC.exe";  // u umlaut is in the code page, the euro sign is not
  std::string shown[5];
  // The configuration file must stay last: the check below runs over the first four as program
  // names and treats index 4 apart.
  const int fields[5] = {ExtGameProgram, ExtSetupProgram, ExtMapEditor, ExtArtEditor, ExtConfigFile};
  Open([&](Dialog& d) {
    for (int i = 0; i < 5; ++i) {
      // Emptied first, so that the start value does not mix with the typed keys.
      d.SetDlgItemText(fields[i], "");
      d.UserKeys(fields[i], typed);
      shown[i] = d.GetDlgItemText(fields[i]);
    }
    // Needed for the setupProgram check at the end, as Close alone would leave the start value
    // there.
    d.UserClick(ExtStartSetup);
    d.UserClick(ExtClose);
  });
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[i], "d\xC3\xBCk?.exe") << fields[i];
  EXPECT_EQ(shown[4], typed);  // the configuration file is no program name
  EXPECT_EQ(settings.gameProgram, "d\xC3\xBCk?.exe");
  EXPECT_EQ(settings.setupProgram, "d\xC3\xBCk?.exe");
}

TEST_F(ExternalFileManagerTest, RefusalsShowOurMessageAndStartNothing) {
  struct Case {
    const char* what;
    std::string map;
    // Zero means that nothing is typed and the start values stand.
    int field;
    std::string typed;
    int button;
    std::string says;
  };
  // The last case counts 60 characters of program name plus 35 for " -map e1l1.map SETUPFILE
  // duke3d.cfg", which makes 95. The name alone is under 79, so the limit applies to the whole
  // line. In "mylevel_final.map" the part before the dot has 13 characters where a DOS name has at
  // most 8.
  const Case cases[] = {
      {"a map outside the folder", "/nowhere/e1l1.map", 0, "", ExtStartGame,
       "\"/nowhere/e1l1.map\" is not in the current folder"},
      {"a map with a space", "my map.map", 0, "", ExtStartMapEditor, "\"my map.map\" holds a space"},
      {"a map that is no DOS name", "mylevel_final.map", 0, "", ExtStartMapEditor, "is not a DOS name"},
      {"a configuration that chains a command", "e1l1.map", ExtConfigFile, "a.cfg&format", ExtStartSetup,
       "\"a.cfg&format\""},
      {"a configuration with a redirection", "e1l1.map", ExtConfigFile, "a.cfg>x", ExtStartGame, "\"a.cfg>x\""},
      {"a line too long", "e1l1.map", ExtGameProgram, std::string(60, 'a'), ExtStartGame,
       "95 characters long; DOS takes at most 79"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    settings = LauncherSettings{};
    // Assigned anew in each round, as the fixture's map would otherwise keep the last case's name.
    map.Assign(c.map);
    Open([&](Dialog& d) {
      if (c.field) d.UserType(c.field, c.typed);
      d.UserClick(c.button);
      d.UserClick(ExtClose);
    });
    const auto boxes = host.CallsOf(Kind::MessageBox);
    // Exactly one box: the refusal is shown once and Close adds none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(c.says), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Nothing was started."), std::string::npos);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(host.Count(Kind::RunProgram), 0);
  }
}

// The map handed over is the file the name meant when it was given: named
// in a folder below the one current now, it goes by its path from there;
// named in a folder that is not below it, it is refused by its name as given.
TEST_F(ExternalFileManagerTest, TheMapGoesWhereItWasNamedWhateverFolderIsCurrentNow) {
  std::filesystem::create_directory(folder / "maps");
  // Asserted because the rest depends on it: from the wrong folder the name would mean another
  // file.
  ASSERT_EQ(::chdir((folder / "maps").c_str()), 0);
  map.Assign("e1l1.map");
  ASSERT_EQ(::chdir(folder.path().c_str()), 0);
  // The map was named in maps and is started from its parent, so the path gains that folder, with
  // the backslash DOS expects.
  EXPECT_EQ(Open([](Dialog& d) { d.UserClick(ExtStartMapEditor); }), Words{"build.exe maps\\e1l1.map"});

  // This makes a new folder current, and the map does not lie below it.
  TempDir other(true);
  // Without this the first run would still be in the list and none could not be empty.
  host.Clear();
  const Words none = Open([](Dialog& d) { d.UserClick(ExtStartMapEditor); });
  EXPECT_TRUE(none.empty());
  const auto boxes = host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  // rfind with position 0 matches at the start of the text only. The check stops before the
  // current folder's path, which differs from run to run.
  EXPECT_EQ(boxes[0].text.rfind("The map \"e1l1.map\" is not in the current folder \"", 0), 0u) << boxes[0].text;
}

TEST_F(ExternalFileManagerTest, HelpAndContextMenuRequestsHandOverTheHelpTable) {
  const std::pair<int, int> pairs[] = {{ExtGameProgram, 200},   {ExtSetupProgram, 201}, {ExtMapEditor, 202},
                                       {ExtArtEditor, 203},     {ExtConfigFile, 204},   {ExtPlayers, 205},
                                       {ExtStartGame, 206},     {ExtStartSetup, 207},   {ExtStartMapEditor, 208},
                                       {ExtStartArtEditor, 209}};
  Open([&](Dialog& d) {
    for (const auto& [control, context] : pairs) {
      d.RequestHelp(control);
      d.RequestContextMenu(control);
    }
  });
  const auto help = host.CallsOf(Kind::WinHelp);
  // Ten controls with two requests each give 20 calls. They alternate, so pair i has its help
  // request at 2 * i and its context menu request right after: the art editor, i = 3, is at 6 and
  // 7.
  ASSERT_EQ(help.size(), 2 * std::size(pairs));
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    EXPECT_EQ(help[2 * i].helpCommand, HelpCommand::WmHelp);
    EXPECT_EQ(help[2 * i].helpContext, pairs[i].second);
    EXPECT_EQ(help[2 * i + 1].helpCommand, HelpCommand::ContextMenu);
    EXPECT_EQ(help[2 * i + 1].helpContext, pairs[i].second);
  }
}

// --- running a line for real, with the made program as the interpreter ---

TEST_F(ExternalFileManagerTest, COMSPECGetsSlashCAndTheLineAsTwoArgumentsAndNoShellSeesThem) {
  environment.Set("COMSPEC", RECORD_ARGUMENTS);
  // From here the host really starts the program instead of answering from its queue.
  host.runPrograms = true;
  Open([](Dialog& d) {
    d.UserType(ExtArtEditor, "EDITART2.EXE");
    d.UserClick(ExtStartArtEditor);
  });
  // The made program leaves this file, so the check also proves that it ran.
  EXPECT_EQ(Recorded(folder), (Words{"/c", "EDITART2.EXE"}));
  EXPECT_EQ(host.Count(Kind::MessageBox), 0);
}

// A program field that would change the command (a redirection, a pipe, a
// second line) is refused with a message naming it; nothing runs.
TEST_F(ExternalFileManagerTest, AProgramNameThatWouldChangeTheCommandIsRefused) {
  environment.Set("COMSPEC", RECORD_ARGUMENTS);
  // With real starts switched on, an accepted line would leave the args file behind. Its absence
  // below therefore means that nothing ran.
  host.runPrograms = true;
  for (const char* typed : {"editart.exe>out.txt|x", "editart.exe\nformat", "edit art.exe", "editart.exe;x"}) {
    SCOPED_TRACE(typed);
    Open([&](Dialog& d) {
      d.UserType(ExtArtEditor, typed);
      d.UserClick(ExtStartArtEditor);
    });
    EXPECT_FALSE(folder.Exists("args"));
    EXPECT_FALSE(folder.Exists("out.txt"));
    // The host is not cleared between rounds, so the boxes add up and the last one belongs to this
    // round.
    const auto boxes = host.CallsOf(Kind::MessageBox);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find(std::string("The program name \"") + typed + "\""), std::string::npos)
        << boxes.back().text;
  }
}

TEST_F(ExternalFileManagerTest, WithoutCOMSPECACmdExeAlongThePathIsUsedInAnyCase) {
  // Made without becoming the current folder, so that the map is still found in the fixture's
  // folder.
  TempDir bin;
  // The link gives the made program a name in mixed case, which a search for the exact spelling
  // cmd.exe would miss on a case-sensitive file system.
  ASSERT_EQ(::symlink(RECORD_ARGUMENTS, (bin / "Cmd.Exe").c_str()), 0);
  environment.Unset("COMSPEC");
  // The first entry does not exist; the search has to pass over it.
  environment.Set("PATH", "/nonexistent:" + bin.path());
  host.runPrograms = true;
  Open([](Dialog& d) { d.UserClick(ExtStartGame); });
  EXPECT_EQ(Recorded(folder), (Words{"/c", "duke3d.exe -map e1l1.map SETUPFILE duke3d.cfg"}));
  // The program is started by its full path, in the spelling found on disk.
  EXPECT_EQ(host.CallsOf(Kind::RunProgram).at(0).process.program, bin / "Cmd.Exe");
}

TEST_F(ExternalFileManagerTest, WithoutAnInterpreterDosBoxRunsTheLineInTheCurrentFolder) {
  TempDir bin;
  // An empty file with the execute bit is enough: runPrograms stays off, so it is looked up but
  // not run.
  bin.Write("dosbox", "");
  ::chmod((bin / "dosbox").c_str(), 0755);
  environment.Unset("COMSPEC");
  // Replaces the whole PATH, so a cmd.exe installed on the machine cannot be picked before DOSBox.
  environment.Set("PATH", bin.path());
  Open([](Dialog& d) { d.UserClick(ExtStartMapEditor); });
  const auto runs = host.CallsOf(Kind::RunProgram);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].process.program, "dosbox");
  // The same form as the user's own run in DosBoxStartTest: their configuration, and the current
  // folder as drive c.
  EXPECT_EQ(runs[0].process.arguments, (Words{"-userconf", "-c", "mount c \"" + folder.path() + "\"", "-c", "c:", "-c",
                                              "build.exe e1l1.map", "-c", "exit"}));
  EXPECT_TRUE(runs[0].process.environment.empty());
}

TEST_F(ExternalFileManagerTest, WhenNothingCanStartTheLineTheMessageSaysWhatWasLookedFor) {
  TempDir empty;
  environment.Unset("COMSPEC");
  // An empty folder as the whole PATH rules out cmd.exe and dosbox, and COMSPEC is unset, so all
  // three ways fail.
  environment.Set("PATH", empty.path());
  Open([](Dialog& d) { d.UserClick(ExtStartArtEditor); });
  EXPECT_EQ(host.Count(Kind::RunProgram), 0);
  const Words texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  for (const char* part : {"Nothing can start \"editart.exe\"", "COMSPEC", "cmd.exe", "dosbox"})
    EXPECT_NE(texts[0].find(part), std::string::npos) << texts[0];
}

TEST_F(ExternalFileManagerTest, AnInterpreterThatCannotStartIsReported) {
  environment.Set("COMSPEC", folder / "missing.com");
  // The failure comes from a real attempt to start the missing file; the queue would not make one.
  host.runPrograms = true;
  Open([](Dialog& d) { d.UserClick(ExtStartArtEditor); });
  const Words texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  // The slash binds tighter than the plus, so the path is joined before it is added to the text.
  EXPECT_NE(texts[0].find("Cannot start " + folder / "missing.com"), std::string::npos) << texts[0];
}

}  // namespace
}  // namespace tamsorix
