// A list box: one selection, several, or none; its rows and selection
// follow the runtime change by change (QtListItems).
#include <QListWidget>
#include <optional>
#include <vector>

#include "platform/qt/QtListItems.h"
#include "platform/qt/QtListSelection.h"

namespace tamsorix {
namespace {

QAbstractItemView::SelectionMode SelectionModeOf(const ControlTemplate& t) {
  if (t.Has(StyleNoSel)) return QAbstractItemView::NoSelection;
  if (t.Has(StyleExtendedSel)) return QAbstractItemView::ExtendedSelection;
  return QAbstractItemView::SingleSelection;
}

Qt::ScrollBarPolicy ScrollBarOf(const ControlTemplate& t) {
  if (t.Has(StyleNoScrollBar)) return Qt::ScrollBarAlwaysOff;
  return t.Has(StyleVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
}

class QtList : public QtControlOf<QListWidget, QtListItems> {
 public:
  QtList(ControlSite& site, const ControlTemplate& t) : QtControlOf(site, t, new QListWidget(&site.dialog)) {
    w_.setSelectionMode(SelectionModeOf(t));
    w_.setVerticalScrollBarPolicy(ScrollBarOf(t));
    connect(&w_, &QListWidget::itemSelectionChanged, this, [this] { UserSelected(); });
    if (t.Has(StyleNotify))
      connect(&w_, &QListWidget::itemDoubleClicked, this, [this] { site_.runtime.SendCommand(id(), LbnDblClk); });
  }

 protected:
  void Show(const ControlState& s) override {
    const bool stepwise = FollowEntries(s);
    if (selects()) {
      if (!stepwise) selection_.ShowWhole(s.selected);
      if (s.curSel >= 0 && s.curSel < w_.count()) w_.setCurrentRow(s.curSel, QItemSelectionModel::NoUpdate);
    }
    // Scrolled only when the procedure moves the top entry, so the user's own scrolling stays.
    if (shownTop_ != s.topIndex && s.topIndex >= 0 && s.topIndex < w_.count()) {
      w_.scrollToItem(w_.item(s.topIndex), QAbstractItemView::PositionAtTop);
      shownTop_ = s.topIndex;
    }
  }

  int RowCount() const override { return w_.count(); }
  QString RowText(int row) const override { return w_.item(row)->text(); }
  // The one new row, unselected as the runtime adds it; the rows after it
  // move down with their selection.
  void InsertRow(int row, const QString& text) override { w_.insertItem(row, text); }
  void RemoveRow(int row) override {
    if (w_.selectionMode() == QAbstractItemView::SingleSelection && w_.currentRow() == row)
      selection_.RemoveKeeping(row);
    else
      delete w_.takeItem(row);
  }
  void ReplaceRows(const QStringList& texts) override {
    w_.clear();
    w_.addItems(texts);
  }
  void ShowSelection(const ListChange& change) override {
    if (selects()) selection_.Show(change);
  }

 private:
  bool selects() const { return !Template().Has(StyleNoSel); }
  void UserSelected();

  ShownSelection selection_{w_};
  std::optional<int> shownTop_;  // the top entry the procedure last scrolled to
};

void QtList::UserSelected() {
  if (site_.syncing) return;
  {
    SyncScope scope(site_);
    if (Template().Has(StyleExtendedSel)) {
      std::vector<int> rows;
      for (int i = 0; i < w_.count(); ++i)
        if (w_.item(i)->isSelected()) rows.push_back(i);
      // The caret entry is the current one.
      const int current = w_.currentRow();
      std::erase(rows, current);
      if (current >= 0 && w_.item(current)->isSelected()) rows.push_back(current);
      site_.runtime.UserSetSelection(id(), rows);
    } else {
      site_.runtime.UserSelect(id(), w_.currentRow());
    }
  }
  Refresh();
}

}  // namespace

std::unique_ptr<QtControl> MakeList(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtList>(site, t);
}

}  // namespace tamsorix
