#pragma once
// The selection a list widget shows, changed as the runtime changes it.
// The view is not told which rows changed: it would find where each is
// drawn, which after an insert or a delete lays out every row again. The
// rows on the screen are drawn again instead.
#include <QItemSelection>
#include <vector>

#include "platform/Dialog.h"

class QListWidget;

namespace tamsorix {

class ShownSelection {
 public:
  explicit ShownSelection(QListWidget& list) : list_(list) {}

  // One logged change of the selection; its row is in range, or -1 for every row.
  void Show(const ListChange& change);
  // The selection as a whole, one flag per row.
  void ShowWhole(const std::vector<bool>& selected);
  // Removes a row of a single-selection list, keeping the others' selection
  // (Qt would select the row after a current row that goes).
  void RemoveKeeping(int row);

 private:
  QItemSelectionRange Range(int top, int bottom) const;
  QItemSelection Rows(int top, int bottom) const;  // empty when bottom < top
  bool IsSelected(int row) const;
  bool IsOnlySelected(int row) const;  // row -1: none is selected
  void SelectJoined(int row);
  void Change(const QItemSelection& rows, QItemSelectionModel::SelectionFlags how);

  QListWidget& list_;
};

}  // namespace tamsorix
