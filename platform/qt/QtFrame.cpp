// Frames that only group other controls: a group box with its caption, and
// an etched frame.
#include <QGroupBox>

#include "platform/qt/QtControl.h"
#include "platform/qt/QtText.h"

namespace tamsorix {
namespace {

// The caption goes through LabelText both when the box is made and at each refresh, so the two
// cannot differ in form.
class QtGroupBox : public QtControlOf<QGroupBox> {
 public:
  QtGroupBox(ControlSite& site, const ControlTemplate& t)
      : QtControlOf(site, t, new QGroupBox(LabelText(t.text), &site.dialog)) {}
  // When the procedure names no control, QtDialog::Run passes over this one and tries the next in
  // the template.
  bool TakesFirstFocus() const override { return false; }

 protected:
  void Show(const ControlState& s) override { w_.setTitle(LabelText(s.text)); }
};

class QtFrame : public QtControl {
 public:
  QtFrame(ControlSite& site, const ControlTemplate& t) : QtControl(site, t, new QFrame(&site.dialog)) {
    // The cast is exact: the constructor has just made this widget as a QFrame, and QtControl
    // hands it back as a plain QWidget.
    static_cast<QFrame*>(widget())->setFrameStyle(QFrame::Box | QFrame::Sunken);
  }
  bool TakesFirstFocus() const override { return false; }

 protected:
  // The frame has no content of its own; Refresh still applies its enabled and visible state.
  void Show(const ControlState&) override {}
};

}  // namespace

std::unique_ptr<QtControl> MakeGroupBox(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtGroupBox>(site, t);
}

std::unique_ptr<QtControl> MakeFrame(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtFrame>(site, t);
}

}  // namespace tamsorix
