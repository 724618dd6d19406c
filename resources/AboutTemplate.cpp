/*
 * Lays out the About box as data the first time it is asked for and hands out that one object from
 * then on.
 */
#include "resources/AboutTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

DialogTemplate Build() {
  // Read-only edit boxes rather than plain texts, so the addresses can be selected and copied but
  // not altered.
  constexpr std::uint32_t Address = StyleCentre | StyleReadOnly | StyleBorder;
  TemplateBuilder b(AboutDialogId, "About", 204, 99);
  b.Text(AboutProductText, "Tamsorix v2.1\nA workbench for BUILD maps and game files", 8, 8, 188, 16, StyleCentre);
  b.Text(AboutSiteText, "This is the site address at the time of release of this version.", 8, 34, 188, 9, StyleCentre);
  b.Edit(AboutFirstAddress, AboutFirstAddressText, 60, 48, 84, EditHeight, Address);
  b.Edit(AboutSecondAddress, AboutSecondAddressText, 48, 62, 112, EditHeight, Address);
  b.Button(IdOk, "OK", 78, 78, 50, ButtonHeight, StyleDefault);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
  static const DialogTemplate about = Build();
  return about;
}

}  // namespace tamsorix
