#include "resources/SpriteEditorTemplate.h"

namespace tamsorix {
namespace {

// The layout, in dialog units: the sprite's fields in two columns under the
// steps, its flag boxes below them, and on the right what the sprite is in
// the game with the buttons that change how that is shown.
constexpr int Row = 15;
constexpr int BoxHeight = 12;
constexpr int ButtonHeight = 14;
constexpr std::uint32_t FieldBox = StyleBorder | StyleAutoHScroll;

DialogTemplate Build() {
  DialogTemplate t;
  t.id = SpriteEditorTemplateId;
  t.title = "Sprte editor";
  t.width = 460;
  t.height = 292;
  t.fontName = "MS Sans Serif";
  t.fontPoints = 8;
  t.contextHelp = true;
  auto add = [&t](int id, ControlKind kind, const char* text, int x, int y, int w, int h,
                  std::uint32_t styles = StyleNone) {
    t.controls.push_back({id, kind, text, x, y, w, h, styles});
  };

  add(SpSpriteFrame, ControlKind::GroupBox, "Sprite", 7, 7, 240, 200);
  add(SpCurrentSprite, ControlKind::PushButton, "Current Sprite", 14, 18, 64, ButtonHeight);
  add(SpCurrentSpriteBox, ControlKind::Edit, "", 81, 19, 44, BoxHeight, FieldBox);
  add(SpLastTen, ControlKind::PushButton, "<<", 130, 18, 24, ButtonHeight);
  add(SpLast, ControlKind::PushButton, "Last", 156, 18, 28, ButtonHeight);
  add(SpNext, ControlKind::PushButton, "Next", 186, 18, 28, ButtonHeight);
  add(SpNextTen, ControlKind::PushButton, ">>", 216, 18, 24, ButtonHeight);

  const struct {
    int box;
    const char* label;
  } fields[21] = {
      {SpX, "X Position"},         {SpY, "Y Position"},         {SpZ, "Z Position"},     {SpAngle, "Angle"},
      {SpSectorBox, "Sector Num"}, {SpImage, "Image"},          {SpShade, "Shade"},      {SpPalette, "Palette"},
      {SpClipping, "Clipping"},    {SpStatus, "Status"},        {SpXRepeat, "X Repeat"}, {SpYRepeat, "Y Repeat"},
      {SpXOffset, "X Offset"},     {SpYOffset, "Y Offset"},     {SpOwner, "Owner"},      {SpXVelocity, "X Velocity"},
      {SpYVelocity, "Y Velocity"}, {SpZVelocity, "Z Velocity"}, {SpLotag, "Lotag"},      {SpHitag, "Hitag"},
      {SpExtra, "Extra"},
  };
  for (int i = 0; i < 21; ++i) {
    const int col = i < 11 ? 0 : 1;
    const int row = i < 11 ? i : i - 11;
    const int x = 14 + col * 116;
    const int y = 38 + Row * row;
    if (fields[i].box == SpSectorBox)
      add(SpSector, ControlKind::PushButton, "Sector Num", x, y - 1, 52, ButtonHeight);
    else
      add(SpFirstLabel + i, ControlKind::Static, fields[i].label, x, y + 2, 52, 8);
    add(fields[i].box, ControlKind::Edit, "", x + 54, y, 56, BoxHeight, FieldBox);
  }

  add(SpFlagsFrame, ControlKind::GroupBox, "Flags", 7, 211, 240, 74);
  const struct {
    int id;
    const char* label;
  } flags[10] = {
      {SpBlocking, "Blocking Sprite"},    {SpTranslucent, "Translucent"},
      {SpXFlipped, "X flipped"},          {SpYFlipped, "Y flipped"},
      {SpOrientation, "Face/Wall/Floor"}, {SpOneSided, "1 sided"},
      {SpRealCentred, "Real Centred"},    {SpHitscan, "Hitscan"},
      {SpReversing, "Reversing"},         {SpInvisible, "Invisible"},
  };
  for (int i = 0; i < 10; ++i)
    add(flags[i].id, flags[i].id == SpOrientation ? ControlKind::AutoThreeState : ControlKind::AutoCheckBox,
        flags[i].label, 14 + (i % 2) * 116, 223 + (i / 2) * 12, 110, 10);

  const int rx = 253;
  add(SpTcInfo, ControlKind::PushButton, "Enable Varkhal TC sprite information", rx, 7, 200, ButtonHeight);
  add(SpInfoTitle, ControlKind::Static, "", rx, 26, 200, 18);
  add(SpInfoNotes, ControlKind::Edit, "", rx, 46, 200, 190,
      StyleBorder | StyleReadOnly | StyleMultiline | StyleVScroll | StyleAutoVScroll);
  add(SpAutoUpdate, ControlKind::PushButton, "Disable auto update", rx, 241, 130, ButtonHeight);
  add(SpUpdate, ControlKind::PushButton, "Update", rx + 136, 241, 64, ButtonHeight);
  add(IdOk, ControlKind::PushButton, "OK", rx + 80, 271, 58, ButtonHeight, StyleDefault);
  add(IdCancel, ControlKind::PushButton, "Cancel", rx + 142, 271, 58, ButtonHeight);
  return t;
}

}  // namespace

const DialogTemplate& SpriteEditorTemplate() {
  static const DialogTemplate editor = Build();
  return editor;
}

}  // namespace tamsorix
