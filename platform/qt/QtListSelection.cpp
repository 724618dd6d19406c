#include "platform/qt/QtListSelection.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace tamsorix {

void ShownSelection::Show(const ListChange& change) {
  const int row = change.index;
  switch (change.kind) {
    case ListChange::Kind::Selected:
      if (row < 0)
        Change(Rows(0, list_.count() - 1), QItemSelectionModel::Select);
      else if (!IsSelected(row))
        SelectJoined(row);
      break;
    case ListChange::Kind::Deselected:
      if (row < 0 && list_.selectionModel()->hasSelection())
        Change({}, QItemSelectionModel::Clear);
      else if (row >= 0 && IsSelected(row))
        Change(Rows(row, row), QItemSelectionModel::Deselect);
      break;
    case ListChange::Kind::SelectedOnly:
      if (!IsOnlySelected(row)) Change(Rows(row, row), QItemSelectionModel::ClearAndSelect);
      break;
    default: break;
  }
}

void ShownSelection::ShowWhole(const std::vector<bool>& selected) {
  // In one step, as runs of selected rows: row by row, each change would
  // walk the selection so far.
  QItemSelection selection;
  const int count = std::min(static_cast<int>(selected.size()), list_.count());
  for (int i = 0; i < count; ++i) {
    if (!selected[static_cast<std::size_t>(i)]) continue;
    int last = i;
    while (last + 1 < count && selected[static_cast<std::size_t>(last + 1)]) ++last;
    selection.append(Range(i, last));
    i = last;
  }
  if (selection != list_.selectionModel()->selection()) Change(selection, QItemSelectionModel::ClearAndSelect);
}

void ShownSelection::RemoveKeeping(int row) {
  std::vector<std::pair<int, int>> runs;  // the selected rows, top and bottom, as they will be numbered
  for (const QItemSelectionRange& range : list_.selectionModel()->selection()) {
    const int top = range.top() - (range.top() > row), bottom = range.bottom() - (range.bottom() >= row);
    if (top <= bottom) runs.emplace_back(top, bottom);
  }
  delete list_.takeItem(row);
  QItemSelection kept;
  for (auto [top, bottom] : runs) kept.append(Range(top, bottom));
  Change(kept, QItemSelectionModel::ClearAndSelect);
}

QItemSelectionRange ShownSelection::Range(int top, int bottom) const {
  return QItemSelectionRange(list_.model()->index(top, 0), list_.model()->index(bottom, 0));
}

QItemSelection ShownSelection::Rows(int top, int bottom) const {
  QItemSelection rows;
  if (top >= 0 && top <= bottom) rows.append(Range(top, bottom));
  return rows;
}

bool ShownSelection::IsSelected(int row) const {
  return list_.selectionModel()->isSelected(list_.model()->index(row, 0));
}

bool ShownSelection::IsOnlySelected(int row) const {
  const QItemSelection now = list_.selectionModel()->selection();
  if (row < 0) return now.isEmpty();
  return now.size() == 1 && now.front() == Range(row, row);
}

void ShownSelection::SelectJoined(int row) {
  // The selection model walks every range it holds on each change, and
  // keeps a row selected alone as a range of its own: a row next to a
  // selected one joins its range, so rows selected one by one stay one range.
  QItemSelection selection = list_.selectionModel()->selection();
  int top = row, bottom = row;
  for (qsizetype i = selection.size() - 1; i >= 0; --i) {
    const QItemSelectionRange& range = selection.at(i);
    if (range.left() != 0 || range.bottom() < top - 1 || range.top() > bottom + 1) continue;
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    selection.removeAt(i);
  }
  selection.append(Range(top, bottom));
  Change(selection, QItemSelectionModel::ClearAndSelect);
}

void ShownSelection::Change(const QItemSelection& rows, QItemSelectionModel::SelectionFlags how) {
  {
    const QSignalBlocker quiet(list_.selectionModel());
    list_.selectionModel()->select(rows, how);
  }
  list_.viewport()->update();
}

}  // namespace tamsorix
