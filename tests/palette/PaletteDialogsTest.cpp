/*
 * Runs the palette dialogs with scripts that play the user: they click, type and check the dialog
 * while it is open, and the tests check the palette once it has closed. A script has to be queued
 * in the host before the dialog is started, and each run uses up one. The browsers move the
 * current selection as soon as a box is clicked, while the replace dialogs copy a table on OK.
 * Tables filled with values of their own show afterwards where a copy came from.
 */
#include <gtest/gtest.h>

#include "palette/PaletteDialogs.h"
#include "palette/PaletteFiles.h"
#include "resources/PaletteTemplates.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

bool Checked(const Dialog& d, int id) { return d.IsDlgButtonChecked(id) == ButtonChecked; }

// The ids of the boxes that are checked.
std::vector<int> CheckedBoxes(const Dialog& d) {
  // These boxes toggle one by one, so it is the dialog's own work to keep a single one checked.
  // Returning all that are checked lets a comparison catch a second box left on.
  std::vector<int> out;
  for (const ControlTemplate& c : d.Template().controls)
    if (c.kind == ControlKind::AutoCheckBox && Checked(d, c.id)) out.push_back(c.id);
  return out;
}

// Gives the tables values that tell them apart: base palette 4 has red 4 and green 14, lookup
// table 7 is filled with 7. Shade numbers wrap at 256, so shade table 300 holds 44 and table 269
// holds 13, the same as table 13.
std::unique_ptr<PaletteData> Distinct() {
  auto p = test::MakePalette();
  for (std::size_t k = 0; k < BasePaletteCount; ++k)
    p->BasePalettes[k].fill({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(10 + k), 0});
  for (std::size_t t = 0; t < LookupTableCount; ++t) p->LookupTables[t].fill(static_cast<std::uint8_t>(t));
  for (std::size_t t = 0; t < ShadeTableCount; ++t) p->ShadeTables[t].fill(static_cast<std::uint8_t>(t % 256));
  return p;
}

TEST(PaletteDialogsTest, TemplatesCarryTheirTitlesAndLabels) {
  EXPECT_EQ(BasePaletteBrowserTemplate().title, "Base Palette Selection");
  EXPECT_EQ(ReplaceBasePaletteTemplate().title, "Replace Base Palette");
  EXPECT_EQ(LookupBrowserTemplate().title, "Lookup Palette Selection");
  EXPECT_EQ(ReplaceLookupTemplate().title, "Replace Lookup Palette");
  EXPECT_EQ(RgbEditorTemplate().title, "Palette");
  EXPECT_EQ(BasePaletteBrowserTemplate().Find(BasePaletteBoxIds[4])->text, "3D Realms");
  EXPECT_EQ(BasePaletteBrowserTemplate().Find(BaseDescriptionCaptionId)->text, "Description:");
  // The text in the template is just a start value; on opening, the dialog puts in the description
  // of the selected palette.
  EXPECT_EQ(BasePaletteBrowserTemplate().Find(BaseDescriptionId)->text, BasePaletteDescriptions[5]);
  // The browser has no Cancel button, as its clicks have already taken effect. Replacing waits for
  // OK and can be called off.
  EXPECT_EQ(BasePaletteBrowserTemplate().Find(IdCancel), nullptr);
  EXPECT_EQ(ReplaceBasePaletteTemplate().Find(IdCancel)->text, "Cancel");
  EXPECT_STREQ(BasePaletteDescriptions[5],
               "Alternative palette 5\nUsed for the ending scene of Episode 2\nTiles 3260  through to 3268");
  EXPECT_STREQ(BasePaletteDescriptions[4],
               "Alternative palette 4\nUsed for the \"3DRealms - Reality is our Game\" screen\nTile 2492");
  EXPECT_EQ(LookupBrowserTemplate().Find(LookupTableBoxIds[7])->text, "Slime");
  EXPECT_EQ(LookupBrowserTemplate().Find(LookupTableBoxIds[18])->text, "Palette 19");
  EXPECT_EQ(LookupBrowserTemplate().Find(BrowserShadingBoxId)->text, "Shading   (1 to 320)");
  EXPECT_EQ(LookupBrowserTemplate().Find(ApplyButtonId)->text, "Apply");
  EXPECT_EQ(LookupBrowserTemplate().Find(BrowserShadeLabelId)->text, "Shade: ");
  EXPECT_EQ(LookupBrowserTemplate().Find(BrowserShadingFrameId)->kind, ControlKind::GroupBox);
  EXPECT_EQ(LookupBrowserTemplate().Find(SelectionLabelId)->text, "Palette table: 1");
  EXPECT_EQ(ReplaceLookupTemplate().Find(SelectionLabelId)->text, "Lookup table: 1");
  EXPECT_EQ(ReplaceLookupTemplate().Find(ReplaceShadingBoxId)->kind, ControlKind::AutoCheckBox);
  EXPECT_EQ(ReplaceLookupTemplate().Find(ReplaceShadingFrameId)->text, "Shading");
  EXPECT_EQ(ReplaceLookupTemplate().Find(ReplaceShadeLabelId)->text, "Shade: ");
  // The list holds the lookup table boxes by table number plus an entry for the shading box. The
  // flag picks the dialog, true for the replace dialog, and the table boxes have the same ids in
  // both.
  EXPECT_EQ(LookupButtonIds(false)[ShadingEntry], BrowserShadingBoxId);
  EXPECT_EQ(LookupButtonIds(true)[ShadingEntry], ReplaceShadingBoxId);
  EXPECT_EQ(LookupButtonIds(true)[19], LookupTableBoxIds[19]);
  EXPECT_EQ(RgbEditorTemplate().Find(BlueFieldId)->text, "128");
  EXPECT_TRUE(RgbEditorTemplate().Find(GreenFieldId)->Has(StyleNumber));
  // The blue field lacks the number style, and it is the one that is given minus signs in the RGB
  // editor test.
  EXPECT_FALSE(RgbEditorTemplate().Find(BlueFieldId)->Has(StyleNumber));
}

TEST(PaletteDialogsTest, BrowserOpensOnTheCurrentPalette) {
  auto p = Distinct();
  p->CurrentBasePalette = 3;
  ScriptedHost host;
  // Expectations inside a script count for nothing if the script does not run, so this flag proves
  // that it did.
  bool seen = false;
  host.dialogScripts.push_back([&](Dialog& d) {
    seen = true;
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BasePaletteBoxIds[3]});
    EXPECT_EQ(d.GetDlgItemText(BaseDescriptionId), BasePaletteDescriptions[3]);
    d.UserClick(IdOk);
  });
  RunBasePaletteBrowser(*p, host);
  EXPECT_TRUE(seen);
  EXPECT_EQ(p->CurrentBasePalette, 3);
  // Opening the browser and leaving it with OK is no change, so nothing is drawn again.
  EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 0);
}

TEST(PaletteDialogsTest, BrowserClickRedrawsAtOnceAndAnUncheckIsUndone) {
  auto p = Distinct();
  ScriptedHost host;
  host.dialogScripts.push_back([&](Dialog& d) {
    d.UserClick(BasePaletteBoxIds[1]);  // Underwater
    EXPECT_EQ(p->CurrentBasePalette, 1);
    EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 1);
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BasePaletteBoxIds[1]});
    EXPECT_EQ(d.GetDlgItemText(BaseDescriptionId), BasePaletteDescriptions[1]);
    // The click clears the box by itself, and the dialog has to check it again, or no palette
    // would appear selected. As the palette stays the same, the redraw count below is still 1.
    d.UserClick(BasePaletteBoxIds[1]);  // unchecking the selected box
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BasePaletteBoxIds[1]});
    EXPECT_EQ(p->CurrentBasePalette, 1);
    d.RequestClose();
  });
  RunBasePaletteBrowser(*p, host);
  EXPECT_EQ(p->CurrentBasePalette, 1);
  EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 1);
}

TEST(PaletteDialogsTest, ReplacingTheCurrentPaletteByItselfChangesNothing) {
  auto p = Distinct();
  p->CurrentBasePalette = 2;
  auto before = p->BasePalettes;
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    // The dialog opens with the current palette as its source, so OK without a click copies it
    // onto itself.
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BasePaletteBoxIds[2]});
    d.UserClick(IdOk);
  });
  ReplaceBasePalette(*p, host);
  EXPECT_EQ(p->BasePalettes, before);
  EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 0);
}

TEST(PaletteDialogsTest, ReplacingCopiesTheSourceOverTheCurrentPaletteOnOkOnly) {
  auto p = Distinct();
  p->CurrentBasePalette = 4;
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserClick(BasePaletteBoxIds[0]);  // Default
    EXPECT_EQ(d.GetDlgItemText(BaseDescriptionId), BasePaletteDescriptions[0]);
    d.UserClick(IdOk);
  });
  ReplaceBasePalette(*p, host);
  // Here a click picks the source alone. The target is the palette that was current when the
  // dialog opened, and it remains current.
  EXPECT_EQ(p->BasePalettes[4], p->BasePalettes[0]);
  EXPECT_EQ(p->BasePalettes[0][0].green, 10);  // the source keeps its colours
  EXPECT_EQ(p->CurrentBasePalette, 4);

  // Saving the lookup file then writes that copy as its fourth alternative palette.
  const std::vector<std::uint8_t> saved = EncodeLookupFile(*p);
  // The alternatives in the file begin with base palette 1, so palette 4 is at index 3. A palette
  // takes 256 * 3 = 768 bytes, and one byte further is the green of its first colour: 10 from the
  // copy, where 14 stood before.
  EXPECT_EQ(saved[LookupPalettesOffset + 3 * 768 + 1], 10);

  // Cancel and closing the window have to behave alike, so both are tried on a fresh palette.
  for (int ending = 0; ending < 2; ++ending) {
    auto q = Distinct();
    q->CurrentBasePalette = 4;
    auto before = q->BasePalettes;
    ScriptedHost h;
    h.dialogScripts.push_back([ending](Dialog& d) {
      d.UserClick(BasePaletteBoxIds[5]);
      if (ending == 0)
        d.UserClick(IdCancel);
      else
        d.RequestClose();
    });
    ReplaceBasePalette(*q, h);
    EXPECT_EQ(q->BasePalettes, before);
  }
}

TEST(PaletteDialogsTest, LookupBrowserOpensOnTheShadeTable) {
  auto p = Distinct();
  p->ShowShadeTable = 1;
  p->CurrentShadeTable = 9;
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BrowserShadingBoxId});
    // Table numbers are stored from 0 and shown from 1, in the label as well as in the field.
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Shade table: 10");
    EXPECT_EQ(d.GetDlgItemText(ShadeFieldId), "10");
    d.UserClick(IdOk);
  });
  RunLookupBrowser(*p, host);
  EXPECT_EQ(p->CurrentShadeTable, 9);
  EXPECT_EQ(p->ShowShadeTable, 1);
}

TEST(PaletteDialogsTest, LookupBrowserClicksMoveTheSelectionAndRedraw) {
  auto p = Distinct();
  p->CurrentLookupTable = 2;
  ScriptedHost host;
  host.dialogScripts.push_back([&](Dialog& d) {
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[2]});
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Palette table: 3");
    d.UserClick(LookupTableBoxIds[7]);  // Slime
    EXPECT_EQ(p->CurrentLookupTable, 7);
    EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 1);
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[7]});
    // Choosing a lookup table writes "Lookup table", while opening the dialog or undoing an
    // uncheck writes "Palette table". The number is the index plus one in either case.
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Lookup table: 8");
    d.UserClick(LookupTableBoxIds[7]);  // an uncheck is undone
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[7]});
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Palette table: 8");
    d.UserClick(BrowserShadingBoxId);  // the shading box
    EXPECT_EQ(p->ShowShadeTable, 1);
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{BrowserShadingBoxId});
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Shade table: 1");
    // The lookup table number is still 7, but the shade table was on show, so this counts as a
    // change and is drawn.
    d.UserClick(LookupTableBoxIds[7]);  // back to the same lookup table
    EXPECT_EQ(p->ShowShadeTable, 0);
    EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[7]});
    // One redraw each for the lookup table, the shading box and the way back; the undone uncheck
    // adds none.
    EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 3);
    d.UserClick(IdOk);
  });
  RunLookupBrowser(*p, host);
  EXPECT_EQ(p->CurrentLookupTable, 7);
}

TEST(PaletteDialogsTest, LookupBrowserShadeFieldIsLimitedAndAppliedAtOnce) {
  // The number typed is limited to 1 to 320 and then lowered by one: "500" becomes 320 and gives
  // 319, "12" gives 11. Text without a number gives the first table, just like "0".
  const std::pair<const char*, int> table[] = {{"500", 319}, {"0", 0},     {"", 0}, {"-7", 0},
                                               {"12", 11},   {"320", 319}, {"x", 0}};
  for (auto [typed, expected] : table) {
    auto p = Distinct();
    p->ShowShadeTable = 1;
    p->CurrentShadeTable = 50;
    ScriptedHost host;
    // The names from the structured binding are copied into variables of the lambda, since C++17
    // does not let a lambda capture such names directly.
    host.dialogScripts.push_back([&, typed = typed, expected = expected](Dialog& d) {
      d.UserType(ShadeFieldId, typed);
      EXPECT_EQ(p->CurrentShadeTable, 50);  // typing alone changes nothing
      d.UserClick(ApplyButtonId);           // Apply
      EXPECT_EQ(p->CurrentShadeTable, expected) << typed;
      EXPECT_FALSE(d.HasEnded());
      EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 1);
      // The label follows the table shown, not the one the dialog opened on.
      EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Shade table: " + std::to_string(expected + 1)) << typed;
      // Closing reads the field once more. It still holds the typed text, so the same limits have
      // to give the same table again.
      d.UserClick(IdOk);
    });
    RunLookupBrowser(*p, host);
    EXPECT_EQ(p->CurrentShadeTable, expected);
  }
}

TEST(PaletteDialogsTest, LookupBrowserReadsTheFieldWhenClosedToo) {
  auto p = Distinct();
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserType(ShadeFieldId, "42");
    d.UserClick(ApplyButtonId);                                         // Apply with the lookup table shown: no redraw
    EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Palette table: 1");  // the lookup table stays named
    d.UserType(ShadeFieldId, "77");
    d.RequestClose();
  });
  RunLookupBrowser(*p, host);
  // The 77 was not applied and the lookup table was on show, yet closing the window stores it, as
  // 77 - 1.
  EXPECT_EQ(p->CurrentShadeTable, 76);
  EXPECT_EQ(host.Count(HostCall::Kind::RenderNow), 0);
}

// Holds what one run of the replace dialog needs. Set the palette first, then call Run, then read
// Message. Use a new object for another run, because Message expects exactly one message box.
struct ReplaceRun {
  std::unique_ptr<PaletteData> palette = Distinct();
  ScriptedHost host;
  void Run(std::function<void(Dialog&)> script) {
    host.dialogScripts.push_back(std::move(script));
    ReplaceLookupTable(*palette, host);
  }
  std::string Message() const {
    const std::vector<HostCall> boxes = host.CallsOf(HostCall::Kind::MessageBox);
    // An ASSERT cannot be used in a function that returns a value, so the check below keeps an
    // empty list from being indexed.
    EXPECT_EQ(boxes.size(), 1u);
    if (boxes.empty()) return {};
    EXPECT_EQ(boxes[0].text, boxes[0].title);
    EXPECT_EQ(boxes[0].buttons, MbButtons::Ok);
    return boxes[0].text;
  }
};

// The source may be one of the first 270 shade tables, fewer than the 320 that the browser offers.
// Both numbers are above that limit, and 400 is above the browser's too.
TEST(PaletteDialogsTest, ReplaceLimitsTheShadeSourceTo270) {
  for (const char* typed : {"400", "300"}) {
    ReplaceRun r;
    r.palette->CurrentLookupTable = 4;
    r.Run([typed](Dialog& d) {
      EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[4]});
      EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Palette table: 5");
      d.UserType(ShadeFieldId, typed);
      d.UserClick(ReplaceShadingBoxId);  // the shading box of this dialog
      EXPECT_EQ(CheckedBoxes(d), std::vector<int>{ReplaceShadingBoxId});
      // The label repeats the number as typed; the limit takes effect when the dialog ends, so 300
      // is shown but table 269 is copied.
      EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), std::string("Shade table: ") + typed);
      d.UserClick(IdOk);
    });
    EXPECT_EQ(r.Message(), "Shade 269");
    EXPECT_EQ(r.palette->LookupTables[4], r.palette->ShadeTables[269]);
    // The table next to the target keeps its own value, so the copy stayed within table 4.
    EXPECT_EQ(r.palette->LookupTables[3][0], 3);
  }
}

TEST(PaletteDialogsTest, CancelledReplaceStillReportsAndCopiesNothing) {
  for (int ending = 0; ending < 2; ++ending) {
    ReplaceRun r;
    r.palette->ShowShadeTable = 1;
    r.palette->CurrentShadeTable = 6;
    // A full copy of the palette data, so that a change to a table other than the target would
    // show as well.
    auto before = std::make_unique<PaletteData>(*r.palette);
    r.Run([ending](Dialog& d) {
      EXPECT_EQ(CheckedBoxes(d), std::vector<int>{ReplaceShadingBoxId});
      EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Shade table: 7");
      EXPECT_EQ(d.GetDlgItemText(ShadeFieldId), "7");
      d.UserClick(LookupTableBoxIds[0]);
      if (ending == 0)
        d.UserClick(IdCancel);
      else
        d.RequestClose();
    });
    // The message names the source that was selected last, even though the dialog was called off
    // and nothing was copied.
    EXPECT_EQ(r.Message(), "Lookup 0");
    EXPECT_EQ(r.palette->ShadeTables, before->ShadeTables);
    EXPECT_EQ(r.palette->LookupTables, before->LookupTables);
  }
}

TEST(PaletteDialogsTest, ReplaceOfALookupTable) {
  {
    ReplaceRun r;
    r.palette->CurrentLookupTable = 2;
    auto before = r.palette->LookupTables;
    // The source starts out as the target itself, so the message appears but the tables stay as
    // they were.
    r.Run([](Dialog& d) { d.UserClick(IdOk); });
    EXPECT_EQ(r.Message(), "Lookup 2");
    EXPECT_EQ(r.palette->LookupTables, before);
  }
  {
    ReplaceRun r;
    r.palette->CurrentLookupTable = 2;
    r.Run([](Dialog& d) {
      d.UserClick(LookupTableBoxIds[8]);  // Player 1
      EXPECT_EQ(d.GetDlgItemText(SelectionLabelId), "Palette table: 9");
      EXPECT_EQ(CheckedBoxes(d), std::vector<int>{LookupTableBoxIds[8]});
      d.UserClick(IdOk);
    });
    EXPECT_EQ(r.Message(), "Lookup 8");
    // The target was filled with 2 and now holds the 8 of its source, which keeps its own values.
    EXPECT_EQ(r.palette->LookupTables[2][100], 8);
    EXPECT_EQ(r.palette->LookupTables[8][100], 8);
  }
  {
    // With the shade table shown, a lookup table source goes over the shade table.
    ReplaceRun r;
    r.palette->ShowShadeTable = 1;
    // Above the 270 that limit a source: a target may be any shade table that is on show.
    r.palette->CurrentShadeTable = 300;
    r.Run([](Dialog& d) {
      d.UserClick(LookupTableBoxIds[24]);  // Palette 25
      d.UserClick(IdOk);
    });
    EXPECT_EQ(r.Message(), "Lookup 24");
    // The table held 300 % 256 = 44 before, so 24 can only have come from the lookup table.
    EXPECT_EQ(r.palette->ShadeTables[300][0], 24);
    // Lookup table 0 is the current one but not on show, so it must not be taken as the target.
    EXPECT_EQ(r.palette->LookupTables[0][0], 0);
  }
  {
    // A shade source over the shade table shown; the field counts from 1.
    ReplaceRun r;
    r.palette->ShowShadeTable = 1;
    r.palette->CurrentShadeTable = 10;
    r.Run([](Dialog& d) {
      // The shading box is checked from the start, so typing a number is enough to choose another
      // source.
      d.UserType(ShadeFieldId, "4");
      d.UserClick(IdOk);
    });
    EXPECT_EQ(r.Message(), "Shade 3");
    EXPECT_EQ(r.palette->ShadeTables[10][0], 3);
  }
}

TEST(PaletteDialogsTest, RgbEditorShowsAndStoresOnlyZeroTo63) {
  auto p = test::MakePalette();  // RgbValues start at 64, 64, 64
  ScriptedHost host;
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(RedFieldId), "63");
    EXPECT_EQ(d.GetDlgItemText(GreenFieldId), "63");
    EXPECT_EQ(d.GetDlgItemText(BlueFieldId), "63");
    d.UserClick(IdOk);
  });
  RunRgbEditor(*p, host);
  // The limit is applied to the stored values too: 64 becomes 63 by opening the dialog and
  // pressing OK, with nothing typed.
  EXPECT_EQ(p->RgbValues, (std::array<std::uint8_t, 3>{63, 63, 63}));

  p->RgbValues = {255, 5, 6};  // as a bar drag past the end leaves it
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(RedFieldId), "63");
    d.UserType(GreenFieldId, "200");
    // A number above 63 is corrected while typing, before OK.
    EXPECT_EQ(d.GetDlgItemText(GreenFieldId), "63");
    d.UserType(BlueFieldId, "-");
    // A minus sign alone is not a number yet, so it is left for the user to go on; "-4" is one and
    // is raised to 0.
    EXPECT_EQ(d.GetDlgItemText(BlueFieldId), "-");
    d.UserType(BlueFieldId, "-4");
    EXPECT_EQ(d.GetDlgItemText(BlueFieldId), "0");
    d.UserType(RedFieldId, "");
    // An empty field is left empty as well, or the user could not clear it to type a new number.
    // On OK it counts as 0.
    EXPECT_EQ(d.GetDlgItemText(RedFieldId), "");
    d.UserType(BlueFieldId, "17");
    d.UserClick(IdOk);
  });
  RunRgbEditor(*p, host);
  // Red is 0 from the empty field, green is the limited 200, and blue is the last number typed.
  EXPECT_EQ(p->RgbValues, (std::array<std::uint8_t, 3>{0, 63, 17}));
}

}  // namespace
}  // namespace tamsorix
