/*
 * Checks opening, creating, extracting, adding, deleting, replacing and reopening of group
 * archives against real files in a temporary folder. Each test builds its own Fixture, writes a
 * group from a list of entries, runs one or more operations on the shared GroupState, and then
 * compares three things: the bytes on disk, the directory held in memory, and what the
 * RecordingFeedback collected. Expected group bytes come from MakeGroupBytes, not from the
 * operations under test. Failure tests also list the folder, so that a forgotten temporary or
 * partial file shows up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "grp/GroupOperations.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::FileSizeLimit;
using test::FixtureEntry;
using test::MakeGroupBytes;
using test::PatternBytes;
using test::RecordingFeedback;
using test::TempDir;
using Message = RecordingFeedback::Message;
namespace fs = std::filesystem;

// Test data is sized relative to the copy block, so that entries of exactly one block, two blocks,
// or a block and a bit hit the edges of the copy loops whatever its value is.
constexpr std::size_t Block = CopyBlockSize;

std::string Str(std::int64_t v) { return std::to_string(v); }

// A group state and a folder (the current one for the test) holding g.grp.
struct Fixture {
  // Must stay ahead of group, whose initializer uses it. Being declared first, it is also
  // destroyed last, after the state and the feedback.
  TempDir dir{true};
  std::unique_ptr<GroupState> state = std::make_unique<GroupState>();
  RecordingFeedback feedback;
  std::string group = dir / "g.grp";

  // Replaces g.grp on disk without touching the state, so a test can also use it to change the
  // file underneath an already open group.
  void Write(const std::vector<FixtureEntry>& entries) { test::WriteFileBytes(group, MakeGroupBytes(entries)); }
  std::string Bytes() const { return test::ReadFileBytes(group); }
  // Leaves the feedback empty, so later checks see only what the operation under test reported.
  // The ASSERT returns from this helper only, not from the calling test, and it needs the void
  // return type.
  void Open(const std::vector<FixtureEntry>& entries) {
    Write(entries);
    ASSERT_TRUE(OpenGroup(*state, group, feedback));
    feedback.Reset();
  }
  // The order of a directory_iterator is unspecified, hence the sort. It goes by character code,
  // so upper case comes before lower case: expected lists have "NEW.DAT" ahead of "g.grp".
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Selects the entire archive as ascending indices, 0 to count - 1, the form in which the
// operations take a selection.
std::vector<int> All(const GroupArchive& a) {
  std::vector<int> v;
  for (int i = 0; i < a.count; ++i) v.push_back(i);
  return v;
}

TEST(OpenGroupTest, FillsTheArchiveAndTheLists) {
  Fixture f;
  f.Write({{"E1L1.MAP", "abc"}, {"ABCDEFGHIJKL", "0123456789"}, {"EMPTY", ""}});
  ASSERT_TRUE(OpenGroup(*f.state, f.group, f.feedback));
  const GroupArchive& a = f.state->archive;
  EXPECT_TRUE(a.open);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.path.str(), fs::path(f.group).lexically_normal().string());
  // A 16-byte header, three directory records of 16 bytes each, and 3 + 10 + 0 bytes of data make
  // 77, the size that the information text below must show as well.
  EXPECT_EQ(a.fileLength, 16 + 48 + 13);
  EXPECT_EQ(a.totalDataSize, 13);
  EXPECT_EQ(f.feedback.names, (std::vector<std::string>{"E1L1.MAP", "ABCDEFGHIJKL", "EMPTY"}));
  EXPECT_EQ(f.feedback.sizes, (std::vector<std::string>{"3", "10", "0"}));
  EXPECT_TRUE(f.feedback.messages.empty());
  // The lookup ignores case but compares the full name: "E1L1" does not find "E1L1.MAP". The
  // second name uses all 12 characters, so it also covers a name with no room left after it.
  EXPECT_EQ(FindGroupEntry(a, "e1l1.map"), 0);
  EXPECT_EQ(FindGroupEntry(a, "abcdefghijkl"), 1);
  EXPECT_EQ(FindGroupEntry(a, "E1L1"), -1);
  EXPECT_EQ(GroupInfoText(a), "File name: g.grp\nFile size: 77\nNumber of entries: 3\nTotal data size: 13");
}

// A refused file must not disturb what is already open, so every round checks that KEEP.DAT is
// still the one entry in memory and that no names were sent to the list.
TEST(OpenGroupTest, RefusalsShowTheirMessageAndKeepTheOpenGroup) {
  Fixture f;
  f.Open({{"KEEP.DAT", "keep"}});
  struct Case {
    std::string bytes;
    const char* message;
  };
  // The cases fail at successive points: 6 bytes are too few for a 16-byte header, then a full
  // header has the wrong signature, and last a 32-byte file has an entry that claims 2000 bytes of
  // data.
  const Case cases[] = {
      {"Zorbel", "Error while reading from file."},
      {MakeGroupBytes({}, "zorbelthwick"), "File seems to be of a different format."},
      {MakeGroupBytes({{"A", "", 2000}}), "The data of entry 0 (A) runs past the end of the file."},
  };
  for (const Case& c : cases) {
    f.dir.Write("bad.grp", c.bytes);
    f.feedback.Reset();
    EXPECT_FALSE(OpenGroup(*f.state, f.dir / "bad.grp", f.feedback));
    EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{c.message, "Error"}}));
    EXPECT_TRUE(f.feedback.names.empty());
    EXPECT_EQ(f.state->archive.count, 1);
    EXPECT_EQ(f.state->archive.entries[0].DisplayName(), "KEEP.DAT");
  }
  f.feedback.Reset();
  EXPECT_FALSE(OpenGroup(*f.state, f.dir / "missing.grp", f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Can not open the file.", "Error"}}));
}

TEST(OpenGroupTest, FindsTheFileIgnoringCase) {
  Fixture f;
  test::WriteFileBytes(f.dir / "DUKE3D.GRP", MakeGroupBytes({{"A", "a"}}));
  ASSERT_TRUE(OpenGroup(*f.state, f.dir / "duke3d.grp", f.feedback));
  EXPECT_EQ(f.state->archive.count, 1);
}

// Starting from a group with data proves that creating over an existing file discards the old
// contents instead of writing a header over their start.
TEST(CreateGroupTest, WritesSixteenBytesAndReplacesAFile) {
  Fixture f;
  f.Write({{"OLD.DAT", "old data"}});
  ASSERT_TRUE(CreateGroup(*f.state, f.group, f.feedback));
  EXPECT_EQ(f.Bytes(), MakeGroupBytes({}));
  EXPECT_EQ(f.Bytes().size(), 16u);
  EXPECT_TRUE(f.state->archive.open);
  EXPECT_EQ(f.state->archive.count, 0);
  EXPECT_EQ(f.state->archive.fileLength, 16);
  // With no directory records and no data, the end of the data coincides with the end of the
  // 16-byte header.
  EXPECT_EQ(f.state->archive.endOfData, 16);
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp"}));
  f.feedback.Reset();
  // Creating does not make missing folders; it fails with the same message as an open that finds
  // no file.
  EXPECT_FALSE(CreateGroup(*f.state, f.dir / "no-folder/x.grp", f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Can not open the file.", "Error"}}));
}

TEST(ExtractTest, EveryEntryGivesItsExactBytes) {
  Fixture f;
  const std::string exact = PatternBytes(Block, 1), twice = PatternBytes(2 * Block, 2), small = PatternBytes(1000, 3);
  f.Open({{"EMPTY.DAT", ""}, {"EXACT.DAT", exact}, {"TWICE.DAT", twice}, {"SMALL.DAT", small}});
  fs::create_directory(f.dir / "out");
  ASSERT_TRUE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.dir.Read("out/EMPTY.DAT"), "");
  // An entry without data must still create a file, which the comparison of contents does not
  // establish on its own.
  EXPECT_TRUE(f.dir.Exists("out/EMPTY.DAT"));
  EXPECT_EQ(f.dir.Read("out/EXACT.DAT"), exact);
  EXPECT_EQ(f.dir.Read("out/TWICE.DAT"), twice);
  EXPECT_EQ(f.dir.Read("out/SMALL.DAT"), small);
  const std::string b = Str(Block), b2 = Str(2 * Block);
  // The number counts down the bytes still to be written, one block at a time, and a final text on
  // a second line shows 0. TWICE.DAT therefore gives 2 * Block, Block and 0, while an entry of
  // exactly one block gets no extra round. The empty entry shows 0/0 once, without the final text,
  // and Idle comes once after the last entry.
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{
                                     "EMPTY.DAT  -  0/0",
                                     "EXACT.DAT  -  " + b + "/" + b,
                                     "EXACT.DAT\n 0/" + b,
                                     "TWICE.DAT  -  " + b2 + "/" + b2,
                                     "TWICE.DAT  -  " + b + "/" + b2,
                                     "TWICE.DAT\n 0/" + b2,
                                     "SMALL.DAT  -  1000/1000",
                                     "SMALL.DAT\n 0/1000",
                                     "Idle",
                                 }));
  EXPECT_TRUE(f.feedback.messages.empty());
  // The destination became the current folder.
  EXPECT_EQ(fs::current_path(), fs::path(f.dir / "out"));
}

TEST(ExtractTest, SelectedEntriesOnlyAndEmptySelection) {
  Fixture f;
  f.Open({{"A.DAT", "a"}, {"B.DAT", "bb"}, {"C.DAT", "ccc"}});
  fs::create_directory(f.dir / "out");
  const std::vector<int> some{0, 2};
  // The trailing slash is deliberate input: the destination has to work with and without one.
  ASSERT_TRUE(ExtractEntries(*f.state, some, f.dir / "out/", f.feedback));
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT", "C.DAT"}));
  EXPECT_EQ(f.dir.Read("out/C.DAT"), "ccc");
  f.feedback.Reset();
  // Selecting nothing counts as success and only returns the status to Idle.
  ASSERT_TRUE(ExtractEntries(*f.state, {}, "", f.feedback));
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Idle"}));
  // An empty destination is the current folder.
  const std::vector<int> second{1};
  // The first extraction made out the current folder, so B.DAT is expected there and not beside
  // the group.
  ASSERT_TRUE(ExtractEntries(*f.state, second, "", f.feedback));
  EXPECT_EQ(f.dir.Read("out/B.DAT"), "bb");
}

TEST(ExtractTest, AnExistingFileOfTheSameNameIgnoringCaseIsReplaced) {
  Fixture f;
  f.Open({{"E1L1.MAP", "new map"}, {"GAME.CON", "con"}});
  fs::create_directory(f.dir / "out");
  // The old contents are longer than the new ones, so a replacement that left the tail of the old
  // file in place would fail the comparison below.
  f.dir.Write("out/e1l1.map", "old map, longer than the new one");
  ASSERT_TRUE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  // The name already on disk keeps its spelling: the entry E1L1.MAP ends up in e1l1.map, and no
  // second file appears.
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"GAME.CON", "e1l1.map"}));
  EXPECT_EQ(f.dir.Read("out/e1l1.map"), "new map");
}

// G.GRP matches the group's own name g.grp when case is ignored, and the destination is the
// group's folder. Writing the entry would destroy the source of the entries after it. The call
// returns false, yet B.DAT is still extracted.
TEST(ExtractTest, AnEntryNamedLikeTheGroupDoesNotOverwriteIt) {
  Fixture f;
  f.Open({{"G.GRP", "inner"}, {"B.DAT", "b"}});
  const std::string before = f.Bytes();
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir.path(), f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{
                {"The entry G.GRP would overwrite the group file itself; it was not extracted.", "Error"}}));
  EXPECT_EQ(f.Bytes(), before);
  EXPECT_EQ(f.dir.Read("B.DAT"), "b");
}

TEST(ExtractTest, UnsafeNamesAreNotWrittenAndTheRestIs) {
  Fixture f;
  // Eight of the nine names are refused: ones with a path in them, the two dot names, a drive
  // prefix, a control character and an empty name. Only the last entry may be written.
  f.Open({{"../ESCAPE", "x"},
          {"/TMP/ABS", "x"},
          {"A\\B.DAT", "x"},
          {"..", "x"},
          {".", "x"},
          {"C:BOOT.INI", "x"},
          {"BELL\x07.DAT", "x"},
          {"", "x"},
          {"SAFE.DAT", "safe"}});
  fs::create_directory(f.dir / "in");
  // The destination lies one level down, so that "../ESCAPE" would land in the folder in, still
  // inside the temporary folder, where the listing below would reveal it.
  fs::create_directory(f.dir / "in/out");
  ASSERT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "in/out", f.feedback));
  EXPECT_EQ(f.FilesIn(f.dir / "in/out"), (std::vector<std::string>{"SAFE.DAT"}));
  EXPECT_EQ(f.FilesIn(f.dir / "in"), (std::vector<std::string>{"out"}));
  ASSERT_EQ(f.feedback.messages.size(), 8u);
  EXPECT_EQ(f.feedback.messages[0],
            (Message{"The entry name \"../ESCAPE\" is not a plain file name; it was not extracted.", "Error"}));
  // Index 6 is the seventh entry. Its control character has to appear in the message as the
  // visible text \x07, not as the raw byte.
  EXPECT_EQ(f.feedback.messages[6].text,
            "The entry name \"BELL\\x07.DAT\" is not a plain file name; it was not extracted.");
  EXPECT_EQ(f.feedback.statuses.back(), "Idle");
}

// An output that cannot be opened costs only its own entry. The run goes on and the overall result
// is false, unlike a failed read or a full disk, which end the run.
TEST(ExtractTest, OutputThatCannotBeOpenedIsReportedAndTheNextEntryExtracted) {
  Fixture f;
  f.Open({{"A.DAT", "a"}, {"B.DAT", "b"}});
  fs::create_directories(f.dir / "out/A.DAT");  // a folder in the way
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), (f.dir / "out"), f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"Could not open the file " + (f.dir / "out/") + "A.DAT for output.", "Error"}}));
  EXPECT_EQ(f.dir.Read("out/B.DAT"), "b");
}

TEST(ExtractTest, MissingOrShortenedGroupIsReported) {
  Fixture f;
  f.Open({{"A.DAT", "aaaa"}, {"B.DAT", "bbbb"}});
  fs::create_directory(f.dir / "out");
  // Keeps the 48 bytes of header and directory plus 6 bytes of data: all 4 bytes of A.DAT but only
  // 2 of the 4 of B.DAT. The directory in memory still promises both in full, so the failure
  // appears while copying B.DAT.
  fs::resize_file(f.group, 16 + 32 + 6);
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Error while reading from input file.", "Error"}}));
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT"}));  // the partial B.DAT was removed
  // A read failure ends the run without going back to Idle, so the status keeps showing where it
  // stopped.
  EXPECT_NE(f.feedback.statuses.back(), "Idle");
  f.feedback.Reset();
  // The state still counts as open, but extracting opens the group file anew on each call and so
  // notices that it is gone.
  fs::remove(f.group);
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Could not open the input file.", "Error"}}));
}

TEST(ExtractTest, FullDiskReportsInsufficientSpaceAndRemovesThePartialFile) {
  Fixture f;
  // Under a limit of 4096 bytes A.DAT fits and BIG.DAT cannot, whatever the block size. C.DAT
  // would fit too, but it must be absent because running out of space stops the whole run.
  f.Open({{"A.DAT", PatternBytes(100, 1)}, {"BIG.DAT", PatternBytes(Block + 5000, 2)}, {"C.DAT", "c"}});
  fs::create_directory(f.dir / "out");
  const std::string groupBefore = f.Bytes();
  {
    // The limit applies only inside this scope, so the checks after it run without it.
    FileSizeLimit full(4096);
    EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  }
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{
                {"Not enough space in target directory/drive.\nStopped at BIG.DAT.", "Insufficiant Space"}}));
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT"}));
  EXPECT_EQ(f.Bytes(), groupBefore);
}

TEST(ExtractTest, AFailedEntryKeepsTheFileThatWasThere) {
  // The entry goes to a temporary file beside its name first: a full disk
  // or a file-size limit leaves the user's file of that name as it was.
  Fixture f;
  f.Open({{"A.DAT", PatternBytes(100, 1)}, {"F0.DAT", PatternBytes(Block + 5000, 2)}, {"C.DAT", "c"}});
  fs::create_directory(f.dir / "out");
  // Matches F0.DAT only when case is ignored, so this also covers an existing file whose spelling
  // differs from the entry's name.
  f.dir.Write("out/f0.dat", "the user's own file");
  {
    FileSizeLimit full(4096);
    EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  }
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{
                {"Not enough space in target directory/drive.\nStopped at F0.DAT.", "Insufficiant Space"}}));
  EXPECT_EQ(f.dir.Read("out/f0.dat"), "the user's own file");
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT", "f0.dat"}));  // no temporary file
}

TEST(ExtractTest, AWriteProtectedFileIsNotReplaced) {
  // Refused by the owner's write permission, so also when run as root.
  Fixture f;
  f.Open({{"A.DAT", "new a"}, {"B.DAT", "new b"}});
  fs::create_directory(f.dir / "out");
  f.dir.Write("out/A.DAT", "protected");
  fs::permissions(f.dir / "out/A.DAT", fs::perms(0444));
  // The refusal affects A.DAT alone: B.DAT is still extracted, and the listing shows that no
  // temporary file stays beside the protected one.
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"Could not open the file " + (f.dir / "out/") + "A.DAT for output.", "Error"}}));
  EXPECT_EQ(f.dir.Read("out/A.DAT"), "protected");
  EXPECT_EQ(f.dir.Read("out/B.DAT"), "new b");
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// Because an entry is first written to a temporary file, the result would carry that file's mode
// unless the old one is carried over. 0750 has execute bits, which a newly created file does not
// normally get, so a lost mode is noticed.
TEST(ExtractTest, ReplacingKeepsTheModeOfTheFileReplaced) {
  Fixture f;
  f.Open({{"RUN.BAT", "new"}});
  fs::create_directory(f.dir / "out");
  f.dir.Write("out/RUN.BAT", "old");
  fs::permissions(f.dir / "out/RUN.BAT", fs::perms(0750));
  ASSERT_TRUE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.dir.Read("out/RUN.BAT"), "new");
  // The mask takes in the set-id and sticky bits too, so none of those may have been added either.
  EXPECT_EQ(fs::status(f.dir / "out/RUN.BAT").permissions() & fs::perms::all, fs::perms(0750));
}

// The first selected entry of a name wins, and later ones are reported against it: both messages
// name A.DAT, although a.dat comes before A.Dat. Without this check the last entry would silently
// replace the others, since extraction ignores the case of existing files.
TEST(ExtractTest, TwoEntriesWhoseNamesDifferOnlyInCaseGiveOneFileAndAMessage) {
  Fixture f;
  f.Open({{"A.DAT", "upper"}, {"B.DAT", "b"}, {"a.dat", "lower"}, {"A.Dat", "mixed"}});
  fs::create_directory(f.dir / "out");
  EXPECT_FALSE(ExtractEntries(*f.state, All(f.state->archive), f.dir / "out", f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{
                {"The entries A.DAT and a.dat differ only in case, so they would be one file; a.dat was not extracted.",
                 "Error"},
                {"The entries A.DAT and A.Dat differ only in case, so they would be one file; A.Dat was not extracted.",
                 "Error"}}));
  EXPECT_EQ(f.FilesIn(f.dir / "out"), (std::vector<std::string>{"A.DAT", "B.DAT"}));
  EXPECT_EQ(f.dir.Read("out/A.DAT"), "upper");
  // Named on its own, the second is extracted (over a file of its name in any case).
  f.feedback.Reset();
  // The clash is judged within the selection only. Index 2 alone is accepted and, as with any
  // existing file, overwrites A.DAT without changing its spelling on disk.
  ASSERT_TRUE(ExtractEntries(*f.state, std::vector<int>{2}, f.dir / "out", f.feedback));
  EXPECT_EQ(f.dir.Read("out/A.DAT"), "lower");
}

// The group after an add, built independently of the operations.
std::string GroupWith(std::vector<FixtureEntry> entries, FixtureEntry added) {
  // The list is taken by value, so the caller's entries still describe the group before the add.
  entries.push_back(std::move(added));
  return MakeGroupBytes(entries);
}

// One run of the add test: the method, the total data already in the group, and the size of the
// new file.
struct MethodCase {
  AddMethod method;
  std::size_t existing, added;  // data sizes
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// MethodCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MethodCase& c, std::ostream* os) {
  *os << "method " << int(c.method) << ", " << c.existing << " bytes of data, " << c.added << " added";
}

class AddEntryTest : public ::testing::TestWithParam<MethodCase> {};

// Adding one entry makes the directory 16 bytes longer, so all existing data must move as well.
// Comparing the whole file catches data that was not moved, was moved by the wrong distance, or
// was overwritten while moving.
TEST_P(AddEntryTest, AppendsTheFileAndKeepsEveryEntry) {
  const MethodCase& c = GetParam();
  Fixture f;
  // The second entry takes the remainder of the division, so the two sizes add up to c.existing
  // even when it is odd.
  const std::vector<FixtureEntry> entries{{"ONE.DAT", PatternBytes(c.existing / 2, 1)},
                                          {"ABCDEFGHIJKL", PatternBytes(c.existing - c.existing / 2, 2)}};
  f.Open(entries);
  const std::string data = PatternBytes(c.added, 3);
  f.dir.Write("new.map", data);
  ASSERT_TRUE(AddEntry(*f.state, f.dir / "new.map", c.method, f.feedback));
  EXPECT_EQ(f.Bytes(), GroupWith(entries, {"new.map", data}));
  EXPECT_TRUE(f.feedback.messages.empty());
  // Only the new entry is announced; the two that were already listed are not sent again.
  EXPECT_EQ(f.feedback.names, (std::vector<std::string>{"new.map"}));
  EXPECT_EQ(f.feedback.sizes, (std::vector<std::string>{Str(static_cast<std::int64_t>(c.added))}));
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp", "new.map"}));  // no temporary file left

  // The directory in memory matches the new file: extract without reopening.
  const GroupArchive& a = f.state->archive;
  ASSERT_EQ(a.count, 3);
  // With three records the data starts at 16 + 48 = 64, where it started at 48 before the add. For
  // 10 existing and 5 added bytes the new entry begins at 74 and the data ends at 79.
  EXPECT_EQ(a.entries[0].dataOffset, 16 + 48);
  EXPECT_EQ(a.entries[2].dataOffset, static_cast<std::int32_t>(16 + 48 + c.existing));
  EXPECT_EQ(a.endOfData, static_cast<std::int32_t>(f.Bytes().size()));
  fs::create_directory(f.dir / "out");
  ASSERT_TRUE(ExtractEntries(*f.state, All(a), f.dir / "out", f.feedback));
  EXPECT_EQ(f.dir.Read("out/ONE.DAT"), entries[0].data);
  EXPECT_EQ(f.dir.Read("out/ABCDEFGHIJKL"), entries[1].data);
  EXPECT_EQ(f.dir.Read("out/new.map"), data);
}

// Both methods run with the same three size pairs: everything within one block, more than a block
// on both sides so that the copies need several rounds, and no data at all.
INSTANTIATE_TEST_SUITE_P(Methods, AddEntryTest,
                         ::testing::Values(MethodCase{Method1, 10, 5}, MethodCase{Method2, 10, 5},
                                           MethodCase{Method1, Block + 123, Block + 77},
                                           MethodCase{Method2, Block + 123, Block + 77}, MethodCase{Method1, 0, 0},
                                           MethodCase{Method2, 0, 0}));

TEST(AddEntryStatusTest, EachMethodShowsItsTexts) {
  Fixture f;
  const std::vector<FixtureEntry> entries{{"A.DAT", PatternBytes(Block + 10, 1)}};
  f.Open(entries);
  // g is the group's size on disk, 32 bytes of header and directory plus the data; d is the data
  // alone. Method 1 reports against the data, method 2 against the whole file.
  const std::int64_t g = static_cast<std::int64_t>(f.Bytes().size()), d = Block + 10;
  f.dir.Write("ONE.DAT", PatternBytes(Block + 1, 2));
  f.dir.Write("TWO.DAT", "2");
  ASSERT_TRUE(AddEntry(*f.state, f.dir / "ONE.DAT", Method1, f.feedback));
  // A text appears for every whole block, giving the bytes still to go, and a last one with 0
  // covers the remainder. Block + 10 bytes thus show Block + 10 and then 0. The header comes after
  // all the data.
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Writing data  -  " + Str(d), "Writing data  -  0",
                                                           "Writing new data  -  " + Str(Block + 1),
                                                           "Writing new data  -  0", "Updating header", "Idle"}));
  f.feedback.Reset();
  // The first add enlarged the group by one 16-byte record and Block + 1 bytes of data.
  const std::int64_t g2 = g + 16 + Block + 1;
  ASSERT_TRUE(AddEntry(*f.state, f.dir / "TWO.DAT", Method2, f.feedback));
  // The group now has 48 bytes of header and directory, so 2 * Block + 11 bytes of data are left
  // to copy: two whole blocks and then the remainder at 0. The new file has a single byte and gets
  // only the final text. Replacing takes the place of the header update because method 2 builds a
  // separate file.
  EXPECT_EQ(f.feedback.statuses,
            (std::vector<std::string>{"Writing data  -  " + Str(g2 - 48) + "/" + Str(g2),
                                      "Writing data  -  " + Str(g2 - 48 - Block) + "/" + Str(g2),
                                      "Writing data  -  0/" + Str(g2), "Writing new data  -  0", "Replacing", "Idle"}));
  EXPECT_EQ(f.Bytes(), MakeGroupBytes({entries[0], {"ONE.DAT", PatternBytes(Block + 1, 2)}, {"TWO.DAT", "2"}}));
}

TEST(AddEntryTest, RefusalsWriteNothing) {
  Fixture f;
  f.Open({{"E1L1.MAP", "map"}});
  const std::string before = f.Bytes();
  f.dir.Write("e1l1.map", "other");
  f.dir.Write("mylevel_final.map", "x");
  struct Case {
    std::string source;
    AddMethod method;
    std::string message;
  };
  // e1l1.map is a duplicate when case is ignored, and mylevel_final has 13 characters where 8 are
  // allowed. The last case would be a duplicate as well, but the missing method is what gets
  // reported, so that check has to come first.
  const Case cases[] = {
      {f.dir / "e1l1.map", Method1, "File already exists."},
      {f.dir / "e1l1.map", Method2, "File already exists."},
      {f.dir / "mylevel_final.map", Method2,
       "\"mylevel_final.map\" cannot be an entry name: the game needs an 8.3 name (up to 8 letters, digits or "
       "_-~!#$%&'()@^{}, then a "
       "dot and up to 3 more)."},
      {f.dir / "MISSING.DAT", Method1, "Can not open the file."},
      {f.dir / "MISSING.DAT", Method2, "Can not open the file."},
      {f.dir / "e1l1.map", AddMethodNone, "You must select a method to process the file with."},
  };
  for (const Case& c : cases) {
    f.feedback.Reset();
    EXPECT_FALSE(AddEntry(*f.state, c.source, c.method, f.feedback)) << c.source;
    EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{c.message, "Error"}})) << c.source;
    EXPECT_EQ(f.Bytes(), before);
    EXPECT_EQ(f.state->archive.count, 1);
  }
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"e1l1.map", "g.grp", "mylevel_final.map"}));
}

TEST(AddEntryTest, TheGroupItselfIsAddedOnlyThroughACopy) {
  Fixture f;
  f.Open({{"A.DAT", "aaaa"}});
  const std::string before = f.Bytes();
  EXPECT_FALSE(AddEntry(*f.state, f.group, Method1, f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"g.grp is the group file itself; add it by method 2.", "Error"}}));
  EXPECT_EQ(f.Bytes(), before);
  // Method 2 writes to a temporary file and swaps it in at the end, so the group is still
  // unchanged while it is read as the source. The new entry must therefore hold the group exactly
  // as it was before the add.
  ASSERT_TRUE(AddEntry(*f.state, f.group, Method2, f.feedback));
  EXPECT_EQ(f.Bytes(), MakeGroupBytes({{"A.DAT", "aaaa"}, {"g.grp", before}}));
}

TEST(AddEntryTest, NoMoreThanMaxEntries) {
  Fixture f;
  std::vector<FixtureEntry> entries;
  // Entries without data keep the file small; only the number of directory records matters here.
  for (int i = 0; i < MaxGroupEntries; ++i) entries.push_back({"F" + std::to_string(i), ""});
  f.Open(entries);
  const std::string before = f.Bytes();
  f.dir.Write("NEW.DAT", "n");
  for (AddMethod m : {Method1, Method2}) {
    f.feedback.Reset();
    EXPECT_FALSE(AddEntry(*f.state, f.dir / "NEW.DAT", m, f.feedback));
    EXPECT_EQ(
        f.feedback.messages,
        (std::vector<Message>{{"The group already holds 1024 entries, as many as a group file can hold.", "Error"}}));
    EXPECT_EQ(f.Bytes(), before);
  }
  // One below the limit takes one more.
  entries.pop_back();
  // Opening again replaces the full group in the state, so the limit is tried from 1023 entries
  // and the last free place must still be usable.
  f.Open(entries);
  EXPECT_TRUE(AddEntry(*f.state, f.dir / "NEW.DAT", Method2, f.feedback));
  EXPECT_EQ(f.state->archive.count, 1024);
}

TEST(AddEntryTest, TwoGibibytesOrMoreIsRefused) {
  Fixture f;
  // A sparse group whose one entry takes almost 2 GiB.
  const std::int32_t huge = static_cast<std::int32_t>((std::int64_t{1} << 31) - 16 - 16 - 100);
  f.Write({{"HUGE.DAT", "", huge}});
  // The entry was written with a declared size but no data. Extending the file makes the directory
  // agree with its length without writing 2 GiB.
  fs::resize_file(f.group, 32 + static_cast<std::uintmax_t>(huge));
  ASSERT_TRUE(OpenGroup(*f.state, f.group, f.feedback));
  f.dir.Write("SMALL.DAT", std::string(200, 's'));
  for (AddMethod m : {Method1, Method2}) {
    f.feedback.Reset();
    EXPECT_FALSE(AddEntry(*f.state, f.dir / "SMALL.DAT", m, f.feedback));
    EXPECT_EQ(f.feedback.messages,
              (std::vector<Message>{
                  {"Adding SMALL.DAT would make the group 2 GiB or larger, too large for a group file.", "Error"}}));
    EXPECT_EQ(fs::file_size(f.group), 32 + static_cast<std::uintmax_t>(huge));
  }
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"SMALL.DAT", "g.grp"}));
}

TEST(AddEntryTest, FullDiskLeavesTheGroupByteIdentical) {
  for (AddMethod m : {Method1, Method2}) {
    Fixture f;
    f.Open({{"A.DAT", PatternBytes(Block + 300, 1)}, {"B.DAT", PatternBytes(500, 2)}});
    const std::string before = f.Bytes();
    f.dir.Write("NEW.DAT", PatternBytes(Block, 3));
    {
      // Room for the group as it is, not for the new entry.
      FileSizeLimit full(before.size() + 1000);
      EXPECT_FALSE(AddEntry(*f.state, f.dir / "NEW.DAT", m, f.feedback));
    }
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_EQ(f.feedback.messages[0].title, "Error");
    EXPECT_NE(f.feedback.messages[0].text.find("the group was left as it was."), std::string::npos)
        << f.feedback.messages[0].text;
    // Comparing inside EXPECT_TRUE keeps a failure from printing more than a block of raw bytes.
    EXPECT_TRUE(f.Bytes() == before) << "method " << int(m);
    EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"NEW.DAT", "g.grp"}));
    // A failed add must not show up in memory or in the list either, or the state would describe
    // an entry that the file lacks.
    EXPECT_EQ(f.state->archive.count, 2);
    EXPECT_TRUE(f.feedback.names.empty());
  }
}

// A feedback that cuts the source short once the group's own data has been
// copied, just before the source is read: the file then ends before the
// size it had when the add checked it.
class ShorteningFeedback : public RecordingFeedback {
 public:
  ShorteningFeedback(std::string source, std::uintmax_t keep) : source_(std::move(source)), keep_(keep) {}
  // Records the text first, so the recorded statuses stay complete, and only then shortens the
  // source.
  void SetStatus(std::string_view text) override {
    RecordingFeedback::SetStatus(text);
    // The prefix matches the closing text of both methods, "Writing data  -  0" and "Writing data
    // -  0/" with the total. Other counts do not start with 0, and "Writing new data" does not
    // match, so the cut happens at one fixed point.
    if (text.starts_with("Writing data  -  0")) fs::resize_file(source_, keep_);
  }

 private:
  std::string source_;
  std::uintmax_t keep_;
};

TEST(AddEntryTest, ASourceThatEndsEarlyIsRefusedAndTheGroupKept) {
  for (AddMethod m : {Method1, Method2}) {
    Fixture f;
    f.Open({{"A.DAT", PatternBytes(700, 1)}, {"B.DAT", PatternBytes(300, 2)}});
    const std::string before = f.Bytes();
    f.dir.Write("NEW.DAT", PatternBytes(5000, 3));
    // Leaves 1234 of the 5000 bytes that the add expects. A separate feedback is needed because
    // the fixture's own one does not touch the source.
    ShorteningFeedback feedback(f.dir / "NEW.DAT", 1234);
    EXPECT_FALSE(AddEntry(*f.state, f.dir / "NEW.DAT", m, feedback)) << "method " << int(m);
    EXPECT_EQ(feedback.messages,
              (std::vector<Message>{
                  {"Reading NEW.DAT failed (the file ended early); the group was left as it was.", "Error"}}))
        << "method " << int(m);
    EXPECT_TRUE(f.Bytes() == before) << "method " << int(m);
    EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"NEW.DAT", "g.grp"}));
    EXPECT_EQ(f.state->archive.count, 2);
    EXPECT_TRUE(feedback.names.empty());
  }
}

TEST(AddEntryTest, TrailingBytesAfterTheDataAreNotKept) {
  // The new entry's data must follow the directory's end of data, where
  // the game will look for it.
  for (AddMethod m : {Method1, Method2}) {
    Fixture f;
    const std::vector<FixtureEntry> entries{{"A.DAT", "aaaa"}};
    // The directory ends the data at byte 36, while the file runs on to byte 44. After the add the
    // data of B.DAT has to start at 48 + 4 = 52, because an entry's position follows from the
    // sizes before it. Keeping the 8 extra bytes would shift it.
    test::WriteFileBytes(f.group, MakeGroupBytes(entries) + "TRAILING");
    ASSERT_TRUE(OpenGroup(*f.state, f.group, f.feedback));
    f.dir.Write("B.DAT", "bb");
    ASSERT_TRUE(AddEntry(*f.state, f.dir / "B.DAT", m, f.feedback));
    EXPECT_EQ(f.Bytes(), GroupWith(entries, {"B.DAT", "bb"})) << int(m);
  }
}

TEST(AddEntryTest, AWriteProtectedGroupIsNotChanged) {
  // Neither method changes a group the user may not write; the owner's
  // write permission decides, so this holds for root too.
  for (AddMethod m : {Method1, Method2}) {
    Fixture f;
    f.Open({{"A.DAT", "aaaa"}});
    // The mode changes after the group was opened, so the add itself has to look at the permission
    // and cannot rely on the earlier open.
    fs::permissions(f.group, fs::perms(0444));
    const std::string before = f.Bytes();
    f.dir.Write("B.DAT", "bb");
    EXPECT_FALSE(AddEntry(*f.state, f.dir / "B.DAT", m, f.feedback));
    EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Can not open the file.", "Error"}})) << int(m);
    EXPECT_EQ(f.Bytes(), before);
    EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"B.DAT", "g.grp"}));
  }
}

TEST(TemporaryNameTest, CountsUpSkipsTakenNamesAndWraps) {
  Fixture f;
  f.Open({{"A.DAT", "a"}});
  f.dir.Write("B.DAT", "b");
  // A folder blocks a name just as a file does. The add finds number 1 taken and uses 2, which is
  // free again once the temporary file has become the group.
  fs::create_directory(f.dir / "TMP1.$$$");  // taken: the next number is used
  ASSERT_TRUE(AddEntry(*f.state, f.dir / "B.DAT", Method2, f.feedback));
  EXPECT_EQ(f.state->temporaryCounter, 2);
  // The count restarts at 1 and not at 0: TMP0.$$$ is not taken, so trying 0 would have left the
  // counter there. Deleting nothing still rewrites the group through a temporary file, which is
  // what makes the counter move.
  f.state->temporaryCounter = 65535;
  const std::vector<int> none;
  ASSERT_TRUE(DeleteEntries(*f.state, none, f.feedback));
  EXPECT_EQ(f.state->temporaryCounter, 2);  // 1 is still taken
}

TEST(ReplaceGroupFileTest, AFailedRenameKeepsTheGroupAndNamesTheTemporaryFile) {
  Fixture f;
  f.Open({{"A.DAT", "a"}});
  const std::string before = f.Bytes();
  const std::string temp = f.dir / "TMP7.$$$";
  fs::create_directory(temp);  // a folder cannot replace a file
  EXPECT_FALSE(ReplaceGroupFile(*f.state, temp, f.feedback));
  // The temporary file is kept and named to the user instead of being removed, since at this point
  // it may be the only copy with the new contents.
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"Could not rename " + temp + " to " + f.state->archive.path.str() +
                                       "!\nTemporary file saved as " + temp + ".",
                                   "Error"}}));
  // Only Idle appears, so the text "Replacing" seen in the add and delete tests is set by those
  // operations before they get here.
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Idle"}));
  EXPECT_EQ(f.Bytes(), before);
  EXPECT_TRUE(fs::exists(temp));
}

TEST(ReplaceGroupFileTest, ReplacesInOneStep) {
  Fixture f;
  f.Open({{"A.DAT", "a"}});
  const std::string temp = f.dir / "TMP3.$$$";
  test::WriteFileBytes(temp, MakeGroupBytes({{"B.DAT", "b"}}));
  ASSERT_TRUE(ReplaceGroupFile(*f.state, temp, f.feedback));
  EXPECT_EQ(f.Bytes(), MakeGroupBytes({{"B.DAT", "b"}}));
  // The temporary file is moved onto the group's name and not copied, so nothing may remain under
  // its old name.
  EXPECT_FALSE(fs::exists(temp));
}

// A label for failure output and the indices to delete, in ascending order without repeats as the
// operation demands.
struct DeleteCase {
  const char* what;
  std::vector<int> selected;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.what; }

class DeleteEntriesTest : public ::testing::TestWithParam<DeleteCase> {};

// Deleting writes the kept entries to a temporary file, swaps it in and reads the group again. The
// expected file is built here from the entries whose index is not selected, so both the directory
// and the data order are checked.
TEST_P(DeleteEntriesTest, RemovesExactlyTheSelectedEntries) {
  const DeleteCase& c = GetParam();
  Fixture f;
  // More than one block of kept data lies between the second and fifth entries.
  const std::vector<FixtureEntry> entries{{"A.DAT", PatternBytes(10, 1)},        {"B.DAT", PatternBytes(20, 2)},
                                          {"C.DAT", PatternBytes(Block + 7, 3)}, {"D.DAT", PatternBytes(Block, 4)},
                                          {"E.DAT", PatternBytes(30, 5)},        {"F.DAT", PatternBytes(0, 6)}};
  f.Open(entries);
  ASSERT_TRUE(DeleteEntries(*f.state, c.selected, f.feedback)) << c.what;
  std::vector<FixtureEntry> kept;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    if (std::find(c.selected.begin(), c.selected.end(), i) == c.selected.end())
      kept.push_back(entries[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(f.Bytes() == MakeGroupBytes(kept)) << c.what;
  EXPECT_TRUE(f.feedback.messages.empty());
  // The group is reopened once per delete, which is why the list holds exactly the kept names
  // afterwards.
  EXPECT_EQ(f.feedback.reopened, 1);
  EXPECT_TRUE(f.state->archive.open);
  EXPECT_EQ(f.state->archive.count, static_cast<std::int32_t>(kept.size()));
  EXPECT_EQ(f.feedback.names.size(), kept.size());
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp"}));

  // Deleting k entries splits the kept ones into k + 1 runs, and each run is reported once for the
  // directory and once for the data, even if it is empty. For {1, 4} the runs are A, then C and D,
  // then F: blocks 1 and 2 and the last one. With nothing selected only the last block is
  // reported.
  std::vector<std::string> statuses{"Writing header info"};
  for (std::size_t j = 1; j <= c.selected.size(); ++j)
    statuses.push_back("Writing header block " + Str(static_cast<std::int64_t>(j)));
  statuses.push_back("Writing last header block");
  for (std::size_t j = 1; j <= c.selected.size(); ++j)
    statuses.push_back("Writing data block " + Str(static_cast<std::int64_t>(j)));
  for (const char* s : {"Writing last data block", "Replacing", "Reopening", "Idle"}) statuses.push_back(s);
  EXPECT_EQ(f.feedback.statuses, statuses);
}

INSTANTIATE_TEST_SUITE_P(Selections, DeleteEntriesTest,
                         ::testing::Values(DeleteCase{"none", {}}, DeleteCase{"first", {0}}, DeleteCase{"last", {5}},
                                           DeleteCase{"several around big data", {1, 4}},
                                           DeleteCase{"all", {0, 1, 2, 3, 4, 5}}, DeleteCase{"the big ones", {2, 3}}));

// The add does not reopen the group, so the delete relies on the offsets that the add left in
// memory. Stale ones would copy the wrong bytes for A.DAT and C.DAT.
TEST(DeleteEntriesTest, RightAfterAnAdd) {
  Fixture f;
  f.Open({{"A.DAT", "aaa"}, {"B.DAT", "bbb"}});
  f.dir.Write("C.DAT", "ccc");
  ASSERT_TRUE(AddEntry(*f.state, f.dir / "C.DAT", Method1, f.feedback));
  const std::vector<int> second{1};
  ASSERT_TRUE(DeleteEntries(*f.state, second, f.feedback));
  EXPECT_EQ(f.Bytes(), MakeGroupBytes({{"A.DAT", "aaa"}, {"C.DAT", "ccc"}}));
}

TEST(DeleteEntriesTest, FullDiskLeavesTheGroupByteIdentical) {
  Fixture f;
  f.Open({{"A.DAT", PatternBytes(Block + 10, 1)}, {"B.DAT", PatternBytes(100, 2)}});
  const std::string before = f.Bytes();
  const std::vector<int> second{1};
  {
    // The test depends on the temporary file needing more than 1 MiB. A.DAT is kept and holds
    // Block + 10 bytes, so a smaller copy block would call for a smaller limit here.
    FileSizeLimit full(1 << 20);
    EXPECT_FALSE(DeleteEntries(*f.state, second, f.feedback));
  }
  ASSERT_EQ(f.feedback.messages.size(), 1u);
  // The temporary file lies in the group's own folder and takes number 1 in a fresh state. "File
  // too large" is the system's text for exceeding a file-size limit; a disk that is really full
  // gives another one.
  EXPECT_EQ(f.feedback.messages[0].text,
            "There is no room for the temporary file " +
                (fs::path(f.state->archive.path.str()).parent_path() / "TMP1.$$$").string() +
                " (File too large); the group was left as it was.");
  EXPECT_TRUE(f.Bytes() == before);
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp"}));
  EXPECT_EQ(f.state->archive.count, 2);
}

TEST(DeleteEntriesTest, AReadFailureRemovesTheCopyAndKeepsTheGroup) {
  Fixture f;
  f.Open({{"A.DAT", PatternBytes(1000, 1)}, {"B.DAT", PatternBytes(1000, 2)}, {"C.DAT", "c"}});
  // Leaves all of A.DAT, half of B.DAT and nothing of C.DAT. Deleting A.DAT requires the other
  // two, 1001 bytes, of which only 500 exist. The bytes to compare with are read after this, so
  // the shortened file is what must stay unchanged.
  fs::resize_file(f.group, 16 + 48 + 1500);  // shortened behind the tool's back
  const std::string before = f.Bytes();
  const std::vector<int> first{0};
  EXPECT_FALSE(DeleteEntries(*f.state, first, f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"Reading " + f.state->archive.path.str() +
                                       " failed (the file ended early); the group was left as it was.",
                                   "Error"}}));
  EXPECT_EQ(f.Bytes(), before);
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp"}));
  EXPECT_EQ(f.feedback.reopened, 0);
}

TEST(DeleteEntriesTest, AWriteProtectedGroupIsNotChanged) {
  Fixture f;
  f.Open({{"A.DAT", "aaaa"}, {"B.DAT", "bb"}});
  fs::permissions(f.group, fs::perms(0444));
  const std::string before = f.Bytes();
  // The selection itself is valid, so the refusal comes from the file's mode alone.
  EXPECT_FALSE(DeleteEntries(*f.state, std::vector<int>{0}, f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Can not open the file.", "Error"}}));
  EXPECT_EQ(f.Bytes(), before);
  EXPECT_EQ(f.FilesIn(f.dir.path()), (std::vector<std::string>{"g.grp"}));
}

TEST(DeleteEntriesTest, RefusesABadSelection) {
  Fixture f;
  f.Open({{"A.DAT", "a"}, {"B.DAT", "b"}});
  const std::string before = f.Bytes();
  // Indices must exist and be strictly ascending. With two entries, 2 is one past the end, -1 lies
  // before the start, {1, 0} runs backwards and {0, 0} repeats an index.
  for (std::vector<int> bad :
       {std::vector<int>{2}, std::vector<int>{-1}, std::vector<int>{1, 0}, std::vector<int>{0, 0}}) {
    f.feedback.Reset();
    EXPECT_FALSE(DeleteEntries(*f.state, bad, f.feedback));
    EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"The list of entries to delete is not valid.", "Error"}}));
  }
  EXPECT_EQ(f.Bytes(), before);
}

TEST(ReopenGroupTest, ReadsTheDirectoryAgain) {
  Fixture f;
  f.Open({{"A.DAT", "a"}});
  // Changes the file while the state still describes the old one, so the new names and sizes can
  // only come from reading the disk again.
  f.Write({{"X.DAT", "xx"}, {"Y.DAT", "y"}});
  // A leftover name shows whether the list is emptied before it is filled; otherwise three names
  // would come out.
  f.feedback.names = {"stale"};
  ASSERT_TRUE(ReopenGroup(*f.state, f.feedback));
  EXPECT_EQ(f.feedback.names, (std::vector<std::string>{"X.DAT", "Y.DAT"}));
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Idle"}));
  EXPECT_EQ(f.feedback.reopened, 1);
  EXPECT_EQ(f.feedback.information, "File name: g.grp\nFile size: 51\nNumber of entries: 2\nTotal data size: 3");
  EXPECT_EQ(f.state->archive.fileLength, 16 + 32 + 3);
  EXPECT_TRUE(f.state->archive.open);
}

TEST(ReopenGroupTest, FailuresLeaveTheGroupClosed) {
  Fixture f;
  f.Open({{"A.DAT", "a"}});
  // The entry claims 99 bytes in a file that ends after its directory. Opening such a file keeps
  // the previous group, but reopening cannot, because the old directory no longer describes what
  // is on disk.
  f.Write({{"X.DAT", "", 99}});
  f.feedback.names = {"stale"};
  EXPECT_FALSE(ReopenGroup(*f.state, f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"The data of entry 0 (X.DAT) runs past the end of the file.", "Error"}}));
  EXPECT_TRUE(f.feedback.names.empty());
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Idle"}));
  // The list and the information text are cleared together with the state, so the display does not
  // go on showing a group that is closed.
  EXPECT_EQ(f.feedback.information, EmptyGroupInfoText);
  EXPECT_EQ(f.feedback.reopened, 0);
  EXPECT_FALSE(f.state->archive.open);
  f.feedback.Reset();
  fs::remove(f.group);
  // Reopening is still attempted on a closed group and reports the missing file, whereas the
  // extraction below is turned away before it touches any file.
  EXPECT_FALSE(ReopenGroup(*f.state, f.feedback));
  EXPECT_EQ(f.feedback.messages, (std::vector<Message>{{"Can not open the file.", "Error"}}));
  EXPECT_EQ(f.feedback.statuses, (std::vector<std::string>{"Idle"}));
  EXPECT_EQ(f.feedback.information, EmptyGroupInfoText);
  // Operations on a closed group are refused.
  f.feedback.Reset();
  // An empty selection succeeds on an open group, so this refusal is due to the closed state
  // alone.
  EXPECT_FALSE(ExtractEntries(*f.state, {}, "", f.feedback));
  EXPECT_EQ(f.feedback.messages,
            (std::vector<Message>{{"You must either open or create a new group file first.", "Error"}}));
}

}  // namespace
}  // namespace tamsorix
