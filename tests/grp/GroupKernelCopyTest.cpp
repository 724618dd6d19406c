// The group operations with a kernel copy that refuses, copies nothing,
// copies a little at a time or fails: every operation still gives exactly
// the right bytes and the same status texts through the buffer, and a full
// disk or a file-size limit met by the kernel's copy is reported with its
// reason, leaving the group as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include "grp/GroupOperations.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::FixtureEntry;
using test::MakeGroupBytes;
using test::PatternBytes;
using test::RecordingFeedback;
using test::TempDir;
using Message = RecordingFeedback::Message;
namespace fs = std::filesystem;

constexpr std::size_t Block = CopyBlockSize;

// Also keeps the reason each failure gives beside its message.
class ReasonFeedback : public RecordingFeedback {
 public:
  std::vector<std::string> reasons;
  void ShowFailure(std::string_view text, std::string_view title, std::string_view reason) override {
    reasons.emplace_back(reason);
    RecordingFeedback::ShowFailure(text, title, reason);
  }
};

enum class Mode { Real, Fails, CopiesNothing, CopiesLittle, CopiesPartThenFails };

struct Kernel {
  const char* what;
  Mode mode;
  int error = 0;
};

void PrintTo(const Kernel& k, std::ostream* os) { *os << k.what; }

// A kernel copy that behaves as `kernel` says.
grp::KernelCopy MakeKernelCopy(const Kernel& kernel) {
  return [kernel, calls = 0](int in, off64_t* inOffset, int out, off64_t* outOffset, std::size_t length,
                             unsigned flags) mutable -> ssize_t {
    ++calls;
    switch (kernel.mode) {
      case Mode::Real: return ::copy_file_range(in, inOffset, out, outOffset, length, flags);
      case Mode::CopiesNothing: return 0;
      case Mode::CopiesLittle:
        return ::copy_file_range(in, inOffset, out, outOffset, std::min<std::size_t>(length, 4096), flags);
      case Mode::CopiesPartThenFails:
        if (calls == 1) return ::copy_file_range(in, inOffset, out, outOffset, length / 2 + 1, flags);
        break;
      case Mode::Fails: break;
    }
    errno = kernel.error;
    return -1;
  };
}

// One operation on a group made in `dir` ("g.grp"): what it leaves (the
// group, or the extracted files one after another) and what it showed.
struct Outcome {
  std::string bytes;
  std::vector<std::string> statuses;
  std::vector<Message> messages;
  std::vector<std::string> reasons;
  std::vector<std::string> files;  // in the group's folder and "out"
  int calls = 0;
};

struct Operation {
  const char* what;
  std::vector<FixtureEntry> entries;  // the group before
  std::function<Result<void>(GroupState&, const TempDir&, GroupFeedback&)> run;
  std::function<std::string(const TempDir&)> result;
};

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// The kernel is asked only where a run's pages line up in both files (its
// two offsets lie equally far into a page), so the sizes below put one run
// of every operation on such offsets: A.DAT at 4096 for the extraction, the
// added file at a multiple of 4096, and C.DAT moved by a multiple of 4096
// when B.DAT is deleted. Blocks are whole pages.
static_assert(CopyBlockSize % 4096 == 0);
const FixtureEntry BigA{"A.DAT", PatternBytes(Block + 5, 1)};
// Before A.DAT in the extracted group: 16 + 4 * 16 + 4016 = 4096.
const FixtureEntry Filler{"FILL.DAT", PatternBytes(4016, 5)};
// After the directory (16 + 3 * 16) and A.DAT: 64 + Block + 5 + 4027.
const FixtureEntry SmallB{"B.DAT", PatternBytes(4027, 2)};
// Deleted: C.DAT moves back by its 4080 bytes and its 16-byte entry.
const FixtureEntry DeletedB{"B.DAT", PatternBytes(4080, 2)};
const FixtureEntry BigC{"C.DAT", PatternBytes(Block + 9, 3)};
const std::string Added = PatternBytes(Block + 77, 4);

std::vector<Operation> Operations() {
  auto group = [](const TempDir& dir) { return dir.Read("g.grp"); };
  auto add = [](AddMethod m) {
    return [m](GroupState& s, const TempDir& dir, GroupFeedback& fb) { return AddEntry(s, dir / "NEW.DAT", m, fb); };
  };
  return {
      {"extract",
       {{"EMPTY.DAT", ""}, Filler, BigA, SmallB},
       [](GroupState& s, const TempDir& dir, GroupFeedback& fb) {
         return ExtractEntries(s, std::vector<int>{0, 2, 3}, dir / "out", fb);
       },
       [](const TempDir& dir) {
         return dir.Read("out/EMPTY.DAT") + "|" + dir.Read("out/A.DAT") + "|" + dir.Read("out/B.DAT");
       }},
      {"add by method 1", {BigA, SmallB}, add(Method1), group},
      {"add by method 2", {BigA, SmallB}, add(Method2), group},
      {"delete",
       {BigA, DeletedB, BigC},
       [](GroupState& s, const TempDir&, GroupFeedback& fb) { return DeleteEntries(s, std::vector<int>{1}, fb); },
       group},
  };
}

// `op` with `copy` as the kernel's copy, its calls counted.
Outcome RunWith(const Operation& op, const grp::KernelCopy& copy) {
  TempDir dir;
  dir.Write("g.grp", MakeGroupBytes(op.entries));
  dir.Write("NEW.DAT", Added);
  fs::create_directory(dir / "out");
  auto state = std::make_unique<GroupState>();
  Outcome o;
  state->kernelCopy = [&o, &copy](int in, off64_t* inOffset, int out, off64_t* outOffset, std::size_t length,
                                  unsigned flags) {
    ++o.calls;
    return copy(in, inOffset, out, outOffset, length, flags);
  };
  ReasonFeedback feedback;
  EXPECT_TRUE(OpenGroup(*state, dir / "g.grp", feedback));
  feedback.Reset();
  const fs::path before = fs::current_path();
  const bool ok = static_cast<bool>(op.run(*state, dir, feedback));
  fs::current_path(before);  // extraction enters its folder
  o.bytes = ok ? op.result(dir) : dir.Read("g.grp");
  o.statuses = feedback.statuses;
  o.messages = feedback.messages;
  o.reasons = feedback.reasons;
  o.files = FilesIn(dir.path());
  return o;
}

Outcome RunWith(const Operation& op, const Kernel& kernel) { return RunWith(op, MakeKernelCopy(kernel)); }

// What each operation must leave, built without the operations.
std::string Expected(const Operation& op) {
  const std::string what = op.what;
  if (what == "extract") return "|" + BigA.data + "|" + SmallB.data;
  if (what == "delete") return MakeGroupBytes({BigA, BigC});
  return MakeGroupBytes({BigA, SmallB, {"NEW.DAT", Added}});
}

class KernelCopyFallbackTest : public ::testing::TestWithParam<Kernel> {};

TEST_P(KernelCopyFallbackTest, EveryOperationGivesTheSameBytesAndTexts) {
  const Kernel& kernel = GetParam();
  for (const Operation& op : Operations()) {
    const Outcome real = RunWith(op, {"real", Mode::Real});
    const Outcome o = RunWith(op, kernel);
    EXPECT_GT(o.calls, 0) << op.what;  // the kernel copy was asked
    EXPECT_TRUE(o.bytes == Expected(op)) << op.what;
    EXPECT_TRUE(o.messages.empty()) << op.what << ": " << (o.messages.empty() ? "" : o.messages[0].text);
    EXPECT_EQ(o.statuses, real.statuses) << op.what;
    EXPECT_EQ(o.files, real.files) << op.what;  // nothing left behind
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelCopyFallbackTest,
                         ::testing::Values(Kernel{"the real copy", Mode::Real},
                                           Kernel{"other file systems", Mode::Fails, EXDEV},
                                           Kernel{"files it cannot copy", Mode::Fails, EINVAL},
                                           Kernel{"a kernel without it", Mode::Fails, ENOSYS},
                                           Kernel{"a file system without it", Mode::Fails, EOPNOTSUPP},
                                           Kernel{"no progress", Mode::CopiesNothing},
                                           Kernel{"a little at a time", Mode::CopiesLittle},
                                           Kernel{"part, then other file systems", Mode::CopiesPartThenFails, EXDEV},
                                           Kernel{"an input or output error", Mode::Fails, EIO}),
                         [](const ::testing::TestParamInfo<Kernel>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The kernel is given only runs whose pages line up; any other run is
// copied through the buffer (faster there) with the same bytes.
TEST(KernelCopyOffsets, OnlyRunsWhosePagesLineUpAreGivenToTheKernel) {
  for (const Operation& op : Operations()) {
    std::vector<std::int64_t> misaligned;
    const Outcome o = RunWith(
        op, [&](int in, off64_t* inOffset, int out, off64_t* outOffset, std::size_t length, unsigned flags) -> ssize_t {
          if ((*inOffset - *outOffset) % 4096 != 0) misaligned.push_back(*inOffset - *outOffset);
          return ::copy_file_range(in, inOffset, out, outOffset, length, flags);
        });
    EXPECT_TRUE(o.messages.empty()) << op.what;
    EXPECT_GT(o.calls, 0) << op.what;
    EXPECT_TRUE(misaligned.empty()) << op.what << ": a run " << misaligned.front() << " bytes apart";
    EXPECT_TRUE(o.bytes == Expected(op)) << op.what;
  }

  // A group whose one entry lies 32 bytes into a page: extracted by the
  // buffer alone, across more than one block.
  const FixtureEntry odd{"ODD.DAT", PatternBytes(2 * Block + 3, 7)};
  const Operation extractOdd{"extract",
                             {odd},
                             [](GroupState& s, const TempDir& dir, GroupFeedback& fb) {
                               return ExtractEntries(s, std::vector<int>{0}, dir / "out", fb);
                             },
                             [](const TempDir& dir) { return dir.Read("out/ODD.DAT"); }};
  const Outcome o = RunWith(extractOdd, {"real", Mode::Real});
  EXPECT_TRUE(o.messages.empty());
  EXPECT_EQ(o.calls, 0);
  EXPECT_TRUE(o.bytes == odd.data);
}

struct WriteFailure {
  int error;
  const char* reason;
};

class KernelCopyWriteFailureTest : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(KernelCopyWriteFailureTest, IsReportedWithItsReasonAndLosesNothing) {
  const WriteFailure& failure = GetParam();
  const Kernel kernel{"fails writing", Mode::CopiesPartThenFails, failure.error};
  const std::string reason = failure.reason;
  for (const Operation& op : Operations()) {
    const Outcome o = RunWith(op, kernel);
    const std::string what = op.what;
    const std::string before = MakeGroupBytes(op.entries);
    EXPECT_TRUE(o.bytes == before) << what;  // the group as it was
    ASSERT_EQ(o.messages.size(), 1u) << what;
    const std::string& text = o.messages[0].text;
    if (what == "extract") {
      EXPECT_EQ(o.messages[0],
                (Message{"Not enough space in target directory/drive.\nStopped at A.DAT.", "Insufficiant Space"}));
      ASSERT_EQ(o.reasons.size(), 1u);
      EXPECT_TRUE(o.reasons[0].ends_with("/out/A.DAT: " + reason)) << o.reasons[0];
      EXPECT_EQ(o.files, (std::vector<std::string>{"NEW.DAT", "g.grp", "out", "out/EMPTY.DAT"}));
    } else {
      const std::string written = what == "add by method 1" ? "Writing to " : "Writing ";
      const std::string file = what == "add by method 1" ? "/g.grp" : "/TMP1.$$$";
      EXPECT_TRUE(text.starts_with(written)) << text;
      EXPECT_NE(text.find(file + " failed (" + reason + "); the group was left as it was."), std::string::npos) << text;
      EXPECT_EQ(o.files, (std::vector<std::string>{"NEW.DAT", "g.grp", "out"})) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, KernelCopyWriteFailureTest,
    ::testing::Values(WriteFailure{ENOSPC, "No space left on device"}, WriteFailure{EFBIG, "File too large"},
                      WriteFailure{EDQUOT, "Disk quota exceeded"}),
    [](const ::testing::TestParamInfo<WriteFailure>& info) {
      return std::string(info.param.error == ENOSPC ? "NoSpace" : info.param.error == EFBIG ? "FileTooLarge" : "Quota");
    });

}  // namespace
}  // namespace tamsorix
