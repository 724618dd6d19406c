// The two ways status texts and messages are shown: the terminal's
// progress line and a dialog's status control.
#include <gtest/gtest.h>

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
  for (const Case& c : {Case{true, "One\r\x1b[KTwo lines\r\x1b[KTitle: A message\n"}, Case{false, "Title: A message\n"}}) {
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
  Dialog dialog(t, [](Dialog&, const DialogMessage&) { return false; }, host, 5, MainWindowId);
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
    EXPECT_EQ(out, "Error: Can not open the file. (/data/G.GRP: Permission denied)\nError: Idle text\nFeedback: Interrupted: finishing first.\n")
        << terminal;
  }
}

TEST(DialogStatusFeedback, AFailureShowsTheTextAloneAndAnInterruptTheStatus) {
  DialogTemplate t;
  t.controls = {{7, ControlKind::Static, "Idle", 0, 0, 100, 8, StyleNone}};
  ScriptedHost host;
  Dialog dialog(t, [](Dialog&, const DialogMessage&) { return false; }, host, 5, MainWindowId);
  DialogStatusFeedback feedback(dialog, 7);
  feedback.ShowFailure("Can not open the file.", "Error", "/data/G.GRP: Permission denied");
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Can not open the file."}));
  feedback.ShowInterrupted("Interrupted: finishing first.");
  EXPECT_EQ(dialog.GetDlgItemText(7), "Interrupted: finishing first.");
  EXPECT_EQ(host.MessageTexts().size(), 1u);  // no box in the middle of the work
}

}  // namespace
}  // namespace tamsorix
