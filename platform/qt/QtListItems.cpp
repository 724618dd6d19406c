/*
 * Replays logged changes on the rows through the subclass's methods, each checked against the rows
 * so far, and turns to the full entries when one does not fit.
 */
#include "platform/qt/QtListItems.h"

#include "platform/qt/QtText.h"

namespace tamsorix {

bool QtListItems::FollowEntries(const ControlState& s) {
  const ListChanges changes = site_.runtime.TakeListChanges(id());
  bool stepwise = shown_ && !changes.whole;
  for (std::size_t i = 0; stepwise && i < changes.log.size(); ++i) stepwise = Apply(changes.log[i]);
  // Only the count is checked, not the texts: 3 rows and one insert make 4, so 5 entries force the
  // whole comparison.
  stepwise = stepwise && RowCount() == static_cast<int>(s.items.size());
  shown_ = true;
  if (!stepwise) ReplaceRowsIfChanged(s.items);
  return stepwise;
}

// False when the change does not fit the rows shown (they are then compared whole).
bool QtListItems::Apply(const ListChange& change) {
  const int rows = RowCount();
  switch (change.kind) {
    case ListChange::Kind::Inserted:
      // With 3 rows, index 3 is a valid insert, at the end, but not a valid delete.
      if (change.index < 0 || change.index > rows) return false;
      InsertRow(change.index, Q(change.text));
      return true;
    case ListChange::Kind::Deleted:
      if (change.index < 0 || change.index >= rows) return false;
      RemoveRow(change.index);
      return true;
    case ListChange::Kind::Selected:
    case ListChange::Kind::Deselected:
    case ListChange::Kind::SelectedOnly:
      if (change.index < -1 || change.index >= rows) return false;
      ShowSelection(change);
      return true;
  }
  return false;
}

void QtListItems::ReplaceRowsIfChanged(const std::vector<std::string>& entries) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(entries.size()));
  for (const std::string& entry : entries) texts << Q(entry);
  // Equal rows stay, as ReplaceRows may clear the widget and its selection.
  bool same = RowCount() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = RowText(i) == texts[i];
  if (!same) ReplaceRows(texts);
}

}  // namespace tamsorix
