// The two ways status texts and messages are shown: the terminal's
// progress line and a dialog's status control.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogStatus.h"
#include "platform/TerminalProgress.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

// What a TerminalProgress writes for `run` on a terminal or elsewhere.
std::string Written(bool terminal, const std::function<void(TerminalProgress&)>& run) {
  std::FILE* f = std::tmpfile();
  {
    TerminalProgress progress(f, terminal);
    run(progress);
  }
  std::string out;
  std::rewind(f);
  char buffer[256];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return out;
}

TEST(TerminalProgress, StatusTextsShareOneLineOnATerminalOnly) {
  struct Case {
    bool terminal;
    std::string expected;
  };
  for (const Case& c :
       {Case{true, "One\r\x1b[KTwo lines\r\x1b[KTitle: A message\n"}, Case{false, "Title: A message\n"}}) {
    const std::string out = Written(c.terminal, [](TerminalProgress& p) {
      p.SetStatus("One");
      p.SetStatus("Two\nlines");
      p.ShowMessage("A message", "Title");
      p.SetStatus("Idle");
      p.SetStatus("Last");
    });
    // The last text is cleared when the printer goes.
    EXPECT_EQ(out, c.expected + (c.terminal ? "Last\r\x1b[K" : "")) << c.terminal;
  }
}

TEST(DialogStatusFeedback, TextsGoToTheControlAndMessagesToOwnerlessBoxes) {
  DialogTemplate t;
  t.controls = {{120, ControlKind::Static, "Idle", 0, 0, 100, 8, StyleNone}};
  ScriptedHost host;
  Dialog dialog(
      t, [](Dialog&, const DialogMessage&) { return false; }, host, 5, MainWindowId);
  DialogStatusFeedback feedback(dialog, 120);
  feedback.SetStatus("Writing header");
  EXPECT_EQ(dialog.GetDlgItemText(120), "Writing header");
  feedback.ShowMessage("Disk full", "Error");
  const std::vector<HostCall> boxes = host.CallsOf(HostCall::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, NoOwner);
  EXPECT_EQ(boxes[0].text, "Disk full");
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].buttons, MbButtons::Ok);
}

TEST(TerminalProgress, FailuresAddTheirReasonAndInterruptsAreMessageLines) {
  for (bool terminal : {true, false}) {
    const std::string out = Written(terminal, [](TerminalProgress& p) {
      p.ShowFailure("Can not open the file.", "Error", "/data/G.GRP: Permission denied");
      p.ShowFailure("Idle text", "Error", "");
      p.ShowInterrupted("Interrupted: finishing first.");
    });
    EXPECT_EQ(out,
              "Error: Can not open the file. (/data/G.GRP: Permission denied)\nError: Idle text\nFeedback: "
              "Interrupted: finishing first.\n")
        << terminal;
  }
}

TEST(DialogStatusFeedback, AFailureShowsTheTextAloneAndAnInterruptTheStatus) {
  DialogTemplate t;
  t.controls = {{7, ControlKind::Static, "Idle", 0, 0, 100, 8, StyleNone}};
  ScriptedHost host;
  Dialog dialog(
      t, [](Dialog&, const DialogMessage&) { return false; }, host, 5, MainWindowId);
  DialogStatusFeedback feedback(dialog, 7);
  feedback.ShowFailure("Can not open the file.", "Error", "/data/G.GRP: Permission denied");
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Can not open the file."}));
  feedback.ShowInterrupted("Interrupted: finishing first.");
  EXPECT_EQ(dialog.GetDlgItemText(7), "Interrupted: finishing first.");
  EXPECT_EQ(host.MessageTexts().size(), 1u);  // no box in the middle of the work
}

// Records what reaches it, in order.
class RecordingFeedback : public StatusFeedback {
 public:
  void SetStatus(std::string_view text) override { seen.push_back("status " + std::string(text)); }
  void ShowMessage(std::string_view text, std::string_view title) override {
    seen.push_back("message " + std::string(title) + ": " + std::string(text));
  }
  std::vector<std::string> seen;
};

TEST(PacedStatusFeedback, TextsWithinAFrameWaitForTheNextTextAMessageOrTheEnd) {
  RecordingFeedback shown;
  std::int64_t now = 1000;
  {
    PacedStatusFeedback paced(shown, 16, [&] { return now; });
    paced.SetStatus("A - 0/3");  // the first text shows at once
    now += 5;
    paced.SetStatus("A - 1/3");  // within the frame: held
    now += 5;
    paced.SetStatus("A - 2/3");  // held in place of the one before
    EXPECT_EQ(shown.seen, (std::vector<std::string>{"status A - 0/3"}));
    now += 20;
    paced.SetStatus("B - 0/9");  // a frame later: shown, the held one dropped
    now += 1;
    paced.SetStatus("B - 9/9");
    paced.ShowMessage("Done.", "Feedback");  // the held text shows first
    now += 1;
    paced.SetStatus("C - 0/1");
    now += 1;
    paced.SetStatus("Idle");  // the text of rest always shows, nothing stays held
    now += 1;
    paced.SetStatus("D - 0/1");  // held until the work ends
  }
  EXPECT_EQ(shown.seen, (std::vector<std::string>{"status A - 0/3", "status B - 0/9", "status B - 9/9",
                                                  "message Feedback: Done.", "status Idle", "status D - 0/1"}));
  // With no frame, every text passes.
  shown.seen.clear();
  {
    PacedStatusFeedback every(shown, 0, [&] { return now; });
    every.SetStatus("E");
    every.SetStatus("F");
  }
  EXPECT_EQ(shown.seen, (std::vector<std::string>{"status E", "status F"}));
}

}  // namespace
}  // namespace tamsorix
