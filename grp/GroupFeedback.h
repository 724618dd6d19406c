#pragma once
// What the group operations tell their caller as they work: the status
// text and messages, and the two lists of names and sizes that follow the
// directory.
#include <string_view>

#include "grp/GroupFormat.h"
#include "platform/StatusFeedback.h"

namespace tamsorix {

class GroupFeedback : public StatusFeedback {
 public:
  // The lists: one item per entry, in directory order.
  virtual void ClearLists() {}
  virtual void AppendToLists(std::string_view /*name*/, std::string_view /*sizeText*/) {}
  // ReopenGroup has emptied the lists and marked the group closed (the
  // dialog puts back its empty information text); GroupReopened follows
  // only when the directory could be read again.
  virtual void GroupClosed() {}
  // The directory was read again after a rewrite (the dialog then sets its
  // destination folder and information text).
  virtual void GroupReopened(const GroupArchive& /*archive*/) {}
};

}  // namespace tamsorix
