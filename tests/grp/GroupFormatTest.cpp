/*
 * Feeds byte strings built by hand to the group directory decoder and checks what comes out, then
 * checks the helpers that judge, compare and print entry names. Good input must give counts,
 * offsets and totals that add up from the file's layout. Broken input runs through one table of
 * cases, each with its exact error code and message, and must leave the caller's directory
 * untouched. The bytes come from the fixture builder, which can store a size that differs from the
 * data's length, so a lying directory is easy to make.
 */
#include <gtest/gtest.h>

#include <memory>

#include "grp/GroupFormat.h"
#include "tests/grp/GroupFixtures.h"

namespace tamsorix {
namespace {

using test::AppendInt32;
using test::FixtureEntry;
using test::MakeGroupBytes;

// A negative length stands for the length of the bytes themselves. Giving another length lets a
// case claim a file of 2 GiB while it passes only 16 bytes.
Result<void> Decode(const std::string& bytes, GroupDirectory& dir, std::int64_t fileLength = -1) {
  return DecodeGroupDirectory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                              fileLength < 0 ? static_cast<std::int64_t>(bytes.size()) : fileLength, true, dir);
}

TEST(GroupDirectoryTest, ReadsEntriesInFileOrder) {
  const std::string bytes = MakeGroupBytes({{"E1L1.MAP", "abc"}, {"EMPTY.DAT", ""}, {"GAME.CON", "0123456789"}});
  auto dir = std::make_unique<GroupDirectory>();
  ASSERT_TRUE(Decode(bytes, *dir));
  ASSERT_EQ(dir->count, 3);
  // The data starts after 16 bytes of signature and count (12 + 4) and 16 bytes per entry (a
  // 12-byte name and a 4-byte size), so three entries put it at 64.
  const std::int32_t h = 16 + 16 * 3;
  EXPECT_EQ(dir->entries[0].DisplayName(), "E1L1.MAP");
  EXPECT_EQ(dir->entries[0].dataOffset, h);
  EXPECT_EQ(dir->entries[1].size, 0);
  EXPECT_EQ(dir->entries[1].dataOffset, h + 3);
  // The empty entry takes no room, so its successor shares its offset: 64 + 3 = 67 for both, and
  // the last 10 bytes end at 77.
  EXPECT_EQ(dir->entries[2].dataOffset, h + 3);
  EXPECT_EQ(dir->endOfData, h + 13);
  EXPECT_EQ(dir->fileLength, h + 13);
  EXPECT_EQ(dir->totalDataSize, 13);
}

TEST(GroupDirectoryTest, EmptyGroupOfSixteenBytes) {
  auto dir = std::make_unique<GroupDirectory>();
  // A stale count, to show that a successful decode overwrites it even when there are no entries
  // to read.
  dir->count = 9;
  ASSERT_TRUE(Decode(MakeGroupBytes({}), *dir));
  EXPECT_EQ(dir->count, 0);
  EXPECT_EQ(dir->endOfData, 16);
  EXPECT_EQ(dir->fileLength, 16);
}

TEST(GroupDirectoryTest, TwelveCharacterNameWithoutTerminator) {
  // The name field is followed directly by the size: nothing after the 12
  // characters may show.
  std::string bytes = MakeGroupBytes({{"ABCDEFGHIJKL", "x"}});
  auto dir = std::make_unique<GroupDirectory>();
  ASSERT_TRUE(Decode(bytes, *dir));
  EXPECT_EQ(dir->entries[0].DisplayName(), "ABCDEFGHIJKL");
  EXPECT_EQ(StoredNameText(dir->entries[0].name), "ABCDEFGHIJKL");
}

TEST(GroupDirectoryTest, BytesAfterTheZeroOfAShortNameAreNotShown) {
  // The explicit length of 12 keeps the zero and the bytes behind it; built from the literal
  // alone, the string would end at "A.MAP".
  std::string bytes = MakeGroupBytes({{std::string("A.MAP\0GARBAG", 12), "x"}});
  auto dir = std::make_unique<GroupDirectory>();
  ASSERT_TRUE(Decode(bytes, *dir));
  EXPECT_EQ(dir->entries[0].DisplayName(), "A.MAP");
}

struct BrokenCase {
  const char* what;
  std::string bytes;
  std::int64_t fileLength;  // -1: the bytes' length
  Error::Code code;
  const char* message;
};

// A header with a count and no directory behind it. The count's range must be checked before the
// file's length, or 1025 entries in 16 bytes would be reported as truncated instead of as a bad
// format.
std::string WithCount(std::int32_t count) {
  std::string out = "Zorbelthwick";
  AppendInt32(out, count);
  return out;
}

std::vector<BrokenCase> BrokenCases() {
  // The data starts at 48 and A.DAT ends at 52. B.DAT claims 3 bytes, up to 55, but only 2 are
  // there and the file ends at 54.
  std::string pastEnd = MakeGroupBytes({{"A.DAT", "abcd"}, {"B.DAT", "xy", 3}});
  std::string negative = MakeGroupBytes({{"A.DAT", "", -5}});
  std::string shortDir = MakeGroupBytes({{"A.DAT", ""}, {"B.DAT", ""}});
  // The whole directory would end at 48; cutting at 40 leaves the second entry with 8 bytes of its
  // name.
  shortDir.resize(16 + 16 + 8);
  return {
      {"empty file", "", -1, Error::Code::Truncated, "Error while reading from file."},
      {"shorter than the signature", "Zorbelthwic", -1, Error::Code::Truncated, "Error while reading from file."},
      {"signature differs in case only", MakeGroupBytes({}, "ZorbelthwicK"), -1, Error::Code::BadFormat,
       "File seems to be of a different format."},
      {"another signature", MakeGroupBytes({}, "Xyzzyplugh12"), -1, Error::Code::BadFormat,
       "File seems to be of a different format."},
      {"no count", "Zorbelthwick\x01\x00", -1, Error::Code::Truncated, "The file ends before the count of entries."},
      {"negative count", WithCount(-1), -1, Error::Code::BadFormat,
       "The directory claims -1 entries; a group file holds 0 to 1024."},
      {"count too large", WithCount(1025), -1, Error::Code::BadFormat,
       "The directory claims 1025 entries; a group file holds 0 to 1024."},
      {"directory cut short", shortDir, -1, Error::Code::Truncated, "The file ends inside its directory of 2 entries."},
      {"negative size", negative, -1, Error::Code::BadFormat, "Entry 0 (A.DAT) has a negative size, -5."},
      {"entry past the end", pastEnd, -1, Error::Code::Truncated,
       "The data of entry 1 (B.DAT) runs past the end of the file."},
      {"2 GiB or more", MakeGroupBytes({}), std::int64_t{1} << 31, Error::Code::TooLarge,
       "The file is 2 GiB or larger, too large for a group file."},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's description in place of
// its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class GroupBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GroupBrokenTest, IsRefusedAndLeavesTheDirectoryAsItWas) {
  const BrokenCase& c = GetParam();
  auto dir = std::make_unique<GroupDirectory>();
  // Marks the directory with values that no case would produce, so that a decoder which writes
  // before it has checked everything is caught below.
  dir->count = 1;
  dir->entries[0].size = 77;
  Result<void> r = Decode(c.bytes, *dir, c.fileLength);
  ASSERT_FALSE(r) << c.what;
  EXPECT_EQ(r.error().code, c.code) << c.what;
  EXPECT_EQ(r.error().message, c.message) << c.what;
  EXPECT_EQ(dir->count, 1);
  EXPECT_EQ(dir->entries[0].size, 77);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupBrokenTest, ::testing::ValuesIn(BrokenCases()));

TEST(GroupDirectoryTest, CountOfMaxEntriesIsAccepted) {
  std::vector<FixtureEntry> entries;
  for (int i = 0; i < MaxGroupEntries; ++i) entries.push_back({"F" + std::to_string(i), ""});
  auto dir = std::make_unique<GroupDirectory>();
  ASSERT_TRUE(Decode(MakeGroupBytes(entries), *dir));
  // The literal pins the limit itself, since the loop above would follow a changed constant. One
  // entry more is refused among the broken cases.
  EXPECT_EQ(dir->count, 1024);
  EXPECT_EQ(dir->entries[1023].DisplayName(), "F1023");
}

TEST(GroupDirectoryTest, SizesSummingPastTheFileAreRefusedWithoutOverflow) {
  // In 32 bits, 48 + 2147483647 would wrap to -2147483601 and seem to lie inside the file, so the
  // end of an entry has to be computed in a wider type.
  std::string bytes = MakeGroupBytes({{"A", "", 0x7fffffff}, {"B", "", 0x7fffffff}});
  auto dir = std::make_unique<GroupDirectory>();
  EXPECT_FALSE(Decode(bytes, *dir));
}

TEST(GroupNamesTest, GameFileNames) {
  for (const char* good :
       {"E1L1.MAP", "GAME.CON", "A", "README", "ABCDEFGH.TXT", "x_-~!#$%.&'(", ")@^{}.A", "lower.map"})
    EXPECT_TRUE(IsGameFileName(good)) << good;
  // Each name breaks one of the 8.3 rules: an empty or overlong base, an extension that is empty
  // or over three characters, a second dot, or a character such as a space, "+", "*", a separator
  // or a byte outside ASCII.
  for (const char* bad : {"", ".MAP", "ABCDEFGHI.TXT", "A.ABCD", "A.", "A.B.C", "my level.map", "mylevel_final.map",
                          "A+B.MAP", "A*.MAP", "\xe9T\xe9.MAP", "A/B.MAP", "A\\B"})
    EXPECT_FALSE(IsGameFileName(bad)) << bad;
}

TEST(GroupNamesTest, PlainFileNames) {
  for (const char* good : {"E1L1.MAP", "..A", "A..", "ABCDEFGHIJKL", "C", "C.", "1:X"})
    EXPECT_TRUE(IsPlainFileName(good)) << good;
  // What is refused here could lead out of a folder or upset a display: separators, the two dot
  // names, control bytes and a drive prefix. A colon counts as a drive only after a letter, which
  // is why "1:X" passes above and "c:X.MAP" does not.
  for (const char* bad :
       {"", ".", "..", "A/B", "../X", "/ETC", "A\\B", "\\X", "C:", "c:X.MAP", "A\x01.MAP", "TAB\t", "DEL\x7f"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(GroupNamesTest, CompareIgnoringCase) {
  EXPECT_TRUE(NamesEqualIgnoringCase("e1l1.map", "E1L1.MAP"));
  EXPECT_FALSE(NamesEqualIgnoringCase("E1L1.MAP", "E1L2.MAP"));
  // A common prefix is not enough; the lengths must agree too.
  EXPECT_FALSE(NamesEqualIgnoringCase("E1L1.MAP", "E1L1.MAPX"));
  EXPECT_EQ(PrintableName("A\x01\xff"), "A\\x01\\xFF");
}

}  // namespace
}  // namespace tamsorix
