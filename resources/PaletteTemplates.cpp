#include "resources/PaletteTemplates.h"

namespace tamsorix {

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

std::array<int, 26> LookupButtonIds(bool forReplace) {
  std::array<int, 26> ids{};
  for (int t = 0; t < 25; ++t) ids[static_cast<std::size_t>(t)] = LookupTableBoxIds[static_cast<std::size_t>(t)];
  ids[ShadingEntry] = forReplace ? ReplaceShadingBoxId : BrowserShadingBoxId;
  return ids;
}

namespace {

DialogTemplate BaseTemplate(int id, const char* title, bool withCancel) {
  DialogTemplate t;
  t.id = id;
  t.title = title;
  t.width = 240;
  t.height = 100;
  for (int k = 0; k < 6; ++k)
    t.controls.push_back({BasePaletteBoxIds[static_cast<std::size_t>(k)], ControlKind::AutoCheckBox,
                          BasePaletteLabels[static_cast<std::size_t>(k)], 7, 7 + 13 * k, 70, 10, StyleNone});
  t.controls.push_back({BaseDescriptionCaptionId, ControlKind::Static, "Description:", 85, 7, 148, 8, StyleNone});
  t.controls.push_back(
      {BaseDescriptionId, ControlKind::Static, BasePaletteDescriptions[5], 85, 18, 148, 50, StyleNone});
  t.controls.push_back({IdOk, ControlKind::PushButton, "OK", withCancel ? 127 : 183, 79, 50, 14, StyleDefault});
  if (withCancel) t.controls.push_back({IdCancel, ControlKind::PushButton, "Cancel", 183, 79, 50, 14, StyleNone});
  return t;
}

// Where each lookup entry's box sits: its group frame and its row in it.
struct BoxPlace {
  int column;  // 0 Known, 1 Unknown, 2 Players
  int row;
};

DialogTemplate LookupTemplate(int id, const char* title, bool forReplace) {
  DialogTemplate t;
  t.id = id;
  t.title = title;
  t.width = 300;
  t.height = 196;
  const int columnX[3] = {7, 104, 201};
  t.controls.push_back({KnownFrameId, ControlKind::GroupBox, "Known", columnX[0], 4, 92, 76, StyleNone});
  t.controls.push_back({UnknownFrameId, ControlKind::GroupBox, "Unknown", columnX[1], 4, 92, 174, StyleNone});
  t.controls.push_back({PlayersFrameId, ControlKind::GroupBox, "Players", columnX[2], 4, 92, 115, StyleNone});
  int rows[3] = {0, 0, 0};
  for (int e = 0; e < 25; ++e) {
    const std::string label = LookupButtonLabels[static_cast<std::size_t>(e)];
    int column = 0;
    if (label.rfind("Palette", 0) == 0)
      column = 1;
    else if (label.rfind("Player", 0) == 0)
      column = 2;
    const int row = rows[column]++;
    t.controls.push_back({LookupTableBoxIds[static_cast<std::size_t>(e)], ControlKind::AutoCheckBox, label,
                          columnX[column] + 6, 16 + 13 * row, 82, 10, StyleNone});
  }
  const int shadingGroup = forReplace ? ReplaceShadingFrameId : BrowserShadingFrameId;
  const int shadingBox = forReplace ? ReplaceShadingBoxId : BrowserShadingBoxId;
  const int shadeLabel = forReplace ? ReplaceShadeLabelId : BrowserShadeLabelId;
  t.controls.push_back({shadingGroup, ControlKind::GroupBox, "Shading", columnX[0], 84, 92, 46, StyleNone});
  t.controls.push_back(
      {shadingBox, ControlKind::AutoCheckBox, LookupButtonLabels[ShadingEntry], columnX[0] + 6, 96, 82, 10, StyleNone});
  t.controls.push_back({shadeLabel, ControlKind::Static, "Shade: ", columnX[0] + 6, 113, 28, 8, StyleNone});
  t.controls.push_back({ShadeFieldId, ControlKind::Edit, "", columnX[0] + 36, 111, 40, 12,
                        StyleBorder | StyleNumber | StyleAutoHScroll});
  t.controls.push_back({SelectionLabelId, ControlKind::Static, forReplace ? "Lookup table: 1" : "Palette table: 1",
                        columnX[2], 126, 92, 8, StyleNone});
  if (forReplace) {
    t.controls.push_back({IdOk, ControlKind::PushButton, "OK", columnX[2], 146, 92, 14, StyleDefault});
    t.controls.push_back({IdCancel, ControlKind::PushButton, "Cancel", columnX[2], 164, 92, 14, StyleNone});
  } else {
    t.controls.push_back({ApplyButtonId, ControlKind::PushButton, "Apply", columnX[2], 146, 92, 14, StyleNone});
    t.controls.push_back({IdOk, ControlKind::PushButton, "OK", columnX[2], 164, 92, 14, StyleDefault});
  }
  return t;
}

DialogTemplate MakeRgbTemplate() {
  DialogTemplate t;
  t.id = RgbEditorTemplateId;
  t.title = "Palette";
  t.width = 120;
  t.height = 76;
  t.controls = {
      {RedLabelId, ControlKind::Static, "Red", 7, 9, 30, 8, StyleNone},
      {GreenLabelId, ControlKind::Static, "Green", 7, 25, 30, 8, StyleNone},
      {BlueLabelId, ControlKind::Static, "Blue", 7, 41, 30, 8, StyleNone},
      {RedFieldId, ControlKind::Edit, "128", 40, 7, 36, 12, StyleBorder | StyleNumber | StyleAutoHScroll},
      {GreenFieldId, ControlKind::Edit, "128", 40, 23, 36, 12, StyleBorder | StyleNumber | StyleAutoHScroll},
      {BlueFieldId, ControlKind::Edit, "128", 40, 39, 36, 12, StyleBorder | StyleAutoHScroll},
      {IdOk, ControlKind::PushButton, "OK", 40, 56, 36, 14, StyleDefault},
  };
  return t;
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
  static const DialogTemplate t = MakeRgbTemplate();
  return t;
}

}  // namespace tamsorix
