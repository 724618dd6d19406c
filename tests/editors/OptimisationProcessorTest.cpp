/*
 * Drives the image replacement dialog through a scripted host. Each test queues scripts that type
 * and click inside the dialog, runs the dialog, and then checks the map together with the calls
 * the host recorded: modal runs, message boxes and help requests. A script runs only while its
 * dialog is open, so scripts must be queued before the run, and anything needed afterwards is
 * copied out through captured variables. The last test takes the longer way through the main menu
 * command.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MainWindowProc.h"
#include "editors/OptimisationProcessor.h"
#include "resources/MenuIds.h"
#include "resources/OptimisationProcessorTemplate.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

// Image 100 sits in three places, a wall's two pictures and a ceiling, so a test can tell which
// kinds a replacement touched. The other pictures stay 0.
struct Fixture {
  std::unique_ptr<MapDocument> map = std::make_unique<MapDocument>();
  ScriptedHost host;
  Fixture() {
    map->numwalls = 1;
    map->walls[0].picnum = 100;
    map->walls[0].overpicnum = 100;
    map->numsectors = 1;
    map->sectors[0].ceilingpicnum = 100;
  }
};

TEST(OptimisationProcessor, TemplateAndDefaults) {
  const DialogTemplate& t = OptimisationProcessorTemplate();
  EXPECT_EQ(t.id, 3);
  EXPECT_EQ(t.title, "Optimisation processor");
  EXPECT_EQ(t.fontName, "MS Sans Serif");
  EXPECT_EQ(t.fontPoints, 8);
  EXPECT_TRUE(t.contextHelp);
  const std::pair<int, const char*> labels[] = {{OptOriginalLabel, "Original image"},
                                                {OptNewLabel, "New image"},
                                                {OptCeilings, "Ceilings"},
                                                {OptFloors, "Floors"},
                                                {OptWalls, "Walls"},
                                                {OptSprites, "Sprites"},
                                                {OptReplace, "Replace"},
                                                {OptClose, "Close"}};
  for (auto [id, text] : labels) {
    // Stops the test before the next line follows a null pointer.
    ASSERT_NE(t.Find(id), nullptr) << id;
    EXPECT_EQ(t.Find(id)->text, text);
  }
  EXPECT_EQ(t.Find(OptOriginalImage)->kind, ControlKind::Edit);
  EXPECT_EQ(t.Find(OptNewImage)->kind, ControlKind::Edit);

  Fixture f;
  // Expectations inside a script that never ran would pass unnoticed; this flag shows that the
  // first one did run.
  bool checked = false;
  f.host.dialogScripts.push_back([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(OptOriginalImage), "0");
    EXPECT_EQ(d.GetDlgItemText(OptNewImage), "0");
    for (int id : {OptCeilings, OptFloors, OptWalls, OptSprites})
      EXPECT_EQ(d.IsDlgButtonChecked(id), ButtonUnchecked) << id;
    checked = true;
    // Leaves a changed number and a ticked box behind, so the second script can show that neither
    // survives into a new dialog.
    d.UserType(OptOriginalImage, "5");
    d.UserClick(OptWalls);
  });
  // A second opening starts afresh.
  f.host.dialogScripts.push_back([&](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(OptOriginalImage), "0");
    EXPECT_EQ(d.IsDlgButtonChecked(OptWalls), ButtonUnchecked);
  });
  // Each run uses up one script, in the order they were queued. The second owner, 7, shows that
  // the owner is passed on and not fixed to the main window.
  RunOptimisationProcessor(*f.map, f.host, MainWindowId);
  RunOptimisationProcessor(*f.map, f.host, 7);
  EXPECT_TRUE(checked);
  const auto runs = f.host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateId, 3);
  EXPECT_EQ(runs[0].owner, MainWindowId);
  EXPECT_EQ(runs[1].owner, 7);
  EXPECT_EQ(f.host.Count(HostCall::Kind::MessageBox), 0);
}

// Three replacements in one dialog session, each reported in its own message box.
TEST(OptimisationProcessor, ReplaceKeepsTheDialogOpen) {
  Fixture f;
  f.host.dialogScripts.push_back([&](Dialog& d) {
    d.UserType(OptOriginalImage, "100");
    d.UserType(OptNewImage, "200");
    d.UserClick(OptWalls);  // Walls
    d.UserClick(OptReplace);
    EXPECT_FALSE(d.HasEnded());
    // Checked inside the script: Replace changes the map at once, not when the dialog closes.
    EXPECT_EQ(f.map->walls[0].picnum, 200);
    EXPECT_EQ(f.map->walls[0].overpicnum, 200);
    EXPECT_EQ(f.map->sectors[0].ceilingpicnum, 100);
    // Walls stays ticked, but the wall already shows 200, so the second report counts 1 ceiling
    // and 0 walls.
    d.UserClick(OptCeilings);  // Ceilings too, and again
    d.UserClick(OptReplace);
    EXPECT_FALSE(d.HasEnded());
    // The original image becomes 0 while the new one stays 200. The sector's floor picture is 0 as
    // well, yet it isn't counted, because Floors was never ticked.
    d.UserType(OptOriginalImage, "x");  // not a number: 0
    d.UserClick(OptReplace);
    d.UserClick(OptClose);
    EXPECT_TRUE(d.HasEnded());
  });
  RunOptimisationProcessor(*f.map, f.host, MainWindowId);
  EXPECT_EQ(f.map->sectors[0].ceilingpicnum, 200);
  const auto boxes = f.host.CallsOf(HostCall::Kind::MessageBox);
  // Stops here if a box is missing, before the list is indexed.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text,
            "Converted 0 ceilings, 0 floors, 1 walls, 1 overwals,\nand 0 sprites from image 100 to image 200.");
  EXPECT_EQ(boxes[1].text,
            "Converted 1 ceilings, 0 floors, 0 walls, 0 overwals,\nand 0 sprites from image 100 to image 200.");
  EXPECT_EQ(boxes[2].text,
            "Converted 0 ceilings, 0 floors, 0 walls, 0 overwals,\nand 0 sprites from image 0 to image 200.");
  for (const HostCall& c : boxes) {
    EXPECT_EQ(c.title, "Completed");
    EXPECT_EQ(c.owner, NoOwner);
    EXPECT_EQ(c.buttons, MbButtons::Ok);
    EXPECT_EQ(c.icon, MbIcon::None);
  }
}

// Four ways out of the dialog, none of which may replace anything. Enter matters most, as it must
// not act as Replace.
TEST(OptimisationProcessor, CloseEnterEscapeAndCloseBoxEndIt) {
  const std::function<void(Dialog&)> enders[] = {
      [](Dialog& d) { d.UserClick(OptClose); },
      [](Dialog& d) { d.PressEnter(); },
      [](Dialog& d) { d.PressEscape(); },
      [](Dialog& d) { d.RequestClose(); },
  };
  for (const auto& end : enders) {
    // A new map and host for each way, so the message count starts at 0.
    Fixture f;
    bool ended = false;
    f.host.dialogScripts.push_back([&](Dialog& d) {
      end(d);
      // Asked inside the script, while the dialog still exists.
      ended = d.HasEnded();
    });
    RunOptimisationProcessor(*f.map, f.host, MainWindowId);
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.host.Count(HostCall::Kind::MessageBox), 0);  // nothing replaced
    EXPECT_EQ(f.map->walls[0].picnum, 100);
  }
}

// A help request and a context menu request reach the viewer with different commands, but both
// turn the control into a context number through the same table, such as OptWalls into 600.
TEST(OptimisationProcessor, HelpRequestsHandTheTableToTheViewer) {
  Fixture f;
  WindowId window = 0;
  f.host.dialogScripts.push_back([&](Dialog& d) {
    window = d.Window();
    d.RequestHelp(OptReplace);
    d.RequestContextMenu(OptWalls);
    d.RequestHelp(OptOriginalImage);
    EXPECT_FALSE(d.HasEnded());
  });
  RunOptimisationProcessor(*f.map, f.host, MainWindowId);
  const auto help = f.host.CallsOf(HostCall::Kind::WinHelp);
  ASSERT_EQ(help.size(), 3u);
  EXPECT_EQ(help[0].text, "tamsorix.hlp");
  EXPECT_EQ(help[0].owner, window);
  EXPECT_EQ(help[0].helpCommand, HelpCommand::WmHelp);
  EXPECT_EQ(help[0].helpControl, OptReplace);
  EXPECT_EQ(help[0].helpContext, 604);
  EXPECT_EQ(help[1].helpCommand, HelpCommand::ContextMenu);
  EXPECT_EQ(help[1].helpContext, 600);
  EXPECT_EQ(help[2].helpContext, 606);
}

// The order is pinned along with the pairs. WinHelp reads such a table up to a pair of zeros, so
// the last row must remain.
TEST(OptimisationProcessor, HelpTable) {
  const std::vector<std::pair<int, int>> want = {{OptWalls, 600},         {OptFloors, 601},  {OptCeilings, 602},
                                                 {OptSprites, 603},       {OptReplace, 604}, {OptNewImage, 605},
                                                 {OptOriginalImage, 606}, {OptClose, 607},   {0, 0}};
  const HelpTable table = OptimisationProcessorHelp();
  ASSERT_EQ(table.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(table[i].control, want[i].first);
    EXPECT_EQ(table[i].context, want[i].second);
  }
}

TEST(OptimisationProcessor, OpensFromTheEditMenuOwnedByTheMainWindow) {
  std::unique_ptr<Program> program = MakeProgram();
  MapDocument& map = program->map.document;
  // Sprite 1 must lie within the count to be converted.
  map.numsprites = 2;
  map.sprites[1].picnum = 30;
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserType(OptOriginalImage, "30");
    d.UserType(OptNewImage, "31");
    d.UserClick(OptSprites);
    d.UserClick(OptReplace);
    d.UserClick(OptClose);
  });
  RunMenuCommand(*program, host, CmdOptimisationProcessor);
  const auto runs = host.CallsOf(HostCall::Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateId, 3);
  EXPECT_EQ(runs[0].owner, MainWindowId);
  EXPECT_EQ(map.sprites[1].picnum, 31);
  // Comparing the whole list also shows that no other message appeared.
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{
                "Converted 0 ceilings, 0 floors, 0 walls, 0 overwals,\nand 1 sprites from image 30 to image 31."});
}

}  // namespace
}  // namespace tamsorix
