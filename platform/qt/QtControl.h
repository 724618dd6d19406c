#pragma once
// One control of a dialog on the screen: the widget made from its template,
// what the user does to it passed on to the dialog runtime, and the
// runtime's state of it shown. Each kind of control is a small class of its
// own (QtPushButton.cpp, QtCheckBox.cpp, ...); MakeQtControl picks it.
#include <QObject>
#include <QRect>
#include <memory>

#include "platform/Dialog.h"
#include "platform/qt/QtText.h"

class QKeyEvent;
class QWidget;

namespace tamsorix {

// The dialog the controls sit in, as they see it.
struct ControlSite {
  QWidget& dialog;  // every control's parent; its font is the dialog font
  Dialog& runtime;
  // Above 0 while the host itself changes widgets (showing the runtime's
  // state, or passing on the user's doing): widget signals then are not
  // the user's.
  int syncing = 0;
};

// Counts as the host's own doing for as long as it lives.
class SyncScope {
 public:
  explicit SyncScope(ControlSite& site) : site_(site) { ++site_.syncing; }
  ~SyncScope() { --site_.syncing; }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  ControlSite& site_;
};

// A QObject so that the connections of its widget's signals end with it.
class QtControl : public QObject {
 public:
  QtControl(ControlSite& site, const ControlTemplate& t, QWidget* widget);

  int id() const { return template_.id; }
  const ControlTemplate& Template() const { return template_; }
  QWidget* widget() const { return widget_; }

  // Puts the control where its template says, in pixels.
  virtual void Place(const QRect& where);
  // Shows the runtime's state of the control.
  void Refresh();

  // Whether the dialog may give it the focus when the procedure names none.
  virtual bool TakesFirstFocus() const { return true; }
  // Whether a right click is the control's own (not a help request).
  virtual bool KeepsContextMenu() const { return false; }
  // The control got (`in`) or lost the focus.
  virtual void Focused(bool /*in*/) {}
  // A key pressed in the control or a widget inside it; true when the
  // control dealt with it itself (refused it, or typed it its own way).
  virtual bool TakeKey(QObject* /*watched*/, const QKeyEvent& /*key*/) { return false; }
  // A double click in the control or a widget inside it, told to the
  // runtime; true when the widget is not to see it.
  virtual bool TakeDoubleClick(QObject* /*watched*/) { return false; }

 protected:
  // Shows what is the control's own in its state (enabled and visible are shown already).
  virtual void Show(const ControlState& state) = 0;
  // A click: the runtime hears of it, then the control shows what came of it.
  void Clicked();

  ControlSite& site_;

 private:
  const ControlTemplate& template_;
  QWidget* widget_;
};

// A control whose widget is a W (`w_`), on a base that is a QtControl.
template <class W, class Base = QtControl>
class QtControlOf : public Base {
 public:
  QtControlOf(ControlSite& site, const ControlTemplate& t, W* widget) : Base(site, t, widget), w_(*widget) {}

 protected:
  W& w_;
};

// A button of any kind (push, check box, radio): made with its text, a
// click passed on to the runtime, its text shown.
template <class W>
class QtButtonOf : public QtControlOf<W> {
 public:
  QtButtonOf(ControlSite& site, const ControlTemplate& t) : QtControlOf<W>(site, t, new W(Q(t.text), &site.dialog)) {
    QObject::connect(&this->w_, &W::clicked, this, [this] { this->Clicked(); });
  }

 protected:
  void Show(const ControlState& s) override { this->w_.setText(Q(s.text)); }
};

std::unique_ptr<QtControl> MakeQtControl(ControlSite& site, const ControlTemplate& t);

// One maker per kind of control.
std::unique_ptr<QtControl> MakePushButton(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeCheckBox(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeRadioButton(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeStatic(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeEdit(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeList(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeCombo(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeGroupBox(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeFrame(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakePicture(ControlSite& site, const ControlTemplate& t);
std::unique_ptr<QtControl> MakeScrollBar(ControlSite& site, const ControlTemplate& t);

}  // namespace tamsorix
