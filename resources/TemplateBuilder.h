#pragma once
// The one way a dialog template is written: the dialog's id, title and size,
// then one call per control in the order the dialog holds them, each with its
// place and size in dialog units. What every dialog shares (the font, no
// context help, plain styles, no typing limit) is the default of
// DialogTemplate and ControlTemplate and is not repeated here.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/DialogTemplate.h"

namespace tamsorix {

// The usual heights of a control, in dialog units.
inline constexpr int ButtonHeight = 14;
inline constexpr int EditHeight = 12;
inline constexpr int CheckHeight = 10;
inline constexpr int TextHeight = 8;

// The usual styles of an edit box: a border, and text that scrolls sideways
// as it is typed.
inline constexpr std::uint32_t EditBox = StyleBorder | StyleAutoHScroll;

class TemplateBuilder {
 public:
  TemplateBuilder(int id, std::string title, int width, int height) {
    t_.id = id;
    t_.title = std::move(title);
    t_.width = width;
    t_.height = height;
  }

  // A help button in the caption.
  TemplateBuilder& WithContextHelp() {
    t_.contextHelp = true;
    return *this;
  }

  // One control of any kind.
  void Add(int id, ControlKind kind, std::string text, int x, int y, int w, int h, std::uint32_t styles = StyleNone,
           int textLimit = 0) {
    t_.controls.push_back({id, kind, std::move(text), x, y, w, h, styles, textLimit});
  }

  void Button(int id, std::string text, int x, int y, int w, int h, std::uint32_t styles = StyleNone) {
    Add(id, ControlKind::PushButton, std::move(text), x, y, w, h, styles);
  }
  void Check(int id, std::string text, int x, int y, int w, int h, std::uint32_t styles = StyleNone) {
    Add(id, ControlKind::AutoCheckBox, std::move(text), x, y, w, h, styles);
  }
  void Text(int id, std::string text, int x, int y, int w, int h, std::uint32_t styles = StyleNone) {
    Add(id, ControlKind::Static, std::move(text), x, y, w, h, styles);
  }
  void Edit(int id, std::string text, int x, int y, int w, int h, std::uint32_t styles = StyleNone, int textLimit = 0) {
    Add(id, ControlKind::Edit, std::move(text), x, y, w, h, styles, textLimit);
  }
  void List(int id, int x, int y, int w, int h, std::uint32_t styles = StyleNone) {
    Add(id, ControlKind::ListBox, "", x, y, w, h, styles);
  }
  // A frame with a caption.
  void Group(int id, std::string text, int x, int y, int w, int h) {
    Add(id, ControlKind::GroupBox, std::move(text), x, y, w, h);
  }
  // An etched frame, grouping only.
  void Frame(int id, int x, int y, int w, int h) { Add(id, ControlKind::Frame, "", x, y, w, h); }

  // Two lists that scroll together.
  void LinkScrolling(int first, int second) { t_.linkedLists.push_back({first, second}); }

  DialogTemplate Done() && { return std::move(t_); }

 private:
  DialogTemplate t_;
};

}  // namespace tamsorix
