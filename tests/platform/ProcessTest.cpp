// The process service on a made program that records its arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/RecordedArguments.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;

// The arguments the made program wrote (zero-terminated each).
std::vector<std::string> Recorded(const TempDir& dir) { return test::ReadRecordedArguments(dir / "args"); }

// Builds a request whose program writes its arguments to "args" in dir, the file Recorded reads
// back. Callers append further variables to environment to choose how the program ends.
ProcessRequest Recorder(const TempDir& dir, std::vector<std::string> arguments) {
  ProcessRequest r;
  r.program = RECORD_ARGUMENTS;
  r.arguments = std::move(arguments);
  r.environment = {{"RECORD_ARGUMENTS_TO", dir / "args"}};
  return r;
}

TEST(RunProcess, ArgumentsArriveUnsplitAndUnexpanded) {
  TempDir dir;
  // A shell or a splitter in between would change these words: the empty one would vanish, "DUKE3D
  // -map E1L1.MAP" would become three, and $HOME and `id` would be replaced. Comparing the whole
  // vector checks their number and order too.
  const std::vector<std::string> words = {"/c",         "DUKE3D -map E1L1.MAP", "",      "a;b",   "$HOME",  "`id`",
                                          "*",          "it's \"quoted\"",      "x > y", "a | b", "%PATH%", "tab\there",
                                          "back\\slash"};
  Result<ProcessExit> run = RunProcess(Recorder(dir, words));
  ASSERT_TRUE(run.ok()) << run.error().message;
  EXPECT_TRUE(run->exited);
  EXPECT_EQ(run->code, 0);
  EXPECT_EQ(Recorded(dir), words);
  EXPECT_FALSE(dir.Exists("y"));  // nothing redirected
}

TEST(RunProcess, ReturnsTheExitCodeOrTheSignal) {
  TempDir dir;
  // 255 is the largest code in the list because a Unix wait status carries only the low eight bits
  // of an exit code.
  for (int code : {0, 1, 3, 255}) {
    ProcessRequest r = Recorder(dir, {});
    r.environment.emplace_back("RECORD_ARGUMENTS_EXIT", std::to_string(code));
    Result<ProcessExit> run = RunProcess(r);
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_TRUE(run->exited);
    EXPECT_EQ(run->code, code);
  }
  // A fresh request, so that no RECORD_ARGUMENTS_EXIT from the loop is left in its environment.
  ProcessRequest r = Recorder(dir, {});
  r.environment.emplace_back("RECORD_ARGUMENTS_SIGNAL", std::to_string(SIGTERM));
  Result<ProcessExit> run = RunProcess(r);
  ASSERT_TRUE(run.ok()) << run.error().message;
  // exited decides which field to read: code after a normal end, signal when a signal ended the
  // program.
  EXPECT_FALSE(run->exited);
  EXPECT_EQ(run->signal, SIGTERM);
}

// What this process ignores or holds (the programs ignore SIGXFSZ and hold
// interrupts while they replace files) is not handed on.
TEST(RunProcess, TheProgramStartsWithDefaultSignalActionsAndNoneBlocked) {
  TempDir dir;
  ::signal(SIGXFSZ, SIG_IGN);
  // A new program inherits both ignored signals and the blocked mask across exec, so one signal is
  // set up each way: SIGXFSZ ignored, SIGTERM blocked.
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_BLOCK, &term, nullptr);
  // With either state inherited, the signal the program sends itself would be dropped or stay
  // pending and could not end it.
  for (int sig : {SIGXFSZ, SIGTERM}) {
    ProcessRequest r = Recorder(dir, {});
    r.environment.emplace_back("RECORD_ARGUMENTS_SIGNAL", std::to_string(sig));
    Result<ProcessExit> run = RunProcess(r);
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_FALSE(run->exited) << sig;
    EXPECT_EQ(run->signal, sig);
  }
  // The mask and the action belong to the whole test process, so both are put back for the tests
  // that follow.
  sigprocmask(SIG_UNBLOCK, &term, nullptr);
  ::signal(SIGXFSZ, SIG_DFL);
}

TEST(RunProcess, AProgramThatCannotStartIsReportedWithItsReason) {
  TempDir dir;
  // This file exists but cannot be executed, which gives a different reason from the missing one
  // beside it.
  dir.Write("plain", "not a program");
  struct Case {
    std::string program;
    std::string reason;
  };
  const Case cases[] = {
      {"tamsorix-no-such-program", "No such file or directory"},
      {dir / "missing", "No such file or directory"},
      {dir / "plain", "Permission denied"},
      {"", "without a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    ProcessRequest r;
    r.program = c.program;
    Result<ProcessExit> run = RunProcess(r);
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error().code, Error::Code::CannotStart);
    // An empty name is found at position 0 of any message, so for the last row it is the reason
    // below that tells.
    EXPECT_NE(run.error().message.find(c.program), std::string::npos) << run.error().message;
    EXPECT_NE(run.error().message.find(c.reason), std::string::npos) << run.error().message;
  }
}

TEST(RunProcess, OutputGoesToTheNamedFileAndOverridesReplaceOurVariables) {
  TempDir dir;
  ::setenv("RECORD_ARGUMENTS_EXIT", "9", 1);
  ProcessRequest r = Recorder(dir, {"x"});
  // The test process has 9 for this variable and the request has 4. Exit code 4 shows that the
  // request's value replaces the inherited one.
  r.environment.emplace_back("RECORD_ARGUMENTS_EXIT", "4");
  r.outputFile = dir / "log";
  Result<ProcessExit> run = RunProcess(r);
  ::unsetenv("RECORD_ARGUMENTS_EXIT");
  ASSERT_TRUE(run.ok()) << run.error().message;
  EXPECT_EQ(run->code, 4);
  EXPECT_EQ(dir.Read("log"), "out\nerr\n");
  EXPECT_EQ(Recorded(dir), std::vector<std::string>{"x"});
}

TEST(FindOnPath, FindsExecutableFilesAlongThePath) {
  // Folder a gets an executable CMD.EXE and a "notes" without execute permission; b gets an
  // executable "notes" and a folder whose mode also has the execute bits.
  TempDir a;
  TempDir b(true);
  a.Write("CMD.EXE", "");
  ::chmod((a / "CMD.EXE").c_str(), 0755);
  a.Write("notes", "");
  b.Write("notes", "");
  ::chmod((b / "notes").c_str(), 0755);
  ::mkdir((b / "folder").c_str(), 0755);
  struct Case {
    std::string name;
    std::string path;
    bool ignoreCase;
    std::string found;
  };
  // An empty found means no match. The search goes on past a file that cannot be executed, so
  // "notes" in a then b gives b's. A folder does not count despite its mode, and a name with a
  // slash is not looked up even when letter case is ignored. The "./notes" row depends on the
  // current folder holding an executable "notes".
  const Case cases[] = {
      {"CMD.EXE", a.path(), false, a / "CMD.EXE"},
      {"cmd.exe", a.path(), false, ""},
      {"cmd.exe", a.path(), true, a / "CMD.EXE"},
      {"cmd.exe", "/nonexistent:" + a.path(), true, a / "CMD.EXE"},
      {"notes", a.path() + ":" + b.path(), false, b / "notes"},  // a's is not executable
      {"notes", a.path() + ":", false, "./notes"},               // an empty entry is the current folder
      {"folder", b.path(), false, ""},
      {"a/CMD.EXE", a.path(), true, ""},
      {"", a.path(), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.path);
    EXPECT_EQ(FindOnPath(c.name, c.path, c.ignoreCase), c.found);
  }
}

TEST(ScriptedHostPrograms, RecordsWhatItWasAskedToRunAndAnswersFromItsQueue) {
  TempDir dir;
  ScriptedHost host;
  // Answers are taken from the front: the first call gets exit code 7, the second the error.
  host.programAnswers.push_back(ProcessExit{true, 7, 0});
  host.programAnswers.push_back(MakeError(Error::Code::CannotStart, "Cannot start x"));
  Result<ProcessExit> first = host.RunProgram(Recorder(dir, {"one"}));
  Result<ProcessExit> second = host.RunProgram(Recorder(dir, {"two"}));
  // The queue is empty by now, so this call gets the default answer, success with code 0.
  Result<ProcessExit> third = host.RunProgram(Recorder(dir, {"three"}));
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->code, 7);
  EXPECT_FALSE(second.ok());
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third->code, 0);
  // The recorder would have made this file had one of the three calls started it.
  EXPECT_FALSE(dir.Exists("args"));  // nothing ran
  const auto calls = host.CallsOf(HostCall::Kind::RunProgram);
  // The call that was answered with an error is recorded like the others.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].process.program, RECORD_ARGUMENTS);
  EXPECT_EQ(calls[2].process.arguments, std::vector<std::string>{"three"});

  // With this set and no answers queued, the same call starts the real program, which then writes
  // its arguments.
  host.runPrograms = true;
  ASSERT_TRUE(host.RunProgram(Recorder(dir, {"real"})).ok());
  EXPECT_EQ(Recorded(dir), std::vector<std::string>{"real"});
}

}  // namespace
}  // namespace tamsorix
