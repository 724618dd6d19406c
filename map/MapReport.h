#pragma once
// What an operation on the map has to tell the user. The map shows nothing
// itself: the command that ran the operation shows a report that is not
// empty in a message box with an OK button, a warning with the exclamation
// mark.
#include <string>

namespace tamsorix {

struct MapReport {
  std::string text;  // empty: nothing to tell
  std::string title;
  bool warning = false;

  bool empty() const { return text.empty(); }
};

}  // namespace tamsorix
