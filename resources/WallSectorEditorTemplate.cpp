/*
 * Builds the template of the wall and sector dialog once and returns the same constant object to
 * every caller. PlaneFrame lays out the floor and the ceiling alike, and Build puts the captions
 * they share between them, then adds the sector, player, optimisation and wall frames, the sector
 * type and the bottom row. Captions, boxes and flags are tied together only by their index in
 * parallel lists, so a change of order in one list has to be made in the others as well.
 */
#include "resources/WallSectorEditorTemplate.h"

#include "resources/AboutTemplate.h"
#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

// The layout, in dialog units: the Floor frame, the caption column and the
// Ceiling frame side by side with the Sector column and, on the right, the
// Player and "Optimisation" frames; the Wall group along the bottom with the
// sector type beside it; the file buttons and OK / Cancel in the last row.
constexpr int Row = 15;       // from one value row to the next
// Centres a label beside its box: (EditHeight 12 - TextHeight 8) / 2 = 2.
constexpr int LabelDrop = 2;  // a label stands this far below the top of its row

constexpr std::uint32_t NumberBox = EditBox | StyleNumber;
// Captions are read-only edit boxes rather than static text, which gives them the same border and
// height as the value boxes they stand beside.
constexpr std::uint32_t CaptionBox = StyleBorder | StyleReadOnly;

// One plane's frame: the seven value boxes in the caption rows, then its
// seven flag boxes in two columns.
void PlaneFrame(TemplateBuilder& b, int frame, const char* title, int x, const int (&boxes)[7], const int (&flags)[7]) {
  // The frame spans 7 to 191 vertically, as the Sector frame does, and the Optimisation frame ends
  // at the same 191.
  b.Group(frame, title, x, 7, 100, 184);
  // Box i sits at the height of caption i in Build, so both use 19 + Row * i and must change
  // together. A list of ids that is too short still compiles and leaves id 0 for the missing
  // entries; one that is too long does not compile.
  for (int i = 0; i < 7; ++i) b.Edit(boxes[i], "", x + 7, 19 + Row * i, 86, EditHeight, NumberBox);
  // These labels fix the order in which both calls must list their flag ids: parallax first, align
  // last.
  static constexpr const char* FlagLabels[7] = {"parallax", "sloped", "swap", "smooth", "xflip", "yflip", "align"};
  // Even entries go left and odd ones right, so the seventh, align, stands alone in the fourth row
  // at y = 167. The right-hand boxes are narrower to end at x + 93, level with the value boxes
  // above.
  for (int i = 0; i < 7; ++i)
    b.Check(flags[i], FlagLabels[i], x + 7 + (i % 2) * 46, 128 + (i / 2) * 13, i % 2 ? 40 : 44, CheckHeight);
}

DialogTemplate Build() {
  TemplateBuilder b(WallSectorEditorTemplateId, "Wall and sector editor", 582, 376);
  b.WithContextHelp();

  // Floor, captions, ceiling.
  PlaneFrame(b, WsFloorFrame, "Floor", 7,
             {WsFloorZ, WsFloorSlope, WsFloorTexture, WsFloorShade, WsFloorPalette, WsFloorXOffset, WsFloorYOffset},
             {WsFloorParallax, WsFloorSloped, WsFloorSwap, WsFloorSmooth, WsFloorXFlip, WsFloorYFlip, WsFloorAlign});
  // Same order as the box lists given to PlaneFrame; swapping two entries here would put the wrong
  // name beside both a floor and a ceiling value.
  const std::pair<int, const char*> captions[7] = {
      {WsCaptionZ, "Z (height)"},      {WsCaptionSlope, "Slope (4096=46*)"}, {WsCaptionTexture, "Texture"},
      {WsCaptionShade, "Shade"},       {WsCaptionPalette, "Palette"},        {WsCaptionXOffset, "X (offset)"},
      {WsCaptionYOffset, "Y (offset)"}};
  // The captions run from 111 to 191, between the Floor frame, which ends at 107, and the Ceiling
  // frame, which starts at 195.
  for (int i = 0; i < 7; ++i)
    b.Edit(captions[i].first, captions[i].second, 111, 19 + Row * i, 80, EditHeight, CaptionBox);
  PlaneFrame(b, WsCeilingFrame, "Ceiling", 195,
             {WsCeilingZ, WsCeilingSlope, WsCeilingTexture, WsCeilingShade, WsCeilingPalette, WsCeilingXOffset,
              WsCeilingYOffset},
             {WsCeilingParallax, WsCeilingSloped, WsCeilingSwap, WsCeilingSmooth, WsCeilingXFlip, WsCeilingYFlip,
              WsCeilingAlign});

  // Sector column.
  const int sx = 301;
  b.Group(WsSectorFrame, "Sector", sx, 7, 136, 184);
  b.Button(WsCurrentSector, "Current Sector", sx + 7, 18, 66, ButtonHeight);
  // Set one unit lower than its button, because the button is 14 high and the box 12; the other
  // button and box pairs in this column and in the Wall group do the same.
  b.Edit(WsCurrentSectorBox, "", sx + 76, 19, 53, EditHeight, NumberBox);
  // Four buttons of 29 with gaps of 2 fill the width from sx + 7 to sx + 129, where the boxes of
  // this column end too.
  b.Button(WsSectorPreviousTen, "<<", sx + 7, 35, 29, ButtonHeight);
  b.Button(WsSectorPrevious, "<", sx + 38, 35, 29, ButtonHeight);
  b.Button(WsSectorNext, ">", sx + 69, 35, 29, ButtonHeight);
  b.Button(WsSectorNextTen, ">>", sx + 100, 35, 29, ButtonHeight);
  b.Button(WsFirstWall, "First Wall", sx + 7, 52, 66, ButtonHeight);
  b.Edit(WsFirstWallBox, "", sx + 76, 53, 53, EditHeight, NumberBox);
  // Label id and box id for each row; the text comes from columnLabels at the same index.
  const std::pair<int, int> column[5] = {{WsNumberOfWallsLabel, WsNumberOfWalls},
                                         {WsVisibilityLabel, WsVisibility},
                                         {WsSectorLotagLabel, WsSectorLotag},
                                         {WsSectorHitagLabel, WsSectorHitag},
                                         {WsSectorExtraLabel, WsSectorExtra}};
  const char* columnLabels[5] = {"Number Of Walls", "Visibility", "Lotag", "Hitag", "Extra"};
  for (int i = 0; i < 5; ++i) {
    b.Text(column[i].first, columnLabels[i], sx + 7, 70 + Row * i + LabelDrop, 68, TextHeight);
    b.Edit(column[i].second, "", sx + 76, 70 + Row * i, 53, EditHeight, NumberBox);
  }
  b.Button(WsNewSector, "New Sector", sx + 7, 150, 66, ButtonHeight);

  // Player frame. The right-hand column is as wide as the sector type
  // legend's longest line needs.
  const int px = 443;
  // The column ends at 443 + 132 = 575, 7 short of the dialog's width of 582. That width is a
  // plain number above, so a change to pw has to be carried over to it by hand.
  const int pw = 132;      // the column's frames
  const int pi = pw - 14;  // what a frame holds, between its margins
  b.Group(WsPlayerFrame, "Player", px, 7, pw, 91);
  const std::pair<int, int> player[5] = {{WsPlayerXLabel, WsPlayerX},
                                         {WsPlayerYLabel, WsPlayerY},
                                         {WsPlayerZLabel, WsPlayerZ},
                                         {WsPlayerAngleLabel, WsPlayerAngle},
                                         {WsPlayerSectorLabel, WsPlayerSector}};
  const char* playerLabels[5] = {"X", "Y", "Z", "Angle", "Sector"};
  for (int i = 0; i < 5; ++i) {
    b.Text(player[i].first, playerLabels[i], px + 7, 19 + Row * i + LabelDrop, 32, TextHeight);
    // The box starts 34 past the frame's inner margin, hence pi - 34 = 84, and ends at px + 125.
    // It has no StyleNumber, unlike the boxes of the sector column.
    b.Edit(player[i].second, "", px + 41, 19 + Row * i, pi - 34, EditHeight, EditBox);
  }

  // "Optimisation" frame.
  b.Group(WsOptimisationFrame, "Optimisation", px, 102, pw, 89);
  b.Button(WsReplacement, "Replacement", px + 7, 115, pi, ButtonHeight);
  b.Text(WsSeenineLabel, "Seenine", px + 7, 138 + LabelDrop, 38, TextHeight);
  b.Button(WsSeenineApply, "Apply", px + 46, 136, 38, ButtonHeight);
  // One unit wider than Apply, so that the pair ends at px + 125 under the right edge of
  // Replacement.
  b.Button(WsSeenineRemove, "Remove", px + 86, 136, 39, ButtonHeight);
  b.Text(WsCracksLabel, "Cracks", px + 7, 158 + LabelDrop, 38, TextHeight);
  b.Button(WsCracksApply, "Apply", px + 46, 156, 38, ButtonHeight);
  b.Button(WsCracksRemove, "Remove", px + 86, 156, 39, ButtonHeight);

  // Wall group.
  const int wy = 197;
  b.Group(WsWallFrame, "Wall", 7, wy, 430, 152);
  b.Button(WsCurrentWall, "Current Wall", 14, wy + 11, 66, ButtonHeight);
  b.Edit(WsCurrentWallBox, "", 83, wy + 12, 44, EditHeight, NumberBox);
  // The first step button is 26 wide and the others 27: with three gaps of 2 that makes 113,
  // exactly from 14 to 127, where the number boxes in this column end.
  b.Button(WsWallPreviousTen, "<<", 14, wy + 28, 26, ButtonHeight);
  b.Button(WsWallPrevious, "<", 42, wy + 28, 27, ButtonHeight);
  b.Button(WsWallNext, ">", 71, wy + 28, 27, ButtonHeight);
  b.Button(WsWallNextTen, ">>", 100, wy + 28, 27, ButtonHeight);
  b.Button(WsAdjacentWall, "Adjacent Wall", 14, wy + 45, 66, ButtonHeight);
  b.Edit(WsAdjacentWallBox, "", 83, wy + 46, 44, EditHeight, NumberBox);
  b.Button(WsJoiningWall, "Joining Wall", 14, wy + 62, 66, ButtonHeight);
  b.Edit(WsJoiningWallBox, "", 83, wy + 63, 44, EditHeight, NumberBox);
  b.Button(WsJoiningSector, "Joining Sector", 14, wy + 79, 66, ButtonHeight);
  b.Edit(WsJoiningSectorBox, "", 83, wy + 80, 44, EditHeight, NumberBox);
  b.Button(WsNewWall, "New Wall", 14, wy + 96, 66, ButtonHeight);
  // Each entry holds its box's styles because X Panning, alone of the thirteen, goes without
  // StyleNumber.
  const struct {
    int caption;
    const char* text;
    int box;
    std::uint32_t styles;
  } fields[13] = {
      {WsCaptionWallX, "X", WsWallX, NumberBox},
      {WsCaptionWallY, "Y", WsWallY, NumberBox},
      {WsCaptionWallTexture, "Texture", WsWallTexture, NumberBox},
      {WsCaptionWallMaskTexture, "Mask Texture", WsWallMaskTexture, NumberBox},
      {WsCaptionWallShade, "Shade", WsWallShade, NumberBox},
      {WsCaptionWallPalette, "Palette", WsWallPalette, NumberBox},
      {WsCaptionWallXRepeat, "X Repeat", WsWallXRepeat, NumberBox},
      {WsCaptionWallYRepeat, "Y Repeat", WsWallYRepeat, NumberBox},
      {WsCaptionWallXPanning, "X Panning", WsWallXPanning, EditBox},
      {WsCaptionWallYPanning, "Y Panning", WsWallYPanning, NumberBox},
      {WsCaptionWallLotag, "Lotag", WsWallLotag, NumberBox},
      {WsCaptionWallHitag, "Hitag", WsWallHitag, NumberBox},
      {WsCaptionWallExtra, "Extra", WsWallExtra, NumberBox},
  };
  // Seven entries go in the first column and six in the second. X Panning, entry 8, gets column 1,
  // row 1: caption at x = 286, y = 224, and its box 74 further right. The seventh row ends at 311,
  // clear of the flags that start at 317.
  for (int i = 0; i < 13; ++i) {
    const int col = i < 7 ? 0 : 1;
    const int row = i < 7 ? i : i - 7;
    const int cx = 136 + col * 150;
    b.Edit(fields[i].caption, fields[i].text, cx, wy + 12 + Row * row, 72, EditHeight, CaptionBox);
    b.Edit(fields[i].box, "", cx + 74, wy + 12 + Row * row, 68, EditHeight, fields[i].styles);
  }
  const std::pair<int, const char*> wallFlags[10] = {
      {WsWallClip, "Clip/block"},    {WsWallSwapped, "Swapped"},
      {WsWallAligned, "Aligned"},    {WsWallXFlipped, "X Flipped"},
      {WsWallMasked, "Masked"},      {WsWallOneWay, "One Way"},
      {WsWallHitscan, "Hitscan"},    {WsWallTranslucence, "Translucence"},
      {WsWallYFlipped, "Y Flipped"}, {WsWallReversing, "(Reversing)"},
  };
  // Five to a row, although the table is written two to a line: Masked, entry 4, closes the first
  // row at x = 350 and One Way, entry 5, opens the second at x = 14, y = 330.
  for (int i = 0; i < 10; ++i)
    b.Check(wallFlags[i].first, wallFlags[i].second, 14 + (i % 5) * 84, wy + 120 + (i / 5) * 13, 80, CheckHeight);

  // Sector type and the product lines.
  b.Group(WsSectorTypeFrame, "Sector type", px, wy, pw, 112);
  b.Text(WsSectorTypeLine, "", px + 7, wy + 12, pi, 18);
  // Read-only and scrolling both ways, so legend lines longer than the box stay reachable; pi sets
  // how much of a line shows at once.
  b.Edit(WsSectorTypeLegend, "", px + 7, wy + 32, pi, 74,
         StyleBorder | StyleReadOnly | StyleMultiline | StyleVScroll | StyleAutoHScroll);
  b.Text(WsProductName, "Tamsorix v2.1", px, wy + 116, pw, TextHeight, StyleCentre);
  b.Edit(WsFirstAddress, AboutFirstAddressText, px, wy + 126, pw, EditHeight, CaptionBox | StyleCentre);
  // Ends at 349, level with the bottom of the Wall frame, which leaves 7 units before the last row
  // at 356.
  b.Edit(WsSecondAddress, AboutSecondAddressText, px, wy + 140, pw, EditHeight, CaptionBox | StyleCentre);

  // The last row.
  const int by = 356;
  b.Button(WsNewMap, "New Map", 7, by, 54, ButtonHeight);
  b.Button(WsOpen, "Open", 65, by, 54, ButtonHeight);
  b.Button(WsSave, "Save", 123, by, 54, ButtonHeight);
  b.Button(WsSaveAs, "Save As", 181, by, 54, ButtonHeight);
  // OK and Cancel are placed from the right edge of the column, px + pw, so they follow a change
  // of pw, while the file buttons count from the left in steps of 58.
  b.Button(IdOk, "OK", px + pw - 110, by, 52, ButtonHeight, StyleDefault);
  b.Button(IdCancel, "Cancel", px + pw - 52, by, 52, ButtonHeight);
  return std::move(b).Done();
}

}  // namespace

// The template is built on the first call, and the reference stays valid for the rest of the run,
// so callers may keep it but cannot alter it.
const DialogTemplate& WallSectorEditorTemplate() {
  static const DialogTemplate editor = Build();
  return editor;
}

}  // namespace tamsorix
