#pragma once
// Dialog template 2, "Sprte editor" (the title is spelled so on purpose):
// every field of one sprite, the steps between sprites, what the sprite is
// in the game and the sprite's tile.
#include "platform/DialogTemplate.h"

namespace tamsorix {

inline constexpr int SpriteEditorTemplateId = 2;

enum SpriteEditorControl : int {
  SpCurrentSpriteBox = 146,
  SpCurrentSprite = 147,
  SpX = 111,
  SpY = 112,
  SpZ = 113,
  SpAngle = 124,
  SpSectorBox = 122,
  SpSector = 157,
  SpImage = 114,
  SpShade = 115,
  SpPalette = 116,
  SpClipping = 117,
  SpStatus = 123,
  SpXRepeat = 118,
  SpYRepeat = 119,
  SpXOffset = 120,
  SpYOffset = 121,
  SpOwner = 165,
  SpXVelocity = 125,
  SpYVelocity = 126,
  SpZVelocity = 127,
  SpLotag = 128,
  SpHitag = 129,
  SpExtra = 130,
  // cstat boxes; 105 has three states (face, wall, floor).
  SpBlocking = 101,
  SpTranslucent = 102,
  SpXFlipped = 103,
  SpYFlipped = 104,
  SpOrientation = 105,
  SpOneSided = 106,
  SpRealCentred = 107,
  SpHitscan = 108,
  SpReversing = 109,
  SpInvisible = 110,
  // Steps.
  SpNext = 159,
  SpLast = 158,
  SpNextTen = 160,
  SpLastTen = 140,
  // Information.
  SpTcInfo = 164,
  SpInfoTitle = 168,
  SpInfoNotes = 161,
  SpAutoUpdate = 167,
  SpUpdate = 166,
  // The sprite's tile: its picture and a line under it.
  SpTilePicture = 169,
  SpTileText = 170,
  // Frames and labels that nothing refers to.
  SpSpriteFrame = 1001,
  SpFlagsFrame,
  SpFirstLabel,  // one label per field box from here on, in the order of the boxes
};

const DialogTemplate& SpriteEditorTemplate();

}  // namespace tamsorix
