#include "resources/TileChooserTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

// The layout, in dialog units: the grid with its scroll bar on the right,
// then the number and the line about the selected tile, the note, and the
// two buttons.
DialogTemplate Build() {
  TemplateBuilder b(TileChooserTemplateId, "Choose a tile", 346, 270);
  b.Add(TcGrid, ControlKind::Picture, "", 7, 7, 320, 200, StyleNotify);
  b.Add(TcScroll, ControlKind::ScrollBar, "", 329, 7, 10, 200);
  b.Text(TcNumberLabel, "Tile", 7, 215, 20, TextHeight);
  b.Edit(TcNumber, "", 28, 213, 36, EditHeight, EditBox | StyleNumber, 4);
  b.Text(TcInfo, "", 70, 215, 269, TextHeight);
  b.Text(TcNote, "", 7, 229, 332, 2 * TextHeight);
  b.Button(IdOk, "OK", 227, 249, 54, ButtonHeight, StyleDefault);
  b.Button(IdCancel, "Cancel", 285, 249, 54, ButtonHeight);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& TileChooserTemplate() {
  static const DialogTemplate chooser = Build();
  return chooser;
}

}  // namespace tamsorix
