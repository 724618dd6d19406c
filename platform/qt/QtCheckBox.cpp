// A check box: plain (ticked by its procedure), auto, or auto three-state.
#include <QCheckBox>

#include "platform/qt/QtControl.h"

namespace tamsorix {
namespace {

// Values other than checked and indeterminate show as unticked.
Qt::CheckState CheckStateOf(int check) {
  return check == ButtonChecked ? Qt::Checked : check == ButtonIndeterminate ? Qt::PartiallyChecked : Qt::Unchecked;
}

class QtCheckBox : public QtButtonOf<QCheckBox> {
 public:
  QtCheckBox(ControlSite& site, const ControlTemplate& t) : QtButtonOf(site, t) {
    w_.setTristate(t.kind == ControlKind::AutoThreeState);
    // Right-to-left layout puts the box to the right of its text.
    if (t.Has(StyleLeftText)) w_.setLayoutDirection(Qt::RightToLeft);
  }

 protected:
  void Show(const ControlState& s) override {
    QtButtonOf::Show(s);
    // The state can be indeterminate for the other kinds too, whose boxes start with two states.
    // Once switched on here, the third state is not switched off by later calls.
    if (s.check == ButtonIndeterminate) w_.setTristate(true);
    w_.setCheckState(CheckStateOf(s.check));
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeCheckBox(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtCheckBox>(site, t);
}

}  // namespace tamsorix
