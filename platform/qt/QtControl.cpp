/*
 * Carries state from the dialog runtime to a widget and clicks the other way, and picks the maker
 * for a template's kind. Refresh shows what all controls share, then hands over to the subclass's
 * Show. Clicked tells the runtime first and refreshes afterwards, so the widget ends up showing
 * the runtime's answer.
 */
#include "platform/qt/QtControl.h"

#include <QWidget>

namespace tamsorix {

QtControl::QtControl(ControlSite& site, const ControlTemplate& t, QWidget* widget)
    : site_(site), template_(t), widget_(widget) {}

void QtControl::Place(const QRect& where) { widget_->setGeometry(where); }

void QtControl::Refresh() {
  const ControlState* s = site_.runtime.State(id());
  // A control the runtime holds no state for keeps its present look.
  if (!s) return;
  // Signals raised by the setters below find syncing above 0, so a handler that checks it does not
  // take them for the user's typing.
  SyncScope scope(site_);
  widget_->setEnabled(s->enabled);
  widget_->setVisible(s->visible);
  Show(*s);
}

void QtControl::Clicked() {
  site_.runtime.UserClick(id());
  // A plain check box changes only when the procedure checks it.
  Refresh();
}

std::unique_ptr<QtControl> MakeQtControl(ControlSite& site, const ControlTemplate& t) {
  switch (t.kind) {
    case ControlKind::PushButton: return MakePushButton(site, t);
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoThreeState: return MakeCheckBox(site, t);
    case ControlKind::RadioButton: return MakeRadioButton(site, t);
    case ControlKind::Static: return MakeStatic(site, t);
    case ControlKind::Edit: return MakeEdit(site, t);
    case ControlKind::ListBox: return MakeList(site, t);
    case ControlKind::ComboBox: return MakeCombo(site, t);
    case ControlKind::GroupBox: return MakeGroupBox(site, t);
    case ControlKind::Picture: return MakePicture(site, t);
    case ControlKind::ScrollBar: return MakeScrollBar(site, t);
    case ControlKind::Frame: break;
  }
  return MakeFrame(site, t);
}

}  // namespace tamsorix
