#pragma once
// The dialog templates of the colour dialogs, as data, and their control ids.
#include <array>

#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int LookupBrowserTemplateId = 9;
inline constexpr int RgbEditorTemplateId = 10;
inline constexpr int BasePaletteBrowserTemplateId = 11;
inline constexpr int ReplaceLookupTemplateId = 12;
inline constexpr int ReplaceBasePaletteTemplateId = 13;

// Base palette dialogs (11 and 13): box k stands for palette k.
inline constexpr std::array<int, 6> BasePaletteBoxIds{101, 102, 103, 104, 105, 106};
inline constexpr int BaseDescriptionCaptionId = 107;
inline constexpr int BaseDescriptionId = 108;
extern const std::array<const char*, 6> BasePaletteLabels;
extern const std::array<const char*, 6> BasePaletteDescriptions;

// Lookup dialogs (9 and 12): entry t < 25 stands for lookup table t, entry
// 25 is the shading box (its id differs between the two dialogs).
inline constexpr int ShadingEntry = 25;
inline constexpr std::array<int, 25> LookupTableBoxIds{101, 102, 103, 104, 117, 118, 119, 120, 108, 109, 110, 111, 112,
                                                       113, 114, 115, 121, 122, 124, 116, 125, 126, 123, 127, 128};
inline constexpr int BrowserShadingBoxId = 130;
inline constexpr int ReplaceShadingBoxId = 132;
extern const std::array<const char*, 26> LookupButtonLabels;
// The 26 boxes in scanning order for dialog 9 (`forReplace` false) or 12.
std::array<int, 26> LookupButtonIds(bool forReplace);

inline constexpr int ShadeFieldId = 131;
inline constexpr int SelectionLabelId = 129;
inline constexpr int ApplyButtonId = 132;  // dialog 9 only
// The frames of the lookup dialogs, and the shading frame and the label
// before the shade field, whose ids differ between the two dialogs.
inline constexpr int KnownFrameId = 105;
inline constexpr int UnknownFrameId = 106;
inline constexpr int PlayersFrameId = 107;
inline constexpr int BrowserShadingFrameId = 134;
inline constexpr int ReplaceShadingFrameId = 130;
inline constexpr int BrowserShadeLabelId = 133;
inline constexpr int ReplaceShadeLabelId = 134;

// RGB value editor (10).
inline constexpr int RedLabelId = 101;
inline constexpr int GreenLabelId = 102;
inline constexpr int BlueLabelId = 103;
inline constexpr int RedFieldId = 104;
inline constexpr int GreenFieldId = 105;
inline constexpr int BlueFieldId = 106;

const DialogTemplate& BasePaletteBrowserTemplate();  // 11 "Base Palette Selection"
const DialogTemplate& ReplaceBasePaletteTemplate();  // 13 "Replace Base Palette"
const DialogTemplate& LookupBrowserTemplate();       // 9 "Lookup Palette Selection"
const DialogTemplate& ReplaceLookupTemplate();       // 12 "Replace Lookup Palette"
const DialogTemplate& RgbEditorTemplate();           // 10 "Palette"

}  // namespace tamsorix
