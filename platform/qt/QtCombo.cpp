// A drop-down list: its rows follow the runtime change by change
// (QtListItems); it shows the current entry.
#include <QComboBox>

#include "platform/qt/QtListItems.h"

namespace tamsorix {
namespace {

// RowCount to ReplaceRows put the box's rows at the service of the list base; Show calls
// FollowEntries before it touches the selection.
class QtCombo : public QtControlOf<QComboBox, QtListItems> {
 public:
  QtCombo(ControlSite& site, const ControlTemplate& t) : QtControlOf(site, t, new QComboBox(&site.dialog)) {
    // Qt emits activated for the user's own choice, even of the row already current, and not for
    // setCurrentIndex, so Show cannot report a selection back.
    connect(&w_, &QComboBox::activated, this, [this](int index) {
      {
        SyncScope scope(site_);
        site_.runtime.UserSelect(id(), index);
      }
      // The runtime may have settled on another entry than the one picked, so its state is shown
      // again.
      Refresh();
    });
  }
  bool KeepsContextMenu() const override { return true; }

 protected:
  void Show(const ControlState& s) override {
    // Rows come first: Qt takes an index past the last row as no selection.
    FollowEntries(s);
    w_.setCurrentIndex(s.curSel);
  }

  int RowCount() const override { return w_.count(); }
  QString RowText(int row) const override { return w_.itemText(row); }
  void InsertRow(int row, const QString& text) override { w_.insertItem(row, text); }
  void RemoveRow(int row) override { w_.removeItem(row); }
  void ReplaceRows(const QStringList& texts) override {
    w_.clear();
    w_.addItems(texts);
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeCombo(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtCombo>(site, t);
}

}  // namespace tamsorix
