// The "Create patch file" dialog on the scripted host.
#include "patch/PatchDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"
#include "resources/PatchTemplate.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;
using test::TempDir;

// Gives the bytes a patch file should have for these options, built without the dialog. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value; a failed build yields
// an empty string rather than a read of a missing result.
std::string ExpectedPatchFile(const PatchOptions& options) {
  Result<BuiltPatch> built = BuildPatchBlock(options);
  EXPECT_TRUE(built.ok());
  return built ? AssemblePatchFile(built->block) : std::string();
}

TEST(PatchDialog, TemplateHoldsEveryControlWhereItStands) {
  const DialogTemplate& t = PatchTemplate();
  EXPECT_EQ(t.id, 6);
  EXPECT_EQ(t.title, "Create patch file");
  EXPECT_EQ(t.width, 305);
  EXPECT_EQ(t.height, 272);
  EXPECT_EQ(t.fontName, "MS Sans Serif");
  EXPECT_EQ(t.fontPoints, 8);
  EXPECT_TRUE(t.contextHelp);
  // Controls that stand alone are listed here with their text and place. The repeated weapon and
  // inventory rows are computed further down.
  const struct {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
  } fixed[] = {
      {PatchCreate, ControlKind::PushButton, "Create Patch", 250, 24, 50, 14},
      {PatchCancel, ControlKind::PushButton, "Cancel", 250, 44, 50, 14},
      {PatchEpisodeNote, ControlKind::Static,
       "Capitals will use the default red font, lower case will use a metallic font instead.", 12, 12, 132, 16},
      {PatchEpisode1Label, ControlKind::Static, "Episode 1", 14, 32, 36, 12},
      {PatchEpisode2Label, ControlKind::Static, "Episode 2", 14, 52, 36, 12},
      {PatchEpisode3Label, ControlKind::Static, "Episode 3", 14, 72, 36, 12},
      {PatchEpisode1, ControlKind::Edit, "L.A. MELTDOWN", 54, 32, 88, 12},
      {PatchEpisode2, ControlKind::Edit, "LUNAR APOCALYPSE", 54, 52, 88, 12},
      {PatchEpisode3, ControlKind::Edit, "SHRAPNEL CITY", 54, 72, 88, 12},
      {PatchFileLabel, ControlKind::Static, "Please enter the desired file name for the patch.", 160, 10, 76, 16},
      {PatchFileField, ControlKind::Edit, "FILENAME", 164, 28, 68, 13},
      {PatchExeLabel, ControlKind::Static, "Please enter the desired file name for the patched executionable.", 160, 46,
       76, 24},
      {PatchExeField, ControlKind::Edit, "FILENAME", 164, 74, 68, 13},
      {PatchWeaponsTitle, ControlKind::Static, "Weapons", 8, 95, 34, 9},
      {PatchWeaponDisableHeading, ControlKind::Static, "Disable", 50, 114, 26, 8},
      {PatchNumberHeading, ControlKind::Static, "New Weapon Number", 84, 96, 32, 26},
      {PatchInventoryTitle, ControlKind::Static, "Inventory", 204, 95, 32, 9},
      {PatchInventoryHeading, ControlKind::Static, "Disable", 216, 116, 26, 8},
      {PatchNotice, ControlKind::Static,
       "This function is for D3D v1.3d only.\n\nNo responsibility is taken for the use of the program produced by this "
       "one.",
       132, 150, 60, 48},
      {PatchWeaponsFrame, ControlKind::Frame, "", 4, 91, 124, 176},
      {PatchInventoryFrame, ControlKind::Frame, "", 196, 91, 106, 176},
      {PatchEpisodesFrame, ControlKind::Frame, "", 4, 4, 150, 88},
      {PatchFilesFrame, ControlKind::Frame, "", 153, 4, 91, 88},
  };
  // The ASSERT leaves only this lambda, so a missing control is reported without being
  // dereferenced and the remaining controls are still compared.
  auto expect = [&](int id, ControlKind kind, const std::string& text, int x, int y, int w, int h) {
    const ControlTemplate* c = t.Find(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->kind, kind) << id;
    EXPECT_EQ(c->text, text) << id;
    EXPECT_EQ(c->x, x) << id;
    EXPECT_EQ(c->y, y) << id;
    EXPECT_EQ(c->width, w) << id;
    EXPECT_EQ(c->height, h) << id;
  };
  for (const auto& c : fixed) expect(c.id, c.kind, c.text, c.x, c.y, c.w, c.h);
  for (int k = 1; k <= 10; ++k) {
    // Rows are 14 units apart. For weapon 10 y is 126, which puts its label and box at 250 and its
    // number field, two units higher, at 248.
    const int y = 14 * (k - 1);
    expect(PatchWeaponLabels[k - 1], ControlKind::Static, "Weapon " + std::to_string(k), 16, 124 + y, 40, 8);
    expect(PatchWeaponDisable[k - 1], ControlKind::AutoCheckBox, "", 58, 124 + y, 8, 8);
    expect(PatchWeaponNumber[k - 1], ControlKind::Edit, std::to_string(k), 92, 122 + y, 16, 12);
    // This style is what limits the field to digits.
    EXPECT_TRUE(t.Find(PatchWeaponNumber[k - 1])->Has(StyleNumber)) << k;
  }
  // The order is that of PatchInventoryDisable, and so of the flags in
  // PatchOptions::inventoryDisabled.
  const char* inventory[] = {"Inventory",    "Invenroty Left", "Inventory Right", "Holoduke",  "Jetpack",
                             "Night Vision", "Medikit",        "Steroids",        "Quick Kick"};
  for (int j = 1; j <= 9; ++j)
    expect(PatchInventoryDisable[j - 1], ControlKind::AutoCheckBox, inventory[j - 1], 224, 126 + 14 * (j - 1), 64, 8);
  // The name rule takes capitals only, so without this style a name typed in lower case would come
  // out empty.
  EXPECT_TRUE(t.Find(PatchFileField)->Has(StyleUpperCase));
  EXPECT_TRUE(t.Find(PatchExeField)->Has(StyleUpperCase));
  // Every id once; the weapon 10 box's id is one no other control has.
  std::set<int> ids;
  // insert reports false in second when the id is already in the set.
  for (const ControlTemplate& c : t.controls) EXPECT_TRUE(ids.insert(c.id).second) << c.id;
  // Each expected control was looked up above, so an equal count rules out extra ones: 23 fixed,
  // 30 in the weapon rows and 9 inventory boxes make 62.
  EXPECT_EQ(t.controls.size(), std::size(fixed) + 30 + 9);
}

// The template's values unchanged: FILENAME.COM in the current folder,
// equal to the patch file the options of the template give.
TEST(PatchDialog, TemplateValuesWriteFilenameCom) {
  TempDir dir(true);
  ScriptedHost host;
  bool ended = false;
  // The script must be queued before RunPatchDialog, which runs it while the dialog is open. The
  // Dialog is only at hand in there, so its state is carried out through ended.
  host.dialogScripts.push_back([&](Dialog& d) {
    d.UserClick(PatchCreate);
    ended = d.HasEnded();
  });
  RunPatchDialog(host, MainWindowId);
  EXPECT_TRUE(ended);
  const auto runs = host.CallsOf(Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateId, 6);
  EXPECT_EQ(runs[0].owner, MainWindowId);
  const auto boxes = host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Patch file created.");
  EXPECT_EQ(boxes[0].title, "Success");
  // The message box has no owner, although the dialog itself was opened with the main window as
  // its owner.
  EXPECT_EQ(boxes[0].owner, NoOwner);
  ASSERT_TRUE(dir.Exists("FILENAME.COM"));
  EXPECT_EQ(dir.Read("FILENAME.COM"), ExpectedPatchFile(TemplatePatchOptions()));
}

// The first failing check shows its message under "Error"; the dialog
// stays open with every choice as it was, and nothing is written.
TEST(PatchDialog, ChecksRunInOrderAndKeepTheChoices) {
  const struct {
    const char* name;
    std::function<void(Dialog&)> set;
    const char* message;
  } cases[] = {
      {"two empty weapon fields",
       [](Dialog& d) {
         // Two empty fields are equal to each other, so they count as duplicates. A single one,
         // further down, fails the range check instead.
         d.UserType(PatchWeaponNumber[0], "");
         d.UserType(PatchWeaponNumber[1], "");
       },
       DuplicateWeaponText},
      {"two enabled weapons at 11",
       [](Dialog& d) {
         // The number 11 is out of range as well, but the duplicate is reported first.
         d.UserType(PatchWeaponNumber[0], "11");
         d.UserType(PatchWeaponNumber[1], "11");
       },
       DuplicateWeaponText},
      {"one weapon at 11", [](Dialog& d) { d.UserType(PatchWeaponNumber[9], "11"); }, WeaponRangeText},
      {"one empty field", [](Dialog& d) { d.UserType(PatchWeaponNumber[9], ""); }, WeaponRangeText},
      {"patch name starts with _", [](Dialog& d) { d.UserType(PatchFileField, "_X"); }, PatchNameMissingText},
      {"empty patch name", [](Dialog& d) { d.UserType(PatchFileField, ""); }, PatchNameMissingText},
      {"empty executable name", [](Dialog& d) { d.UserType(PatchExeField, ""); }, ExeNameMissingText},
      {"duplicate before a bad name",
       [](Dialog& d) {
         // Weapon 3 gets the number that weapon 1 holds in the template. The conflict wins over
         // the empty name.
         d.UserType(PatchFileField, "");
         d.UserType(PatchWeaponNumber[2], "1");
       },
       DuplicateWeaponText},
  };
  for (const auto& c : cases) {
    // Folder and host are new for each case, so a file or message box from one case cannot
    // influence the next.
    TempDir dir(true);
    ScriptedHost host;
    host.dialogScripts.push_back([&](Dialog& d) {
      c.set(d);
      // Records the text and the check state of every control in template order. The same walk
      // after the click must give the same list, which shows that a refused patch resets nothing.
      std::vector<std::string> before;
      for (const ControlTemplate& t : PatchTemplate().controls)
        before.push_back(d.GetDlgItemText(t.id) + "|" + std::to_string(d.IsDlgButtonChecked(t.id)));
      d.UserClick(PatchCreate);
      // A refused patch must leave the dialog open so that the user can correct the entry.
      EXPECT_FALSE(d.HasEnded()) << c.name;
      std::vector<std::string> after;
      for (const ControlTemplate& t : PatchTemplate().controls)
        after.push_back(d.GetDlgItemText(t.id) + "|" + std::to_string(d.IsDlgButtonChecked(t.id)));
      EXPECT_EQ(after, before) << c.name;
    });
    RunPatchDialog(host, MainWindowId);
    const auto boxes = host.CallsOf(Kind::MessageBox);
    // Exactly one box is expected even where several checks would fail, since the first failure
    // ends the run.
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, c.message) << c.name;
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].owner, NoOwner);
    EXPECT_FALSE(dir.Exists("FILENAME.COM")) << c.name;
  }
}

// What the controls hold is what the patch carries: each disable box acts
// on its own weapon or inventory key, a disabled weapon's number is not
// checked, and the names are normalised.
TEST(PatchDialog, ChoicesReachThePatch) {
  TempDir dir(true);
  ScriptedHost host;
  host.dialogScripts.push_back([&](Dialog& d) {
    // The arrays count from 0, so index 2 is weapon 3. It has to be disabled for weapon 4 to take
    // the number 3 without a conflict.
    d.UserClick(PatchWeaponDisable[2]);     // weapon 3
    d.UserType(PatchWeaponNumber[3], "3");  // weapon 4 takes its number
    // Weapon 10 is reached through its own id here, and the loop below expects it as index 9 of
    // the options.
    d.UserClick(PatchWeapon10Disable);
    d.UserType(PatchWeaponNumber[8], "10");  // weapon 9 takes weapon 10's number
    d.UserClick(PatchInventoryDisable[1]);   // inventory key 2
    d.UserClick(PatchInventoryDisable[8]);   // inventory key 9
    d.UserType(PatchEpisode1, "A VERY LONG EPISODE NAME");
    d.UserType(PatchFileField, "my-file");
    d.UserType(PatchExeField, "longername");
    // Reading the options before the click tests the step from controls to options by itself. If
    // the file is wrong later while these checks hold, the cause lies after the gathering.
    const PatchOptions o = GatherPatchOptions(d);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(o.weapons[k].disabled, k == 2 || k == 9) << k;
    EXPECT_EQ(o.weapons[3].number, 3);
    EXPECT_EQ(o.weapons[8].number, 10);
    for (int j = 0; j < 9; ++j) EXPECT_EQ(o.inventoryDisabled[j], j == 1 || j == 8) << j;
    // At this point the name is only in capitals. The cut at the hyphen comes later, when the
    // block is built.
    EXPECT_EQ(o.patchName, "MY-FILE");
    EXPECT_EQ(o.exeName, "LONGERNAME");
    d.UserClick(PatchCreate);
  });
  RunPatchDialog(host, MainWindowId);
  ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{"Patch file created."});
  // The expected options are set by hand and not taken from the dialog, so a control wired to the
  // wrong field shows up as a difference in the file.
  PatchOptions expected = TemplatePatchOptions();
  expected.weapons[2].disabled = true;
  expected.weapons[3].number = 3;
  expected.weapons[9].disabled = true;
  expected.weapons[8].number = 10;
  expected.inventoryDisabled[1] = true;
  expected.inventoryDisabled[8] = true;
  expected.episodes[0] = "A VERY LONG EPISODE NAME";
  expected.patchName = "MY-FILE";
  expected.exeName = "LONGERNAME";
  // MY-FILE ends at the hyphen, hence MY.COM.
  ASSERT_TRUE(dir.Exists("MY.COM"));
  const std::string file = dir.Read("MY.COM");
  EXPECT_EQ(file, ExpectedPatchFile(expected));
  // Takes the block back out of the finished file, so the checks that follow look at what was
  // really written.
  Result<PatchBlock> block = ReadPatchBlock(file);
  ASSERT_TRUE(block.ok());
  // These strings are built up to the first NUL, so they also depend on each field being
  // terminated. The slots count from 0 here: 2 is weapon 3 and 3 is weapon 4.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data()) + BlockOutputName), "LONGERNA.EXE");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data()) + BlockWeapon + 2 * WeaponFieldSize), "?eapon_??");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data()) + BlockWeapon + 3 * WeaponFieldSize), "Weapon_3");
  // The title is cut to 16 characters, and the NUL in the 17th byte ends the string.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data()) + BlockEpisode), "A VERY LONG EPIS");
}

// The name fields turn typed letters into capitals; the number fields take
// digits only.
TEST(PatchDialog, TypedLettersBecomeCapitalsAndNumbersDigits) {
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    // UserType replaces the whole text, while UserKeys adds to what is there. The field is
    // therefore emptied first; otherwise the keys would follow FILENAME.
    d.UserType(PatchFileField, "");
    d.UserKeys(PatchFileField, "my-file9");
    EXPECT_EQ(d.GetDlgItemText(PatchFileField), "MY-FILE9");
    // Replacing the text goes through the same conversion to capitals as single keys do.
    d.UserType(PatchExeField, "game.exe");
    EXPECT_EQ(d.GetDlgItemText(PatchExeField), "GAME.EXE");
    // Episode fields keep the case as typed, because upper and lower case select different fonts.
    d.UserKeys(PatchEpisode1, "x");
    EXPECT_EQ(d.GetDlgItemText(PatchEpisode1), "L.A. MELTDOWNx");
    d.UserType(PatchWeaponNumber[0], "");
    // The letter, the hyphen and the space are dropped and 1 and 2 remain. With the hyphen
    // refused, a negative number cannot be typed.
    d.UserKeys(PatchWeaponNumber[0], "a1-2 ");
    EXPECT_EQ(d.GetDlgItemText(PatchWeaponNumber[0]), "12");
  });
  RunPatchDialog(host, MainWindowId);
}

TEST(PatchDialog, CancelEscapeAndTheCloseBoxWriteNothing) {
  // The three ways of leaving without a patch must all end the dialog with no message box and no
  // file.
  const std::function<void(Dialog&)> ways[] = {
      [](Dialog& d) { d.UserClick(PatchCancel); },
      [](Dialog& d) { d.PressEscape(); },
      [](Dialog& d) { d.RequestClose(); },
  };
  for (const auto& way : ways) {
    TempDir dir(true);
    ScriptedHost host;
    bool ended = false;
    host.dialogScripts.push_back([&](Dialog& d) {
      way(d);
      // Read inside the script, while the Dialog still exists.
      ended = d.HasEnded();
    });
    RunPatchDialog(host, MainWindowId);
    EXPECT_TRUE(ended);
    EXPECT_EQ(host.Count(Kind::MessageBox), 0);
    EXPECT_FALSE(dir.Exists("FILENAME.COM"));
  }
}

// Every opening starts from the template's texts.
TEST(PatchDialog, EachOpeningStartsAfresh) {
  ScriptedHost host;
  // The first script changes a text and a box and leaves them so, without creating a patch. The
  // second would see those changes if anything were kept between openings.
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserType(PatchEpisode1, "CHANGED");
    d.UserClick(PatchWeaponDisable[0]);
  });
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(PatchEpisode1), "L.A. MELTDOWN");
    EXPECT_EQ(d.IsDlgButtonChecked(PatchWeaponDisable[0]), ButtonUnchecked);
  });
  // Each run takes the next script in the order they were queued, so both openings have to use the
  // same host.
  RunPatchDialog(host, MainWindowId);
  RunPatchDialog(host, MainWindowId);
}

}  // namespace
}  // namespace tamsorix
