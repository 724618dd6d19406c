#pragma once
// Dialog templates as data: a dialog is a title, a size in dialog units, a
// font and a list of numbered controls. The Qt host maps dialog units to
// pixels from the font metrics; the dialog runtime keeps the controls' state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OemText.h"

namespace tamsorix {

enum class ControlKind {
  PushButton,
  CheckBox,        // a box the procedure ticks itself
  AutoCheckBox,    // ticks itself when clicked
  AutoThreeState,  // a check box that steps empty, ticked, indeterminate when clicked
  RadioButton,     // an auto radio button; a Group style starts a new set
  Static,          // a label or text
  Edit,
  ListBox,
  ComboBox,   // a drop-down list
  GroupBox,   // a frame with a caption
  Frame,      // an etched frame, grouping only
  Picture,    // an RGBA image the procedure sets, drawn at its own size in the middle of the control
  ScrollBar,  // a scroll bar: upright when taller than wide
};

// Style bits of a control.
enum ControlStyle : std::uint32_t {
  StyleNone = 0,
  StyleDefault = 1u << 0,  // the default push button (Enter)
  StyleReadOnly = 1u << 1,
  StyleMultiline = 1u << 2,
  StyleAutoVScroll = 1u << 3,
  StyleVScroll = 1u << 4,
  StyleBorder = 1u << 5,
  StyleSort = 1u << 6,
  StyleExtendedSel = 1u << 7,  // list box: several entries selectable
  StyleNoSel = 1u << 8,        // list box: no selection at all
  StyleNotify = 1u << 9,       // list box: reports selection changes; picture: takes the focus and
                               // reports clicks, keys and the wheel
  StyleCentre = 1u << 10,
  StyleRight = 1u << 11,
  StyleGroup = 1u << 12,
  StyleDisabled = 1u << 13,
  StyleHidden = 1u << 14,
  StyleNumber = 1u << 15,  // edit: digits only
  StyleAutoHScroll = 1u << 16,
  StyleNoScrollBar = 1u << 17,  // list box: never shows a scroll bar
  StyleUpperCase = 1u << 18,    // edit: typed letters become capitals
  StyleLeftText = 1u << 19,     // check box: the text left of the box
  StyleOemConvert = 1u << 20,   // edit: typed characters the DOS code page lacks become '?'
  StyleKeepsEnter = 1u << 21,  // edit: Enter typed there does nothing (it neither ends the dialog nor presses a button)
};

// The ids of a dialog's OK and Cancel buttons: Enter sends the first when
// the dialog has no default button, Escape sends the second.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

// The pixels of a dialog unit where no font has measured them (the scripted
// host): a quarter of an average character's width, an eighth of its height.
inline constexpr int DefaultBaseX = 6;
inline constexpr int DefaultBaseY = 13;

struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::uint32_t styles = StyleNone;
  int textLimit = 0;  // edit: the most characters a user can type (0: no limit)
  bool Has(ControlStyle s) const { return (styles & s) != 0; }
};

// Whether a character typed into the control is taken: an edit box with
// the digits-only style refuses every printable character but a digit (what
// the procedure itself puts there, such as a minus sign, stays).
inline bool AcceptsTypedCharacter(const ControlTemplate& c, char ch) {
  if (c.kind != ControlKind::Edit || !c.Has(StyleNumber)) return true;
  const unsigned char u = static_cast<unsigned char>(ch);
  return u < 0x20 || u == 0x7F || (ch >= '0' && ch <= '9');
}

// Two lists that show the same top row: scrolling either scrolls the other.
struct ScrollLink {
  int first = 0;
  int second = 0;
};

// The character an edit box takes for a typed one: a capital for a letter
// in a box with the upper-case style, otherwise the character itself.
inline char TypedCharacter(const ControlTemplate& c, char ch) {
  if (c.kind == ControlKind::Edit && c.Has(StyleUpperCase) && ch >= 'a' && ch <= 'z')
    return static_cast<char>(ch - 'a' + 'A');
  return ch;
}

// What a typed run of characters (UTF-8) becomes in the control: an edit
// box with the DOS code page style keeps only what that code page holds.
inline std::string DosCodePageText(const ControlTemplate& c, std::string_view typed) {
  if (c.kind != ControlKind::Edit || !c.Has(StyleOemConvert)) return std::string(typed);
  return OemConvertTyped(typed);
}

struct DialogTemplate {
  int id = 0;
  std::string title;
  int width = 0, height = 0;  // dialog units
  std::string fontName = "MS Sans Serif";
  int fontPoints = 8;
  bool contextHelp = false;  // a help button in the caption
  std::vector<ControlTemplate> controls;
  std::vector<ScrollLink> linkedLists;

  const ControlTemplate* Find(int controlId) const {
    for (const ControlTemplate& c : controls)
      if (c.id == controlId) return &c;
    return nullptr;
  }
};

}  // namespace tamsorix
