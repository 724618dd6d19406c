#pragma once
// A modal dialog built from a template and kept in step with the dialog
// runtime both ways: what the user does becomes control state and the
// notifications the procedure expects; what the procedure changes is shown.
#include <QDialog>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Dialog.h"
#include "platform/qt/QtControl.h"

namespace tamsorix {

// Dialog units to pixels from the dialog font, as the dialog manager maps them.
struct DialogUnits {
  int baseX = DefaultBaseX;  // average character width
  int baseY = DefaultBaseY;  // character height
  int X(int units) const { return units * baseX / 4; }
  int Y(int units) const { return units * baseY / 8; }
};
DialogUnits DialogUnitsFor(const QFont& font);

class QtDialog : public QDialog, public DialogObserver {
 public:
  QtDialog(const DialogTemplate& dialogTemplate, Dialog& runtime, QWidget* parent);
  ~QtDialog() override;

  Dialog& runtime() { return runtime_; }
  QWidget* Control(int id) const;
  int ControlAt(QWidget* widget) const;  // the control a widget belongs to, 0 for none
  const DialogUnits& units() const { return units_; }

  // Runs the procedure's initialisation and the dialog's loop.
  std::intptr_t Run();

  // DialogObserver
  void ControlChanged(int id) override;
  void TitleChanged() override;
  void Ended() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void LinkScrolling(int first, int second);
  QtControl* Piece(int id) const;
  QtControl* PieceAt(QWidget* widget) const;  // the control a widget belongs to
  void SyncAll();
  void FocusedControl(QtControl& control, bool in);
  void HandleKey(QKeyEvent* event, int focused);

  const DialogTemplate& template_;
  Dialog& runtime_;
  DialogUnits units_;
  ControlSite site_;
  std::vector<std::unique_ptr<QtControl>> controls_;  // frames first, then the template's order
  std::unordered_map<int, QtControl*> byId_;
  std::unordered_map<const QWidget*, QtControl*> byWidget_;
  bool running_ = false;
};

}  // namespace tamsorix
