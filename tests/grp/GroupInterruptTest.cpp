// Interrupts (SIGINT, SIGTERM, SIGHUP) during the group operations, each in
// a child process that sends the signal to itself at a chosen status text:
// the operation reaches a state that loses nothing, then the signal ends
// the child as it would have.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "grp/GroupOperations.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::FixtureEntry;
using test::MakeGroupBytes;
using test::PatternBytes;
using test::TempDir;
namespace fs = std::filesystem;

// The large entries and files below are a little longer than one block, so copying any of them
// takes more than one step.
constexpr std::size_t Block = CopyBlockSize;

// Raises `sig` at the first status text that starts with `at`; every
// message goes at once to a file, since the child does not outlive the
// operation.
class SignallingFeedback : public GroupFeedback {
 public:
  // `at` is a prefix and not a whole text, so a status that goes on with progress numbers still
  // matches.
  SignallingFeedback(std::string at, int sig, std::string log) : at_(std::move(at)), sig_(sig), log_(std::move(log)) {}
  void SetStatus(std::string_view text) override {
    if (!raised_ && text.starts_with(at_)) {
      // Limits the child to one signal, although later texts may begin with the same prefix.
      raised_ = true;
      ::raise(sig_);
    }
  }
  void ShowMessage(std::string_view text, std::string_view title) override {
    // The temporary stream is closed at the end of the statement, which puts the text in the file
    // before the signal can end the process. Appending keeps the earlier lines and their order.
    std::ofstream(log_, std::ios::app) << title << ": " << text << "\n";
  }
  void ShowInterrupted(std::string_view text) override {
    // The separate label lets a test tell the notice from the final error and see which came
    // first.
    std::ofstream(log_, std::ios::app) << "Interrupted notice: " << text << "\n";
  }

 private:
  std::string at_;
  int sig_;
  std::string log_;
  bool raised_ = false;
};

// How the child ended and everything it logged, gathered after its end.
struct Outcome {
  test::ChildResult child;
  std::string messages;
};

// Opens dir/g.grp in a child and runs `operation` there with the feedback.
Outcome RunInterrupted(const TempDir& dir, const std::string& at, int sig,
                       const std::function<Result<void>(GroupState&, GroupFeedback&)>& operation) {
  const TempDir logs;  // outside the folder compared
  const std::string log = logs / "messages.txt";
  Outcome o;
  o.child = test::RunInChild([&] {
    // A disposition is inherited, so a SIGHUP ignored by whoever started the tests (as under
    // nohup) would otherwise leave the child alive.
    std::signal(sig, SIG_DFL);
    auto state = std::make_unique<GroupState>();
    test::RecordingFeedback quiet;
    // Opening uses its own feedback, so its status texts cannot trigger the signal early. Exit
    // code 10 sets a failed open apart from 0, an operation that returned without being ended.
    if (!OpenGroup(*state, dir / "g.grp", quiet)) return 10;
    SignallingFeedback feedback(at, sig, log);
    operation(*state, feedback);
    return 0;  // the signal should end the child before this
  });
  // If nothing was logged the file does not exist, and reading the unopened stream gives an empty
  // string.
  std::ifstream in(log);
  o.messages.assign(std::istreambuf_iterator<char>(in), {});
  return o;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. Sorting by byte puts capitals first, so "NEW.DAT"
  // comes before "g.grp" in the lists expected below.
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<FixtureEntry> Entries{{"A.DAT", PatternBytes(Block + 300, 1)},
                                        {"B.DAT", PatternBytes(Block + 20, 2)}};

TEST(GroupInterruptTest, Method2StopsRemovesItsCopyAndKeepsTheGroup) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    const std::string before = MakeGroupBytes(Entries);
    dir.Write("g.grp", before);
    dir.Write("NEW.DAT", PatternBytes(Block + 5, 3));
    const Outcome o = RunInterrupted(dir, "Writing data", sig, [&](GroupState& s, GroupFeedback& fb) {
      return AddEntry(s, dir / "NEW.DAT", Method2, fb);
    });
    EXPECT_FALSE(o.child.exited) << "signal " << sig << ": exit code " << o.child.code;
    // For a child that did not exit by itself, the code is the number of the signal that ended it.
    EXPECT_EQ(o.child.code, sig);
    EXPECT_EQ(
        o.messages,
        "Interrupted notice: Interrupted: stopping and removing the temporary copy; the group is left as it was.\n"
        "Error: Adding NEW.DAT was interrupted; the group was left as it was.\n");
    EXPECT_TRUE(dir.Read("g.grp") == before);
    // Only the two files the test wrote remain, so the temporary copy is gone.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"NEW.DAT", "g.grp"}));
  }
}

TEST(GroupInterruptTest, DeleteStopsRemovesItsCopyAndKeepsTheGroup) {
  TempDir dir;
  const std::string before = MakeGroupBytes(Entries);
  dir.Write("g.grp", before);
  // The signal comes at the header's status text here, so a stop at that stage must clean up just
  // as one among the data does.
  const Outcome o = RunInterrupted(dir, "Writing header block", SIGTERM, [&](GroupState& s, GroupFeedback& fb) {
    return DeleteEntries(s, std::vector<int>{0}, fb);
  });
  EXPECT_FALSE(o.child.exited) << o.child.code;
  EXPECT_EQ(o.child.code, SIGTERM);
  EXPECT_EQ(o.messages,
            "Interrupted notice: Interrupted: stopping and removing the temporary copy; the group is left as it was.\n"
            "Error: Deleting was interrupted; the group was left as it was.\n");
  EXPECT_TRUE(dir.Read("g.grp") == before);
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"g.grp"}));
}

TEST(GroupInterruptTest, Method1FinishesTheChangeInPlaceFirst) {
  TempDir dir;
  dir.Write("g.grp", MakeGroupBytes(Entries));
  const std::string added = PatternBytes(Block + 9, 4);
  dir.Write("NEW.DAT", added);
  // The longer prefix passes over a plain "Writing data" and waits for a text that goes on after
  // the dash.
  const Outcome o = RunInterrupted(dir, "Writing data  -  ", SIGINT, [&](GroupState& s, GroupFeedback& fb) {
    return AddEntry(s, dir / "NEW.DAT", Method1, fb);
  });
  EXPECT_FALSE(o.child.exited) << o.child.code;
  EXPECT_EQ(o.child.code, SIGINT);
  // Only the notice appears and no error follows, because the addition is completed before the
  // signal takes effect.
  EXPECT_EQ(o.messages,
            "Interrupted notice: Interrupted: the group is changed in place, so the change is finished first.\n");
  // The finished group has the new entry last in both directory and data, with the old entries
  // unchanged before it.
  std::vector<FixtureEntry> after = Entries;
  after.push_back({"NEW.DAT", added});
  EXPECT_TRUE(dir.Read("g.grp") == MakeGroupBytes(after));
}

TEST(GroupInterruptTest, ExtractRemovesThePartialFileAndStops) {
  TempDir dir;
  // A.DAT is complete before the signal, BIG.DAT is under way when it comes, and C.DAT is still
  // waiting.
  dir.Write("g.grp", MakeGroupBytes({{"A.DAT", "aaaa"}, {"BIG.DAT", PatternBytes(Block + 50, 5)}, {"C.DAT", "c"}}));
  fs::create_directory(dir / "out");
  // A file of the same name stands in the way. It must survive the interrupted extraction, so the
  // partial data may not be written over it.
  dir.Write("out/BIG.DAT", "the user's own file");
  const Outcome o = RunInterrupted(dir, "BIG.DAT", SIGHUP, [&](GroupState& s, GroupFeedback& fb) {
    return ExtractEntries(s, std::vector<int>{0, 1, 2}, dir / "out", fb);
  });
  EXPECT_FALSE(o.child.exited) << o.child.code;
  EXPECT_EQ(o.child.code, SIGHUP);
  EXPECT_EQ(o.messages,
            "Interrupted notice: Interrupted: stopping; a file being written is removed.\n"
            "Error: Extracting was interrupted at BIG.DAT; it and the entries after it were not extracted.\n");
  // A.DAT stays because it was finished, and C.DAT was not begun.
  EXPECT_EQ(FilesIn(dir / "out"), (std::vector<std::string>{"A.DAT", "BIG.DAT"}));
  EXPECT_EQ(dir.Read("out/BIG.DAT"), "the user's own file");
}

}  // namespace
}  // namespace tamsorix
