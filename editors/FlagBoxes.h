#pragma once
// A flag word shown as check boxes, one box per bit, and rebuilt from them:
// the word becomes the sum of the bits whose boxes are ticked, so bits
// without a box become 0.
#include <cstdint>
#include <span>

#include "platform/Dialog.h"

namespace tamsorix {

struct FlagBox {
  std::uint16_t value;
  int box;
};

inline void ShowFlagBoxes(Dialog& dialog, std::uint16_t word, std::span<const FlagBox> boxes) {
  for (const FlagBox& f : boxes) dialog.CheckDlgButton(f.box, (word & f.value) ? ButtonChecked : ButtonUnchecked);
}

inline std::uint16_t FlagsFromBoxes(const Dialog& dialog, std::span<const FlagBox> boxes) {
  std::uint16_t word = 0;
  for (const FlagBox& f : boxes)
    if (dialog.IsDlgButtonChecked(f.box) == ButtonChecked) word = static_cast<std::uint16_t>(word | f.value);
  return word;
}

}  // namespace tamsorix
