#pragma once
// What list boxes and combo boxes share: their rows follow the runtime's
// entries change by change, as the runtime logged them (an insert, a
// delete, a selection), so that a procedure that changes a long list one
// row at a time costs the same per row however long the list is. The rows
// are compared with the entries, and replaced when they differ, only when
// the log cannot tell: the first showing, a reset, a log that overflowed.
#include <QString>
#include <QStringList>

#include "platform/qt/QtControl.h"

namespace tamsorix {

class QtListItems : public QtControl {
 public:
  using QtControl::QtControl;

 protected:
  // Brings the rows to the runtime's entries. True when that went change
  // by change (each logged selection change was passed to ShowSelection);
  // false when the rows were compared whole, so the selection must be
  // shown whole too.
  bool FollowEntries(const ControlState& s);

  virtual int RowCount() const = 0;
  virtual QString RowText(int row) const = 0;
  virtual void InsertRow(int row, const QString& text) = 0;
  virtual void RemoveRow(int row) = 0;
  virtual void ReplaceRows(const QStringList& texts) = 0;
  // One logged change of the selection (its row is in range, or -1).
  virtual void ShowSelection(const ListChange& /*change*/) {}

 private:
  bool Apply(const ListChange& change);
  void ReplaceRowsIfChanged(const std::vector<std::string>& entries);

  bool shown_ = false;  // what the log says is relative to a first showing
};

}  // namespace tamsorix
