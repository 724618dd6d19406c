#pragma once
// Status texts and messages of a running dialog: the texts go into one of
// its controls (the host shows each at once, even while the procedure is
// still working), the messages into message boxes with no owner window.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Dialog.h"
#include "platform/StatusFeedback.h"

namespace tamsorix {

class DialogStatusFeedback : public StatusFeedback {
 public:
  DialogStatusFeedback(Dialog& dialog, int statusControl) : dialog_(dialog), statusControl_(statusControl) {}

  void SetStatus(std::string_view text) override { dialog_.SetDlgItemText(statusControl_, text); }
  void ShowMessage(std::string_view text, std::string_view title) override {
    dialog_.host().MessageBox(NoOwner, text, title);
  }

  Dialog& dialog() { return dialog_; }

 private:
  Dialog& dialog_;
  int statusControl_;
};

// Status texts of work that reports many short steps (a text per block of a
// group copy): a text is passed on at once when the last one was shown at
// least a frame ago; one that comes sooner, and that no eye could tell from
// the next, is held until the next text after the frame, a message, the
// text of rest ("Idle") or the end of the work. The text on the screen is
// so never older than one frame plus one step. Messages pass at once. A
// frame of 0 passes every text.
class PacedStatusFeedback : public StatusFeedback {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds, rising
  PacedStatusFeedback(StatusFeedback& next, std::int64_t frameMilliseconds, Clock now = SteadyMilliseconds)
      : next_(next), frame_(frameMilliseconds), now_(std::move(now)) {}
  ~PacedStatusFeedback() override { Flush(); }
  PacedStatusFeedback(const PacedStatusFeedback&) = delete;
  PacedStatusFeedback& operator=(const PacedStatusFeedback&) = delete;

  void SetStatus(std::string_view text) override {
    const std::int64_t now = now_();
    if (text == IdleStatusText || !shownAt_ || now - *shownAt_ >= frame_) {
      held_.reset();
      next_.SetStatus(text);
      shownAt_ = now;
    } else {
      held_ = std::string(text);
    }
  }
  void ShowMessage(std::string_view text, std::string_view title) override {
    Flush();
    next_.ShowMessage(text, title);
  }
  void ShowFailure(std::string_view text, std::string_view title, std::string_view reason) override {
    Flush();
    next_.ShowFailure(text, title, reason);
  }
  void ShowInterrupted(std::string_view text) override {
    held_.reset();
    next_.ShowInterrupted(text);
  }

  // Shows the held text, if any.
  void Flush() {
    if (!held_) return;
    next_.SetStatus(*held_);
    held_.reset();
    shownAt_ = now_();
  }

 private:
  static std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  StatusFeedback& next_;
  std::int64_t frame_;
  Clock now_;
  std::optional<std::int64_t> shownAt_;
  std::optional<std::string> held_;
};

}  // namespace tamsorix
