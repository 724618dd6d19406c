/*
 * Builds the sprite dialog's template on the first request and hands out that same constant object
 * from then on. Build feeds a TemplateBuilder one control after another, and two tables of ids and
 * labels, walked by index, give the field boxes and flag boxes their places. The frames do not
 * grow with their contents, so an added row means resizing them by hand.
 */
#include "resources/SpriteEditorTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

// The layout, in dialog units: the sprite's fields in two columns under the
// steps, its flag boxes below them, on the right what the sprite is in the
// game with the buttons that change how that is shown, and beside that the
// sprite's tile.
constexpr int Row = 15;

DialogTemplate Build() {
  TemplateBuilder b(SpriteEditorTemplateId, "Sprte editor", 540, 292);
  b.WithContextHelp();

  b.Group(SpSpriteFrame, "Sprite", 7, 7, 240, 200);
  b.Button(SpCurrentSprite, "Current Sprite", 14, 18, 64, ButtonHeight);
  b.Edit(SpCurrentSpriteBox, "", 81, 19, 44, EditHeight, EditBox);
  b.Button(SpLastTen, "<<", 130, 18, 24, ButtonHeight);
  b.Button(SpLast, "Last", 156, 18, 28, ButtonHeight);
  b.Button(SpNext, "Next", 186, 18, 28, ButtonHeight);
  b.Button(SpNextTen, ">>", 216, 18, 24, ButtonHeight);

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
  // The index alone decides the place: entries 0 to 10 fill the left column, 11 to 20 the right.
  // Entry 12 (Y Offset) gets column 1, row 1, so x = 130 and y = 53. The last left row ends at
  // 200, just inside the frame's bottom at 207.
  for (int i = 0; i < 21; ++i) {
    const int col = i < 11 ? 0 : 1;
    const int row = i < 11 ? i : i - 11;
    const int x = 14 + col * 116;
    const int y = 38 + Row * row;
    // The sector field has a button where the others have a label, so label id SpFirstLabel + 4
    // stays free and the later labels keep their match with the table.
    if (fields[i].box == SpSectorBox)
      b.Button(SpSector, "Sector Num", x, y - 1, 52, ButtonHeight);
    else
      b.Text(SpFirstLabel + i, fields[i].label, x, y + 2, 52, TextHeight);
    b.Edit(fields[i].box, "", x + 54, y, 56, EditHeight, EditBox);
  }

  b.Group(SpFlagsFrame, "Flags", 7, 211, 240, 74);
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
  // Filled row by row, two to a row: entry 5 goes right in the third row, at x = 130, y = 247.
  for (int i = 0; i < 10; ++i)
    b.Add(flags[i].id, flags[i].id == SpOrientation ? ControlKind::AutoThreeState : ControlKind::AutoCheckBox,
          flags[i].label, 14 + (i % 2) * 116, 223 + (i / 2) * 12, 110, CheckHeight);

  const int rx = 253;
  b.Button(SpTcInfo, "Enable Varkhal TC sprite information", rx, 7, 200, ButtonHeight);
  b.Text(SpInfoTitle, "", rx, 26, 200, 18);
  b.Edit(SpInfoNotes, "", rx, 46, 200, 190,
         StyleBorder | StyleReadOnly | StyleMultiline | StyleVScroll | StyleAutoVScroll);
  b.Button(SpAutoUpdate, "Disable auto update", rx, 241, 130, ButtonHeight);
  b.Button(SpUpdate, "Update", rx + 136, 241, 64, ButtonHeight);

  // The tile column ends at 459 + 74 = 533, which leaves the margin of 7 in a dialog 540 wide;
  // Cancel ends there too.
  const int tx = rx + 206;
  b.Add(SpTilePicture, ControlKind::Picture, "", tx, 46, 74, 74);
  b.Text(SpTileText, "", tx, 124, 74, 2 * TextHeight, StyleCentre);

  b.Button(IdOk, "OK", tx - 48, 271, 58, ButtonHeight, StyleDefault);
  b.Button(IdCancel, "Cancel", tx + 16, 271, 58, ButtonHeight);
  // Done can only be called on an rvalue, and it moves the template out, so b must not be used
  // after this.
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& SpriteEditorTemplate() {
  static const DialogTemplate editor = Build();
  return editor;
}

}  // namespace tamsorix
