// The "Optimise con file" dialog on the scripted host.
#include "con/ConOptimiserDialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "con/ConOptimise.h"
#include "resources/ConOptimiserTemplate.h"
#include "tests/con/ConTestSupport.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using Kind = HostCall::Kind;
using test::TempDir;

// Every text the status line shows, in order.
class StatusRecorder : public DialogObserver {
 public:
  explicit StatusRecorder(const Dialog& dialog) : dialog_(dialog) {}
  void ControlChanged(int id) override {
    if (id == ConStatusLine) texts.push_back(dialog_.GetDlgItemText(ConStatusLine));
  }
  std::vector<std::string> texts;

 private:
  const Dialog& dialog_;
};

struct Fixture {
  std::unique_ptr<ConState> con = std::make_unique<ConState>();
  ConOptimiserFiles files;
  ScriptedHost host;
  // Runs the dialog with `script`; the dialog is ended afterwards if the
  // script leaves it open.
  void Run(ScriptedHost::DialogScript script) {
    host.dialogScripts.push_back(std::move(script));
    RunConOptimiser(*con, files, host, MainWindowId);
  }
  // Answers the notice with OK, lets `prepare` fill the fields, presses
  // Optimise and gives every status text shown meanwhile, in order.
  std::vector<std::string> OptimiseRecordingStatus(const std::function<void(Dialog&)>& prepare = {}) {
    host.messageAnswers = {MbAnswer::Ok};
    std::vector<std::string> statuses;
    Run([&](Dialog& d) {
      if (prepare) prepare(d);
      StatusRecorder recorder(d);
      d.SetObserver(&recorder);
      d.UserClick(ConOptimise);
      d.SetObserver(nullptr);
      statuses = recorder.texts;
      EXPECT_FALSE(d.HasEnded());
    });
    return statuses;
  }
};

// A small set: a main script that includes a file of definitions.
void WriteScriptSet(const TempDir& dir) {
  dir.Write("GAME.CON",
            "// the main script\r\ninclude defs.con\r\nactor BOSS HEALTH  // a boss\r\n  state  walk\r\nenda\r\n");
  dir.Write("DEFS.CON", "define HEALTH 100\r\n/* block\r\n comment */define BOSS 2630\r\n");
}

TEST(ConOptimiserDialog, TemplateHoldsTheControlsAndTexts) {
  const DialogTemplate& t = ConOptimiserTemplate();
  EXPECT_EQ(t.id, 7);
  EXPECT_EQ(t.title, "Optimise con file");
  const struct {
    int id;
    ControlKind kind;
    const char* text;
  } controls[] = {
      {ConInputLabel, ControlKind::Static, "Original file"},
      {ConInputField, ControlKind::Edit, "GAME.CON"},
      {ConBrowseInput, ControlKind::PushButton, "Browse"},
      {ConOutputLabel, ControlKind::Static, "Optimised file"},
      {ConOutputField, ControlKind::Edit, "TEST.CON"},
      {ConBrowseOutput, ControlKind::PushButton, "Browse"},
      {ConLogBox, ControlKind::AutoCheckBox, "Log file"},
      {ConLogField, ControlKind::Edit, "TEST.LOG"},
      {ConBrowseLog, ControlKind::PushButton, "Browse"},
      {ConOptimise, ControlKind::PushButton, "Optimise"},
      {ConVerboseBox, ControlKind::AutoCheckBox, "Verbose"},
      {ConClose, ControlKind::PushButton, "Close"},
      {ConStatusLabel, ControlKind::Static, "Status:"},
      {ConStatusLine, ControlKind::Static, "Idle"},
      {ConInputFrame, ControlKind::Frame, ""},
      {ConOutputFrame, ControlKind::Frame, ""},
      {ConLogFrame, ControlKind::Frame, ""},
      {ConStatusFrame, ControlKind::Frame, ""},
  };
  for (const auto& c : controls) {
    const ControlTemplate* found = t.Find(c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->kind, c.kind) << c.id;
    EXPECT_EQ(found->text, c.text) << c.id;
  }
  EXPECT_EQ(t.controls.size(), std::size(controls));
  EXPECT_TRUE(t.Find(ConLogBox)->Has(StyleLeftText));
}

TEST(ConOptimiserDialog, StartsWithVerboseCheckedAndIdle) {
  Fixture f;
  f.Run([](Dialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(ConVerboseBox), ButtonChecked);
    EXPECT_EQ(d.IsDlgButtonChecked(ConLogBox), ButtonUnchecked);
    EXPECT_EQ(d.GetDlgItemText(ConStatusLine), "Idle");
  });
  const auto runs = f.host.CallsOf(Kind::RunModal);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateId, 7);
  EXPECT_EQ(runs[0].owner, MainWindowId);
}

// A click that unchecks Verbose or checks Log file is undone at once with
// its status text; any other message puts both back too, Log's text last.
TEST(ConOptimiserDialog, VerboseAndLogAreEnforcedOnEveryMessage) {
  const struct {
    const char* name;
    std::function<void(Dialog&)> act;
    const char* status;
  } cases[] = {
      {"click Verbose", [](Dialog& d) { d.UserClick(ConVerboseBox); }, VerboseEnforcedText},
      {"click Log file", [](Dialog& d) { d.UserClick(ConLogBox); }, LogDisabledText},
      {"both wrong, then another button",
       [](Dialog& d) {
         d.CheckDlgButton(ConVerboseBox, ButtonUnchecked);
         d.CheckDlgButton(ConLogBox, ButtonChecked);
         d.UserClick(ConBrowseLog);  // cancelled by the host
       },
       LogDisabledText},
      {"Verbose wrong, then a help request",
       [](Dialog& d) {
         d.CheckDlgButton(ConVerboseBox, ButtonUnchecked);
         d.RequestHelp(ConInputField);
       },
       VerboseEnforcedText},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Run([&](Dialog& d) {
      c.act(d);
      EXPECT_EQ(d.IsDlgButtonChecked(ConVerboseBox), ButtonChecked) << c.name;
      EXPECT_EQ(d.IsDlgButtonChecked(ConLogBox), ButtonUnchecked) << c.name;
      EXPECT_EQ(d.GetDlgItemText(ConStatusLine), c.status) << c.name;
      EXPECT_FALSE(d.HasEnded()) << c.name;
    });
  }
}

// Each Browse button: its file dialog (kind, filters, extension, flags,
// owner, buffer), the chosen name in its field, the buffer kept for the
// next opening; a cancelled dialog changes nothing.
TEST(ConOptimiserDialog, BrowseButtonsUseTheirDialogsAndBuffers) {
  const struct {
    int button;
    int field;
    Kind kind;
    std::vector<std::pair<std::string, std::string>> filters;
    const char* extension;
    FileName ConOptimiserFiles::*buffer;
  } cases[] = {
      {ConBrowseInput,
       ConInputField,
       Kind::OpenFile,
       {{"Con files", "*.CON"}, {"All", "*.*"}},
       "CON",
       &ConOptimiserFiles::ConInputFileName},
      {ConBrowseOutput,
       ConOutputField,
       Kind::SaveFile,
       {{"Con files", "*.CON"}, {"All", "*.*"}},
       "CON",
       &ConOptimiserFiles::ConOutputFileName},
      {ConBrowseLog,
       ConLogField,
       Kind::SaveFile,
       {{"Log files", "*.LOG"}, {"Text files", "*.TXT"}, {"All", "*.*"}},
       "LOG",
       &ConOptimiserFiles::ConLogFileName},
  };
  for (const auto& c : cases) {
    TempDir dir(true);  // a confirmed choice makes its folder current: go back afterwards
    dir.Write("CHOSEN.CON", "x");
    const std::string chosen = dir / "CHOSEN.CON";
    Fixture f;
    f.host.fileAnswers = {std::nullopt, chosen};
    WindowId window = 0;
    std::string before;
    f.Run([&](Dialog& d) {
      window = d.Window();
      before = d.GetDlgItemText(c.field);
      d.UserClick(c.button);  // cancelled
      EXPECT_EQ(d.GetDlgItemText(c.field), before) << c.button;
      d.UserClick(c.button);
      EXPECT_EQ(d.GetDlgItemText(c.field), chosen) << c.button;
    });
    EXPECT_EQ((f.files.*c.buffer).str(), chosen) << c.button;
    const auto dialogs = f.host.CallsOf(c.kind);
    ASSERT_EQ(dialogs.size(), 2u) << c.button;
    const FileDialogOptions& o = dialogs[1].fileOptions;
    EXPECT_EQ(dialogs[0].text, "") << "the buffer starts empty";
    EXPECT_EQ(o.owner, window) << c.button;
    EXPECT_EQ(o.filterIndex, 1);
    ASSERT_EQ(o.filters.size(), c.filters.size()) << c.button;
    for (std::size_t i = 0; i < c.filters.size(); ++i) {
      EXPECT_EQ(o.filters[i].description, c.filters[i].first);
      EXPECT_EQ(o.filters[i].pattern, c.filters[i].second);
    }
    EXPECT_EQ(o.defaultExtension, c.extension);
    const bool open = c.kind == Kind::OpenFile;
    EXPECT_EQ(o.fileMustExist, open) << c.button;
    EXPECT_TRUE(o.pathMustExist);
    EXPECT_EQ(o.hideReadOnly, !open) << c.button;
    EXPECT_EQ(o.noReadOnlyReturn, !open) << c.button;
    EXPECT_FALSE(o.noChangeDir);

    // The next opening's file dialog starts on the name kept.
    f.host.fileAnswers = {std::nullopt};
    f.Run([&](Dialog& d) { d.UserClick(c.button); });
    const auto again = f.host.CallsOf(c.kind);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2].text, chosen) << c.button;
  }
}

TEST(ConOptimiserDialog, CancelledNoticeReadsAndWritesNothing) {
  TempDir dir(true);
  WriteScriptSet(dir);
  Fixture f;
  f.host.messageAnswers = {MbAnswer::Cancel};
  f.Run([](Dialog& d) { d.UserClick(ConOptimise); });
  const auto boxes = f.host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, OptimiseNoticeText);
  EXPECT_EQ(boxes[0].title, "Inportant message");
  EXPECT_EQ(boxes[0].buttons, MbButtons::OkCancel);
  EXPECT_EQ(boxes[0].owner, NoOwner);
  EXPECT_FALSE(dir.Exists("TEST.CON"));
  EXPECT_TRUE(f.files.ConInputFileName.empty());
  EXPECT_EQ(f.con->ConLength, 0);
}

// With the template's names the script, its includes and the output are
// taken in the current folder; the result is the whole optimisation's, and
// the status line shows each text as it comes and ends at "Idle".
TEST(ConOptimiserDialog, OptimisesTheTemplateNamesInTheCurrentFolder) {
  TempDir dir(true);
  WriteScriptSet(dir);
  Fixture f;
  const std::vector<std::string> statuses = f.OptimiseRecordingStatus();
  EXPECT_EQ(f.host.Count(Kind::MessageBox), 1);  // the notice alone
  EXPECT_EQ(f.files.ConInputFileName.str(), "GAME.CON");
  EXPECT_EQ(f.files.ConOutputFileName.str(), "TEST.CON");
  EXPECT_EQ(f.files.ConLogFileName.str(), "TEST.LOG");
  EXPECT_FALSE(dir.Exists("TEST.LOG"));

  // The same files through the optimisation itself.
  auto direct = std::make_unique<ConState>();
  test::RecordingReporter reporter;
  ASSERT_TRUE(OptimiseConScript(*direct, "GAME.CON", "DIRECT.CON", reporter));
  EXPECT_EQ(dir.Read("TEST.CON"), dir.Read("DIRECT.CON"));
  EXPECT_EQ(dir.Read("TEST.CON").find("HEALTH"), std::string::npos);
  EXPECT_NE(dir.Read("TEST.CON").find("2630"), std::string::npos);
  ASSERT_GE(statuses.size(), 4u);
  EXPECT_EQ(statuses.front(), "Opening main file");
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Including defs.con"), statuses.end());
  EXPECT_EQ(statuses[statuses.size() - 2], "Writing output to file");
  EXPECT_EQ(statuses.back(), "Idle");
  EXPECT_EQ(statuses, reporter.statuses);
}

// The output is written only after every pass: a missing include leaves an
// earlier output byte for byte, and an input that cannot be opened too.
TEST(ConOptimiserDialog, FailedRunsLeaveTheOutputAsItWas) {
  const struct {
    const char* name;
    const char* main;  // nullptr: no main script
    const char* message;
    const char* status;
  } cases[] = {
      {"missing include", "include GONE.CON\r\nactor A enda\r\n", "Can't open include file", "Including GONE.CON"},
      {"missing script", nullptr, "Can't open input file", "Opening main file"},
  };
  for (const auto& c : cases) {
    TempDir dir(true);
    if (c.main) dir.Write("GAME.CON", c.main);
    dir.Write("TEST.CON", "the earlier output");
    Fixture f;
    f.host.messageAnswers = {MbAnswer::Ok};
    f.Run([&](Dialog& d) {
      d.UserClick(ConOptimise);
      EXPECT_EQ(d.GetDlgItemText(ConStatusLine), c.status) << c.name;
    });
    EXPECT_EQ(dir.Read("TEST.CON"), "the earlier output") << c.name;
    const auto boxes = f.host.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u) << c.name;
    EXPECT_EQ(boxes[1].text, c.message) << c.name;
    EXPECT_EQ(boxes[1].title, "Feedback");
    EXPECT_EQ(boxes[1].owner, NoOwner);
  }
}

// An output that could not be written is said first, before the passes
// run: a script whose include is missing shows "Can't open output file"
// alone, and nothing is made, opened or changed.
TEST(ConOptimiserDialog, AnOutputThatCannotBeWrittenIsSaidBeforeThePassesRun) {
  const struct {
    const char* name;
    std::function<void(const TempDir&)> make;
    const char* output;
  } cases[] = {
      {"missing folder", [](const TempDir&) {}, "GONE/TEST.CON"},
      {"folder", [](const TempDir& d) { std::filesystem::create_directory(d / "TEST.CON"); }, "TEST.CON"},
      {"write-protected output",
       [](const TempDir& d) {
         d.Write("TEST.CON", "the earlier output");
         ::chmod((d / "TEST.CON").c_str(), 0444);
       },
       "TEST.CON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(true);
    dir.Write("GAME.CON", "include GONE.CON\r\nactor A enda\r\n");
    c.make(dir);
    const auto listing = [&] {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        names.push_back(e.path().string());
      std::sort(names.begin(), names.end());
      return names;
    };
    const std::vector<std::string> before = listing();
    Fixture f;
    const std::vector<std::string> statuses =
        f.OptimiseRecordingStatus([&](Dialog& d) { d.UserType(ConOutputField, c.output); });
    const auto boxes = f.host.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Can't open output file");
    EXPECT_EQ(boxes[1].title, "Feedback");
    EXPECT_EQ(statuses, std::vector<std::string>{"Opening main file"});
    EXPECT_EQ(listing(), before);
    if (std::filesystem::is_regular_file(dir / "TEST.CON")) {
      EXPECT_EQ(dir.Read("TEST.CON"), "the earlier output");
    }
  }
}

// Types `name` into `field`, presses Optimise and checks that the name was
// refused: one notice, then the refusal; nothing written.
void ExpectNameRefused(int field, const std::string& name) {
  TempDir dir(true);
  WriteScriptSet(dir);
  Fixture f;
  f.host.messageAnswers = {MbAnswer::Ok};
  f.Run([&](Dialog& d) {
    d.UserType(field, name);
    d.UserClick(ConOptimise);
  });
  const auto boxes = f.host.CallsOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 2u) << field;
  EXPECT_NE(boxes[1].text.find("longer than 255 characters"), std::string::npos) << field;
  EXPECT_FALSE(dir.Exists("TEST.CON")) << field;
  EXPECT_EQ(f.con->ConLength, 0) << field;
}

// A field longer than 255 characters is refused, never cut to another name.
TEST(ConOptimiserDialog, OverlongNamesAreRefused) {
  for (int field : {ConInputField, ConOutputField, ConLogField})
    ExpectNameRefused(field, std::string(255, 'A') + "B.CON");
}

// The longest name a field takes is 255 characters; 256 are refused.
TEST(ConOptimiserDialog, NamesOf255CharactersAreTakenAnd256Refused) {
  const std::string input255 = std::string(251, 'G') + ".CON";
  const std::string output255 = std::string(251, 'O') + ".CON";
  ASSERT_EQ(input255.size(), 255u);
  TempDir dir(true);
  WriteScriptSet(dir);
  dir.Write(input255, dir.Read("GAME.CON"));
  Fixture f;
  f.host.messageAnswers = {MbAnswer::Ok, MbAnswer::Ok, MbAnswer::Ok};
  f.Run([&](Dialog& d) {
    d.UserType(ConInputField, input255);
    d.UserType(ConOutputField, output255);
    d.UserClick(ConOptimise);
  });
  for (const auto& box : f.host.CallsOf(Kind::MessageBox))
    EXPECT_EQ(box.text.find("longer than 255 characters"), std::string::npos) << box.text;
  EXPECT_TRUE(dir.Exists(output255));
  EXPECT_GT(f.con->ConLength, 0);
  for (int field : {ConInputField, ConOutputField, ConLogField})
    ExpectNameRefused(field, std::string(252, 'A') + ".CON");
}

TEST(ConOptimiserDialog, CloseEscapeAndTheCloseBoxEndIt) {
  const std::function<void(Dialog&)> ways[] = {
      [](Dialog& d) { d.UserClick(ConClose); },
      [](Dialog& d) { d.PressEscape(); },
      [](Dialog& d) { d.RequestClose(); },
  };
  for (const auto& way : ways) {
    Fixture f;
    bool ended = false;
    f.Run([&](Dialog& d) {
      way(d);
      ended = d.HasEnded();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.host.Count(Kind::MessageBox), 0);
  }
}

// Enter runs the optimisation (the default button), it does not close.
TEST(ConOptimiserDialog, EnterOptimises) {
  Fixture f;
  f.host.messageAnswers = {MbAnswer::Cancel};
  f.Run([](Dialog& d) {
    d.PressEnter();
    EXPECT_FALSE(d.HasEnded());
  });
  ASSERT_EQ(f.host.Count(Kind::MessageBox), 1);
  EXPECT_EQ(f.host.MessageTexts()[0], OptimiseNoticeText);
}

}  // namespace
}  // namespace tamsorix
