#pragma once
// Status texts and messages of a running dialog: the texts go into one of
// its controls (the host shows each at once, even while the procedure is
// still working), the messages into message boxes with no owner window.
#include "platform/Dialog.h"
#include "platform/StatusFeedback.h"

namespace tamsorix {

class DialogStatusFeedback : public StatusFeedback {
 public:
  DialogStatusFeedback(Dialog& dialog, int statusControl) : dialog_(dialog), statusControl_(statusControl) {}

  void SetStatus(std::string_view text) override { dialog_.SetDlgItemText(statusControl_, text); }
  void ShowMessage(std::string_view text, std::string_view title) override { dialog_.host().MessageBox(NoOwner, text, title); }

  Dialog& dialog() { return dialog_; }

 private:
  Dialog& dialog_;
  int statusControl_;
};

}  // namespace tamsorix
