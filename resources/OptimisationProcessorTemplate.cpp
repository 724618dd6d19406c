/*
 * Describes the picture replacing dialog as data, built once on first use and returned by
 * reference after that.
 */
#include "resources/OptimisationProcessorTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

constexpr std::uint32_t ImageField = EditBox | StyleGroup;

DialogTemplate Build() {
  TemplateBuilder b(OptimisationProcessorTemplateId, "Optimisation processor", 190, 78);
  b.WithContextHelp();
  b.Text(OptOriginalLabel, "Original image", 7, 9, 56, TextHeight);
  // Both image fields start empty, so their text is not a number until the user types one.
  b.Edit(OptOriginalImage, "", 66, 7, 56, EditHeight, ImageField);
  b.Text(OptNewLabel, "New image", 7, 26, 56, TextHeight);
  b.Edit(OptNewImage, "", 66, 24, 56, EditHeight, ImageField);
  b.Check(OptCeilings, "Ceilings", 7, 44, 50, CheckHeight, StyleGroup);
  b.Check(OptFloors, "Floors", 66, 44, 50, CheckHeight);
  b.Check(OptWalls, "Walls", 7, 58, 50, CheckHeight);
  b.Check(OptSprites, "Sprites", 66, 58, 50, CheckHeight);
  b.Button(OptReplace, "Replace", 133, 7, 50, ButtonHeight, StyleGroup);
  // The default style sits on Close, not on Replace, the button that changes records; moving it
  // would let a plain Enter start a replacement.
  b.Button(OptClose, "Close", 133, 24, 50, ButtonHeight, StyleDefault);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& OptimisationProcessorTemplate() {
  static const DialogTemplate processor = Build();
  return processor;
}

}  // namespace tamsorix
