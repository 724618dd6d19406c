/*
 * Loads and saves map files in temporary folders and checks the bytes written, the document left
 * in memory and the messages sent to the host. Input comes from MakeMapBytes, which lays out the
 * format independently, so a round trip tests reader and writer against a third source. Loader
 * ties together the state, flags and scripted host that a load needs. The state also remembers
 * whether the retry with an added suffix is still available, so the order of loads on one Loader
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "editors/MapCommands.h"
#include "map/MapFile.h"
#include "platform/Backups.h"
#include "map/MapIndex.h"
#include "tests/map/MapFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeMapBytes;
using test::TempDir;

// One run of the program as far as loading goes. Repeated loads share the document and the single
// retry; a new Loader starts with both fresh.
struct Loader {
  std::unique_ptr<MapState> state = std::make_unique<MapState>();
  LoadedFlags flags;
  ScriptedHost host;
  // Returns the result of LoadMapFile, 0 for success and 1 for failure. The name is stored in the
  // document first because that is where the load takes it from, and a retry may change it there.
  int Load(const std::string& name) {
    state->document.MapFileName.Assign(name);
    return LoadMapFile(*state, flags, host);
  }
};

// Compares the whole tables, including records above the counts, so a partly applied load is seen
// even where the counts match. The file name is left out because the caller gives the two
// documents different ones.
bool SameDocument(const MapDocument& a, const MapDocument& b) {
  return std::memcmp(&a.header, &b.header, sizeof a.header) == 0 && a.numsectors == b.numsectors &&
         a.numwalls == b.numwalls && a.numsprites == b.numsprites &&
         std::memcmp(a.sectors.data(), b.sectors.data(), sizeof a.sectors) == 0 &&
         std::memcmp(a.walls.data(), b.walls.data(), sizeof a.walls) == 0 &&
         std::memcmp(a.sprites.data(), b.sprites.data(), sizeof a.sprites) == 0;
}

struct RoundTripCase {
  int sectors, walls, sprites;
};

class MapRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MapRoundTripTest, LoadThenSaveIsByteIdentical) {
  TempDir dir(true);
  const RoundTripCase& c = GetParam();
  const std::string bytes =
      MakeMapBytes(c.sectors, c.walls, c.sprites, static_cast<std::uint32_t>(c.sectors + c.walls));
  // 26 is the 20-byte header plus three 2-byte counts; sectors, walls and sprites take 40, 32 and
  // 44 bytes. The case 1, 4, 1 gives 26 + 40 + 128 + 44 = 238.
  ASSERT_EQ(bytes.size(), 26u + 40u * c.sectors + 32u * c.walls + 44u * c.sprites);
  dir.Write("in.map", bytes);
  Loader l;
  ASSERT_EQ(l.Load("in.map"), 0);
  EXPECT_TRUE(l.flags.Has(MapLoaded));
  EXPECT_EQ(l.state->document.numsectors, c.sectors);
  EXPECT_EQ(l.state->document.numwalls, c.walls);
  EXPECT_EQ(l.state->document.numsprites, c.sprites);
  // Saving under a second name makes sure the bytes compared are those the save wrote, not the
  // input left in place.
  l.state->document.MapFileName.Assign("out.map");
  ASSERT_TRUE(SaveMapFile(l.state->document, l.host));
  EXPECT_EQ(dir.Read("out.map"), bytes);
  EXPECT_TRUE(l.host.calls.empty());
}

// From no records at all to every table exactly full. The limits themselves are accepted; one
// record more is refused in the broken cases below.
INSTANTIATE_TEST_SUITE_P(Sizes, MapRoundTripTest,
                         ::testing::Values(RoundTripCase{0, 0, 0}, RoundTripCase{1, 4, 1}, RoundTripCase{17, 120, 33},
                                           RoundTripCase{MaxSectors, MaxWalls, MaxSprites}));

TEST(MapFileTest, SixteenBitFieldsZeroExtendOnLoadAndKeepTheirLowBitsOnSave) {
  TempDir dir(true);
  // The last argument is the ang field, here with all sixteen bits set.
  dir.Write("a.map", MakeMapBytes(0, 0, 0, 3, 0xFFFF));
  Loader l;
  ASSERT_EQ(l.Load("a.map"), 0);
  EXPECT_EQ(l.state->document.header.ang, 65535);

  l.state->document.header.ang = -1;
  // Only the low sixteen bits fit the file: 0x12345 is cut to 0x2345 and stored low byte first, as
  // 0x45 and 0x23.
  l.state->document.header.cursectnum = 0x12345;
  l.state->document.MapFileName.Assign("b.map");
  ASSERT_TRUE(SaveMapFile(l.state->document, l.host));
  const std::string out = dir.Read("b.map");
  ASSERT_EQ(out.size(), 26u);
  // Four 32-bit fields come first, so ang sits at offset 16 and cursectnum at 18. The cast is
  // needed where char is signed, since 0xFF would otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(out[16]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(out[17]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(out[18]), 0x45);
  EXPECT_EQ(static_cast<unsigned char>(out[19]), 0x23);
}

TEST(MapFileTest, EverySixteenBitHeaderFieldIsReadWithoutSign) {
  // ang and cursectnum take any 16-bit value; the counts with their top bit
  // set are far above the tables and refused, never read as negative.
  struct Case {
    std::size_t offset;  // of the field in the file made below
    std::uint16_t value;
    std::int32_t MapHeader::*field;  // null for a count
  };
  const std::string base = MakeMapBytes(2, 3, 1);
  // The sector count is at 20 and its records start at 22, so two sectors put the wall count at
  // 102. Three walls after it put the sprite count at 102 + 2 + 96 = 200.
  const std::size_t wallCount = 22 + 2 * 40, spriteCount = wallCount + 2 + 3 * 32;
  const Case cases[] = {
      {16, 0xFFFF, &MapHeader::ang},
      {16, 0x8000, &MapHeader::ang},
      {18, 0xFFFF, &MapHeader::cursectnum},
      {18, 0x8001, &MapHeader::cursectnum},
      {18, 0x7FFF, &MapHeader::cursectnum},
      {20, 0xFFFF, nullptr},
      {20, 0x8000, nullptr},
      {wallCount, 0xFFFF, nullptr},
      {wallCount, 0x8000, nullptr},
      {spriteCount, 0xFFFF, nullptr},
      {spriteCount, 0x8000, nullptr},
  };
  // Each case gets its own folder and Loader, so neither the loaded flag nor an earlier document
  // can carry over.
  for (const Case& c : cases) {
    TempDir dir(true);
    std::string bytes = base;
    bytes[c.offset] = static_cast<char>(c.value & 0xFF);
    bytes[c.offset + 1] = static_cast<char>(c.value >> 8);
    dir.Write("h.map", bytes);
    Loader l;
    if (c.field) {
      ASSERT_EQ(l.Load("h.map"), 0) << c.offset;
      EXPECT_EQ(l.state->document.header.*c.field, c.value) << "offset " << c.offset;
      // The sector count follows the two patched fields directly; it must still read 2.
      EXPECT_EQ(l.state->document.numsectors, 2);
    } else {
      // Read with a sign, 0x8000 would be -32768 and pass a plain upper limit check. Read without
      // one it is 32768 and too large.
      EXPECT_EQ(l.Load("h.map"), 1) << "offset " << c.offset << " value " << c.value;
      EXPECT_FALSE(l.flags.Has(MapLoaded));
    }
  }
}

TEST(MapFileTest, SaveKeepsTheOldMapAsABackupAndSaysWhenItCannot) {
  TempDir dir(true);
  dir.Write("a.map", MakeMapBytes(1, 4, 1));
  Loader l;
  ASSERT_EQ(l.Load("a.map"), 0);
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string restore = previous ? previous : "";
  // A data folder that cannot be made: the save goes ahead and says so.
  dir.Write("plain-file", "x");
  ::setenv("XDG_DATA_HOME", (dir / "plain-file").c_str(), 1);
  // The first save replaces a.map without a backup. It still succeeds, and the same text reaches
  // both the result's notice and the host.
  Result<void> saved = SaveMapFile(l.state->document, l.host);
  ASSERT_TRUE(saved);
  ASSERT_EQ(l.host.calls.size(), 1u);
  EXPECT_EQ(l.host.calls[0].title, "Feedback");
  EXPECT_EQ(l.host.calls[0].text, saved.notice());
  EXPECT_NE(saved.notice().find("the previous version could not be kept: "), std::string::npos);
  // With a data folder, the map replaced is there.
  ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  // Drops the message from the first save, so the empty list below speaks for the second save
  // alone.
  l.host.calls.clear();
  ASSERT_TRUE(SaveMapFile(l.state->document, l.host));
  EXPECT_TRUE(l.host.calls.empty());
  // Looked up while the variable still names the test's data folder, and before it is put back.
  const std::optional<BackedUpFile> kept = FindBackups("a.map");
  if (previous)
    ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  // These checks come after the variable is restored, because a failing ASSERT leaves the test at
  // once.
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->versions.size(), 1u);
  // The kept version is the file written by the first save. The document was not changed in
  // between, so it equals the original bytes.
  EXPECT_EQ(test::ReadFileBytes(kept->versions[0].file), MakeMapBytes(1, 4, 1));
}

TEST(MapFileTest, TrailingBytesAreIgnoredAndNotWrittenBack) {
  TempDir dir(true);
  const std::string bytes = MakeMapBytes(2, 8, 3);
  dir.Write("t.map", bytes + "trailing junk");
  Loader l;
  ASSERT_EQ(l.Load("t.map"), 0);
  l.state->document.MapFileName.Assign("u.map");
  ASSERT_TRUE(SaveMapFile(l.state->document, l.host));
  EXPECT_EQ(dir.Read("u.map"), bytes);
}

TEST(MapFileTest, ASmallerMapLeavesTheOldRecordsAboveItsCounts) {
  TempDir dir(true);
  dir.Write("big.map", MakeMapBytes(20, 80, 10, 5));
  dir.Write("small.map", MakeMapBytes(3, 12, 1, 6));
  Loader l;
  ASSERT_EQ(l.Load("big.map"), 0);
  // Sector 10 exists in the map of 20 sectors but lies above the count of the smaller one. It is
  // copied because the second load works on the same document.
  const SectorRecord sector10 = l.state->document.sectors[10];
  ASSERT_EQ(l.Load("small.map"), 0);
  EXPECT_EQ(l.state->document.numsectors, 3);
  EXPECT_EQ(std::memcmp(&l.state->document.sectors[10], &sector10, sizeof sector10), 0);
}

TEST(MapFileTest, TheNameIsFoundIgnoringCase) {
  TempDir dir(true);
  dir.Write("E1L1.MAP", MakeMapBytes(1, 3, 0));
  Loader l;
  EXPECT_EQ(l.Load("e1l1.map"), 0);
  EXPECT_EQ(l.state->document.numsectors, 1);
}

TEST(MapFileTest, TheFirstFailedOpenRetriesWithMapAppendedSilently) {
  TempDir dir(true);
  dir.Write("level.map", MakeMapBytes(1, 3, 0));
  Loader l;
  EXPECT_EQ(l.Load("level"), 0);
  // The name that worked replaces the one asked for, so a later save goes to level.map. The retry
  // is used up even though it succeeded.
  EXPECT_EQ(l.state->document.MapFileName.str(), "level.map");
  EXPECT_FALSE(l.state->MapRetryPending);
  EXPECT_TRUE(l.host.calls.empty());
}

TEST(MapFileTest, TheRetryHappensOncePerRun) {
  TempDir dir(true);
  Loader l;
  EXPECT_EQ(l.Load("e1l1.map"), 1);
  // The suffix is added even to a name that already ends in it, and the changed name stays in the
  // document after the second failure.
  EXPECT_EQ(l.state->document.MapFileName.str(), "e1l1.map.map");
  EXPECT_TRUE(l.host.calls.empty()) << "the first failure is silent";
  EXPECT_FALSE(l.flags.Has(MapLoaded));

  // A retry would find this file, so the failure that follows shows that none was made. This time
  // the message appears and the name stays as given.
  dir.Write("later.map", MakeMapBytes(1, 3, 0));
  EXPECT_EQ(l.Load("later"), 1) << "no second retry";
  ASSERT_EQ(l.host.calls.size(), 1u);
  const HostCall& c = l.host.calls[0];
  EXPECT_EQ(c.text, "Cannot open input file.");
  EXPECT_EQ(c.title, "File Error While Loading");
  EXPECT_EQ(c.icon, MbIcon::Exclamation);
  EXPECT_EQ(c.owner, MainWindowId);
  EXPECT_EQ(l.state->document.MapFileName.str(), "later");
}

TEST(MapFileTest, ANameTooLongForTheSuffixSkipsTheRetry) {
  TempDir dir(true);
  Loader l;
  // With the four characters of the suffix the name would be 261 long. It is left as it was, yet
  // the pending retry is spent and the failure stays silent.
  const std::string name(257, 'n');
  EXPECT_EQ(l.Load(name), 1);
  EXPECT_EQ(l.state->document.MapFileName.str(), name);
  EXPECT_FALSE(l.state->MapRetryPending);
  EXPECT_TRUE(l.host.calls.empty());
}

struct BrokenCase {
  const char* what;
  std::string bytes;
  const char* message;
};

class BrokenMapTest : public ::testing::TestWithParam<BrokenCase> {};

// A good map fills the document first, so a load that changed anything before refusing would show
// up. The bad map goes through a second state with new flags, which means MapLoaded could only
// have come from the failed load. Its file does open, so the message appears at once although the
// retry is still unused.
TEST_P(BrokenMapTest, IsRefusedAndLeavesTheDocumentAsItWas) {
  TempDir dir(true);
  dir.Write("good.map", MakeMapBytes(5, 20, 4, 9));
  dir.Write("bad.map", GetParam().bytes);
  Loader l;
  ASSERT_EQ(l.Load("good.map"), 0);
  auto before = std::make_unique<MapDocument>(l.state->document);
  LoadedFlags fresh;
  auto other = std::make_unique<MapState>();
  other->document = l.state->document;
  other->document.MapFileName.Assign("bad.map");
  ScriptedHost host;
  EXPECT_EQ(LoadMapFile(*other, fresh, host), 1);
  EXPECT_FALSE(fresh.Has(MapLoaded));
  EXPECT_TRUE(SameDocument(other->document, *before));
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].text, GetParam().message);
  EXPECT_EQ(host.calls[0].title, "File Error While Loading");
  EXPECT_EQ(host.calls[0].icon, MbIcon::Exclamation);
}

// Writes a count over two bytes, low byte first, in its own copy of the file. Both at and at + 1
// must lie inside the string, as they are not checked.
std::string WithCount(std::string bytes, std::size_t at, std::uint16_t count) {
  bytes[at] = static_cast<char>(count & 0xFF);
  bytes[at + 1] = static_cast<char>(count >> 8);
  return bytes;
}

// The cuts end inside a field or record: byte 21 splits the sector count, 206 leaves three walls
// and 6 bytes of the fourth, 513 is one byte short of the full 514. The oversized counts have no
// matching records behind them, yet are reported as too large rather than truncated, so the limit
// is tested before the length.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMapTest,
    ::testing::Values(
        BrokenCase{"empty", "", MapTruncatedText},
        BrokenCase{"header only", MakeMapBytes(0, 0, 0).substr(0, 21), MapTruncatedText},
        BrokenCase{"cut in the walls", MakeMapBytes(2, 10, 2).substr(0, 26 + 80 + 100), MapTruncatedText},
        BrokenCase{"cut in the last sprite", MakeMapBytes(2, 10, 2).substr(0, 26 + 80 + 320 + 87), MapTruncatedText},
        BrokenCase{"too many sectors", WithCount(MakeMapBytes(0, 0, 0), 20, MaxSectors + 1), MapTooLargeText},
        BrokenCase{"too many walls", WithCount(MakeMapBytes(1, 0, 0), 22 + 40, MaxWalls + 1), MapTooLargeText},
        BrokenCase{"too many sprites", WithCount(MakeMapBytes(1, 1, 0), 24 + 40 + 32, 65535), MapTooLargeText}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(MapFileTest, SaveReportsAFileThatCannotBeCreated) {
  TempDir dir(true);
  auto map = std::make_unique<MapDocument>();
  // The parent folders do not exist, so the file cannot be created. Unlike the load errors, this
  // message carries no icon.
  map->MapFileName.Assign(dir / "no/such/folder.map");
  ScriptedHost host;
  EXPECT_FALSE(SaveMapFile(*map, host));
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].text, "Sorry, I cannot open that file.");
  EXPECT_EQ(host.calls[0].title, "File Error While Saving");
  EXPECT_EQ(host.calls[0].icon, MbIcon::None);
  EXPECT_EQ(host.calls[0].buttons, MbButtons::Ok);
}

TEST(MapFileTest, AFailedSaveKeepsTheOldFile) {
  TempDir dir(true);
  const std::string old = MakeMapBytes(1, 3, 1);
  dir.Write("keep.map", old);
  auto map = std::make_unique<MapDocument>();
  // The file name is valid and the count alone is at fault, which gives the write message instead
  // of the one for a file that cannot be opened. The old file must survive byte for byte.
  map->numsectors = MaxSectors + 5;  // cannot be written
  map->MapFileName.Assign("keep.map");
  ScriptedHost host;
  EXPECT_FALSE(SaveMapFile(*map, host));
  EXPECT_EQ(dir.Read("keep.map"), old);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].title, "File Error While Saving");
  EXPECT_EQ(host.calls[0].text, MapWriteFailedText);
}

TEST(MapFileTest, AnEmptiedMapSavesTheHeaderAndZeroCounts) {
  TempDir dir(true);
  dir.Write("a.map", MakeMapBytes(3, 9, 2));
  Loader l;
  ASSERT_EQ(l.Load("a.map"), 0);
  MapDocument& m = l.state->document;
  // Only the counts are cleared; the size check below shows that saving goes by them and not by
  // what the tables hold.
  m.numsectors = m.numwalls = m.numsprites = 0;
  m.MapFileName.Assign("untitled.map");
  ASSERT_TRUE(SaveMapFile(m, l.host));
  const std::string out = dir.Read("untitled.map");
  ASSERT_EQ(out.size(), 26u);
  // The first 20 bytes are the header up to the sector count, and they must come through
  // unchanged. The other 6 are the three counts.
  EXPECT_EQ(out.substr(0, 20), dir.Read("a.map").substr(0, 20));
}

}  // namespace
}  // namespace tamsorix
