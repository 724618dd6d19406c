// A scroll bar, upright when its control is taller than wide: its range,
// page and position from the runtime; what the user moves it to goes back.
#include <QScrollBar>

#include "platform/qt/QtControl.h"

namespace tamsorix {
namespace {

class QtScrollBar : public QtControlOf<QScrollBar> {
 public:
  QtScrollBar(ControlSite& site, const ControlTemplate& t)
      : QtControlOf(site, t, new QScrollBar(t.height >= t.width ? Qt::Vertical : Qt::Horizontal, &site.dialog)) {
    w_.setSingleStep(1);
    connect(&w_, &QScrollBar::valueChanged, this, [this](int value) {
      if (site_.syncing) return;
      SyncScope scope(site_);
      site_.runtime.UserScroll(id(), value);
    });
  }
  bool TakesFirstFocus() const override { return false; }

 protected:
  void Show(const ControlState& s) override {
    w_.setRange(s.scroll.min, s.scroll.max);
    w_.setPageStep(s.scroll.page);
    w_.setValue(s.scroll.pos);
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeScrollBar(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtScrollBar>(site, t);
}

}  // namespace tamsorix
