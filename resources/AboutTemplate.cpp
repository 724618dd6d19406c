#include "resources/AboutTemplate.h"

namespace tamsorix {
namespace {

DialogTemplate BuildAbout() {
  DialogTemplate t;
  t.id = AboutDialogId;
  t.title = "About";
  t.width = 204;
  t.height = 99;
  t.fontName = "MS Sans Serif";
  t.fontPoints = 8;
  t.controls = {
      {AboutProductText, ControlKind::Static, "Tamsorix v2.1\nA workbench for BUILD maps and game files", 8, 8, 188, 16,
       StyleCentre},
      {AboutSiteText, ControlKind::Static, "This is the site address at the time of release of this version.", 8, 34,
       188, 9, StyleCentre},
      {AboutFirstAddress, ControlKind::Edit, AboutFirstAddressText, 60, 48, 84, 12,
       StyleCentre | StyleReadOnly | StyleBorder},
      {AboutSecondAddress, ControlKind::Edit, AboutSecondAddressText, 48, 62, 112, 12,
       StyleCentre | StyleReadOnly | StyleBorder},
      {IdOk, ControlKind::PushButton, "OK", 78, 78, 50, 14, StyleDefault},
  };
  return t;
}

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
  static const DialogTemplate about = BuildAbout();
  return about;
}

}  // namespace tamsorix
