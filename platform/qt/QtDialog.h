#pragma once
// A modal dialog built from a template and kept in step with the dialog
// runtime both ways: what the user does becomes control state and the
// notifications the procedure expects; what the procedure changes is shown.
#include <QDialog>
#include <map>

#include "platform/Dialog.h"

namespace tamsorix {

// Dialog units to pixels from the dialog font, as the dialog manager maps them.
struct DialogUnits {
  int baseX = 6;   // average character width
  int baseY = 13;  // character height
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
  void ListItemInserted(int id, int index) override;
  void ListItemDeleted(int id, int index) override;
  void TitleChanged() override;
  void Ended() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void LinkScrolling(int first, int second);
  QWidget* MakeControl(const ControlTemplate& c);
  void Sync(int id);
  void SyncAll();
  void UserClicked(int id);
  void FocusedControl(int id, bool in);
  void HandleKey(QKeyEvent* event, int focused);

  const DialogTemplate& template_;
  Dialog& runtime_;
  DialogUnits units_;
  std::map<int, QWidget*> controls_;
  std::map<int, const ControlTemplate*> templates_;
  std::map<int, int> shownTop_;  // the top entry each list was last scrolled to
  int syncing_ = 0;
  bool running_ = false;
};

}  // namespace tamsorix
