// A static text: a label that wraps, drawn at once when its text changes.
#include <QFontMetrics>
#include <QLabel>

#include "platform/qt/QtControl.h"
#include "platform/qt/QtText.h"

namespace tamsorix {
namespace {

// The dialog font stands in for one with narrower letters, so a text that
// would fill its box in the design font may not fit: such a label gets the
// font up to two points smaller rather than losing its last line.
void FitLabel(QLabel& label, QFont font) {
  const QRect box(0, 0, label.width(), label.height());
  // One line that fits needs no wrapping to be measured (a status line
  // gets a new text many times a second).
  const QFontMetrics plain(font);
  if (!label.text().contains('\n') && plain.height() <= box.height() &&
      plain.horizontalAdvance(label.text()) <= box.width()) {
    if (label.font() != font) label.setFont(font);
    return;
  }
  for (int step = 0; step < 5; ++step) {
    const QRect needed = QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | int(label.alignment()), label.text());
    if (needed.height() <= box.height() && needed.width() <= box.width()) break;
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  // A change of font lays the label out afresh: only when it is needed.
  if (label.font() != font) label.setFont(font);
}

class QtStatic : public QtControlOf<QLabel> {
 public:
  QtStatic(ControlSite& site, const ControlTemplate& t)
      : QtControlOf(site, t, new QLabel(LabelText(t.text), &site.dialog)) {
    w_.setWordWrap(true);
    w_.setAlignment(AlignmentOf(t) | Qt::AlignTop);
    w_.setTextFormat(Qt::PlainText);
    if (t.Has(StyleBorder)) w_.setFrameStyle(QFrame::Box | QFrame::Plain);
  }

  void Place(const QRect& where) override {
    QtControl::Place(where);
    FitLabel(w_, w_.font());
  }
  bool TakesFirstFocus() const override { return false; }

 protected:
  void Show(const ControlState& s) override {
    const QString text = LabelText(s.text);
    if (w_.text() == text) return;
    w_.setText(text);
    FitLabel(w_, site_.dialog.font());
    // Shown at once, as a static control draws its new text: a procedure
    // that works inside its handler reports progress this way without the
    // event loop running, and each text stays on the screen for as long as
    // the step it names takes.
    if (w_.isVisible()) w_.repaint();
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeStatic(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtStatic>(site, t);
}

}  // namespace tamsorix
