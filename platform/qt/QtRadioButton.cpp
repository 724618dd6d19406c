// A radio button: the runtime, not Qt, keeps one of a set checked.
#include <QRadioButton>

#include "platform/qt/QtControl.h"

namespace tamsorix {
namespace {

class QtRadioButton : public QtButtonOf<QRadioButton> {
 public:
  QtRadioButton(ControlSite& site, const ControlTemplate& t) : QtButtonOf(site, t) { w_.setAutoExclusive(false); }

 protected:
  void Show(const ControlState& s) override {
    QtButtonOf::Show(s);
    w_.setChecked(s.check == ButtonChecked);
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeRadioButton(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtRadioButton>(site, t);
}

}  // namespace tamsorix
