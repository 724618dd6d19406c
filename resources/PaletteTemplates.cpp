/*
 * Supplies the texts, ids and layouts of the five colour dialogs. Dialogs that come in a browsing
 * and a replacing form share one layout function, with a flag choosing the buttons and, for
 * lookups, the ids. Labels, descriptions and box ids are parallel arrays, so an index means the
 * same entry in each of them. Each public function keeps its own template, built on its first
 * call.
 */
#include "resources/PaletteTemplates.h"

#include <string>

#include "resources/TemplateBuilder.h"

namespace tamsorix {

// The extern declarations in the header give these const arrays external linkage; without them
// they would be local to this file.
const std::array<const char*, 6> BasePaletteLabels{"Default",      "Underwater", "Night Vision",
                                                   "Introduction", "3D Realms",  "Episode 2"};

const std::array<const char*, 6> BasePaletteDescriptions{
    "Default palette\nUsed for most stuff",
    "Alternative palette 1\nUsed for the underwater colours, aka the bluish stuff",
    "Alternative palette 2\nUsed for the base colour of the night vision scope\nThese are the green monochrome colours",
    "Alternative palette 3\nUsed for the introduction splash screen\nTiles 2493, 2497 and 2498",
    "Alternative palette 4\nUsed for the \"3DRealms - Reality is our Game\" screen\nTile 2492",
    "Alternative palette 5\nUsed for the ending scene of Episode 2\nTiles 3260  through to 3268",
};

// These texts also decide the layout: LookupTemplate sorts the boxes into columns by how a label
// begins, so rewording one can move its box to another frame.
const std::array<const char*, 26> LookupButtonLabels{
    "Multiplayer/blue keys",
    "Palette 2 (red)",
    "Palette 3",
    "Palette 4 (black)",
    "Palette 5",
    "Night vision (heat)",
    "Palette 7",
    "Slime",
    "Player 1",
    "Player 2",
    "Player 3",
    "Player 4",
    "Player 5",
    "Player 6",
    "Player 7",
    "Player 8",
    "Palette 17",
    "Palette 18",
    "Palette 19",
    "Palette 20",
    "Red keys",
    "Palette 22",
    "Yellow keys",
    "Palette 24",
    "Palette 25",
    "Shading   (1 to 320)",
};

// Entries 0 to 24 are the same in both dialogs; only the last slot depends on the flag, giving 132
// for replacing and 130 for browsing.
std::array<int, 26> LookupButtonIds(bool forReplace) {
  std::array<int, 26> ids{};
  for (int t = 0; t < 25; ++t) ids[static_cast<std::size_t>(t)] = LookupTableBoxIds[static_cast<std::size_t>(t)];
  ids[ShadingEntry] = forReplace ? ReplaceShadingBoxId : BrowserShadingBoxId;
  return ids;
}

namespace {

// Six boxes go down the left at 13 units each, from 7 to 72. With Cancel present, OK moves left
// from 183 to 127 to make room.
DialogTemplate BaseTemplate(int id, const char* title, bool withCancel) {
  TemplateBuilder b(id, title, 240, 100);
  for (int k = 0; k < 6; ++k)
    b.Check(BasePaletteBoxIds[static_cast<std::size_t>(k)], BasePaletteLabels[static_cast<std::size_t>(k)], 7,
            7 + 13 * k, 70, CheckHeight);
  b.Text(BaseDescriptionCaptionId, "Description:", 85, 7, 148, TextHeight);
  // The description shown at first is the last one, for palette 5.
  b.Text(BaseDescriptionId, BasePaletteDescriptions[5], 85, 18, 148, 50);
  b.Button(IdOk, "OK", withCancel ? 127 : 183, 79, 50, ButtonHeight, StyleDefault);
  if (withCancel) b.Button(IdCancel, "Cancel", 183, 79, 50, ButtonHeight);
  return std::move(b).Done();
}

// The flag must pick every id that differs, because numbers are reused: 130 is the shading box
// when browsing but the shading frame when replacing.
DialogTemplate LookupTemplate(int id, const char* title, bool forReplace) {
  TemplateBuilder b(id, title, 300, 196);
  const int columnX[3] = {7, 104, 201};  // Known, Unknown, Players
  b.Group(KnownFrameId, "Known", columnX[0], 4, 92, 76);
  b.Group(UnknownFrameId, "Unknown", columnX[1], 4, 92, 174);
  b.Group(PlayersFrameId, "Players", columnX[2], 4, 92, 115);
  // The next free row of each column.
  int rows[3] = {0, 0, 0};
  for (int e = 0; e < 25; ++e) {
    const std::string label = LookupButtonLabels[static_cast<std::size_t>(e)];
    int column = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "Multiplayer/blue keys" therefore stays in column 0, as do the other labels with neither
    // prefix.
    if (label.rfind("Palette", 0) == 0)
      column = 1;
    else if (label.rfind("Player", 0) == 0)
      column = 2;
    // Each column counts its own rows. Entry 5, "Night vision (heat)", is the second in column 0,
    // so it gets row 1 and lands at x 13, y 29.
    const int row = rows[column]++;
    b.Check(LookupTableBoxIds[static_cast<std::size_t>(e)], label, columnX[column] + 6, 16 + 13 * row, 82, CheckHeight);
  }
  // The shading box is placed apart from the loop, in its own frame below Known, which ends at 4 +
  // 76 = 80.
  b.Group(forReplace ? ReplaceShadingFrameId : BrowserShadingFrameId, "Shading", columnX[0], 84, 92, 46);
  b.Check(forReplace ? ReplaceShadingBoxId : BrowserShadingBoxId, LookupButtonLabels[ShadingEntry], columnX[0] + 6, 96,
          82, CheckHeight);
  b.Text(forReplace ? ReplaceShadeLabelId : BrowserShadeLabelId, "Shade: ", columnX[0] + 6, 113, 28, TextHeight);
  b.Edit(ShadeFieldId, "", columnX[0] + 36, 111, 40, EditHeight, EditBox | StyleNumber);
  b.Text(SelectionLabelId, forReplace ? "Lookup table: 1" : "Palette table: 1", columnX[2], 126, 92, TextHeight);
  if (forReplace) {
    b.Button(IdOk, "OK", columnX[2], 146, 92, ButtonHeight, StyleDefault);
    b.Button(IdCancel, "Cancel", columnX[2], 164, 92, ButtonHeight);
  } else {
    // Apply has id 132, which the replacing dialog gives to its shading box, so it can't be added
    // there under this id.
    b.Button(ApplyButtonId, "Apply", columnX[2], 146, 92, ButtonHeight);
    b.Button(IdOk, "OK", columnX[2], 164, 92, ButtonHeight, StyleDefault);
  }
  return std::move(b).Done();
}

DialogTemplate RgbTemplate() {
  TemplateBuilder b(RgbEditorTemplateId, "Palette", 120, 76);
  // Labels sit 2 units below the top of their fields (9 against 7), and the rows are 16 apart.
  b.Text(RedLabelId, "Red", 7, 9, 30, TextHeight);
  b.Text(GreenLabelId, "Green", 7, 25, 30, TextHeight);
  b.Text(BlueLabelId, "Blue", 7, 41, 30, TextHeight);
  b.Edit(RedFieldId, "128", 40, 7, 36, EditHeight, EditBox | StyleNumber);
  b.Edit(GreenFieldId, "128", 40, 23, 36, EditHeight, EditBox | StyleNumber);
  b.Edit(BlueFieldId, "128", 40, 39, 36, EditHeight, EditBox);
  b.Button(IdOk, "OK", 40, 56, 36, ButtonHeight, StyleDefault);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& BasePaletteBrowserTemplate() {
  static const DialogTemplate t = BaseTemplate(BasePaletteBrowserTemplateId, "Base Palette Selection", false);
  return t;
}

const DialogTemplate& ReplaceBasePaletteTemplate() {
  static const DialogTemplate t = BaseTemplate(ReplaceBasePaletteTemplateId, "Replace Base Palette", true);
  return t;
}

const DialogTemplate& LookupBrowserTemplate() {
  static const DialogTemplate t = LookupTemplate(LookupBrowserTemplateId, "Lookup Palette Selection", false);
  return t;
}

const DialogTemplate& ReplaceLookupTemplate() {
  static const DialogTemplate t = LookupTemplate(ReplaceLookupTemplateId, "Replace Lookup Palette", true);
  return t;
}

const DialogTemplate& RgbEditorTemplate() {
  static const DialogTemplate t = RgbTemplate();
  return t;
}

}  // namespace tamsorix
