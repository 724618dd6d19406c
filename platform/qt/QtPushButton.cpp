// A push button: a click is a command.
#include <QPushButton>

#include "platform/qt/QtControl.h"

namespace tamsorix {
namespace {

class QtPushButton : public QtButtonOf<QPushButton> {
 public:
  QtPushButton(ControlSite& site, const ControlTemplate& t) : QtButtonOf(site, t) {
    // Enter is the dialog's business, not each button's.
    w_.setAutoDefault(false);
    w_.setDefault(t.Has(StyleDefault));
  }
};

}  // namespace

std::unique_ptr<QtControl> MakePushButton(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtPushButton>(site, t);
}

}  // namespace tamsorix
