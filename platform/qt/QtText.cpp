/*
 * Turns template text and style flags into the text and alignment of a label.
 */
#include "platform/qt/QtText.h"

namespace tamsorix {

QString LabelText(std::string_view text) {
  QString out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A single & is dropped and a pair leaves one: "A&B && C&" becomes "AB & C".
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += QChar::fromLatin1(text[i]);
  }
  return out;
}

Qt::Alignment AlignmentOf(const ControlTemplate& c) {
  if (c.Has(StyleCentre)) return Qt::AlignHCenter;
  if (c.Has(StyleRight)) return Qt::AlignRight;
  return Qt::AlignLeft;
}

}  // namespace tamsorix
