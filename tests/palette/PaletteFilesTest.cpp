/*
 * Runs the palette and lookup file functions on colour files made by the fixtures and checks the
 * bytes, the loaded flags and the messages recorded by the scripted host. A load reads the path
 * held in PaletteData and sets its flag on success; a save is refused while that flag is clear, so
 * tests that save without a load set the flag by hand. The encode and decode tests work on memory
 * alone, without paths, flags or host. The failure tests compare with the state before the call,
 * since a refused load must leave the tables alone and a failed save must leave the old file
 * alone.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "palette/PaletteFiles.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeLookupFile;
using test::MakePaletteFile;
using test::TempDir;

// The range constructor takes the length from the vector, so zero bytes inside the encoded data
// survive and the result compares with fixture strings over the full size.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(PaletteFilesTest, SavedPaletteFileRoundTripsByteForByte) {
  TempDir dir;
  const std::string original = MakePaletteFile(ShadeBlockBytes, 32);
  dir.Write("in.dat", original);
  auto p = test::MakePalette();
  LoadedFlags flags;
  ScriptedHost host;
  // The name is changed to out.dat before the save, so the final comparison reads a file the save
  // itself produced rather than the untouched input.
  ASSERT_TRUE(p->PaletteFileName.Assign(dir / "in.dat"));
  ASSERT_TRUE(LoadPaletteFile(*p, flags, host));
  EXPECT_TRUE(flags.Has(PaletteLoaded));
  EXPECT_FALSE(flags.Has(LookupLoaded));
  ASSERT_TRUE(p->PaletteFileName.Assign(dir / "out.dat"));
  ASSERT_TRUE(SavePaletteFile(*p, flags, host));
  EXPECT_EQ(dir.Read("out.dat"), original);
  // A successful load and save make no host call of any kind, so an unexpected message box would
  // show up here.
  EXPECT_TRUE(host.calls.empty());
}

TEST(PaletteFilesTest, LookupFileRoundTripsByteForByte) {
  TempDir dir;
  const std::string original = MakeLookupFile(test::InOrder());
  dir.Write("in.dat", original);
  auto p = test::MakePalette();
  LoadedFlags flags;
  ScriptedHost host;
  p->LookupFileName.Assign(dir / "in.dat");
  ASSERT_TRUE(LoadLookupFile(*p, flags, host));
  EXPECT_TRUE(flags.Has(LookupLoaded));
  EXPECT_FALSE(flags.Has(PaletteLoaded));
  p->LookupFileName.Assign(dir / "out.dat");
  ASSERT_TRUE(SaveLookupFile(*p, flags, host));
  EXPECT_EQ(dir.Read("out.dat"), original);
  // The alternative palettes land in BasePalettes 1..5.
  EXPECT_EQ(p->BasePalettes[1][0].green, static_cast<std::uint8_t>(original[LookupPalettesOffset + 1]));
  // The last byte of the file is the blue of the last colour: 1 + 25 * 257 = 6426 bytes of count
  // and tables, then 4 * 768 + 255 * 3 + 2 = 3839 more, gives offset 10265 in a file of 10266
  // bytes.
  EXPECT_EQ(p->BasePalettes[5][255].blue, static_cast<std::uint8_t>(original[LookupFileBytes - 1]));
}

TEST(PaletteFilesTest, GameLayoutFillsTables0To287AndKeepsTheRest) {
  // 73728 table bytes are 288 tables of 256 bytes, which is why the tables from 288 on have no
  // data in this layout.
  const std::string file = MakePaletteFile(73728, 7);
  ASSERT_EQ(file.size(), GamePaletteFileBytes);
  auto p = test::MakePalette();
  // The fill value marks the tables in advance, so that those the file does not reach can be told
  // from tables that were cleared or overwritten.
  for (std::size_t t = 0; t < ShadeTableCount; ++t) p->ShadeTables[t].fill(0xAB);
  Result<PaletteFileInfo> info = DecodePaletteFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), *p);
  ASSERT_TRUE(info.ok());
  // The count word is reported but does not limit the read: with a count of 7, the decoder still
  // takes the 73728 table bytes present.
  EXPECT_EQ(info->shadeCount, 7);
  EXPECT_EQ(info->tableBytes, 73728u);
  EXPECT_EQ(std::memcmp(p->BasePalettes[0].data(), file.data(), 768), 0);
  EXPECT_EQ(std::memcmp(p->ShadeTables.data(), file.data() + 770, 73728), 0);
  for (std::size_t t = 288; t < ShadeTableCount; ++t)
    for (std::uint8_t b : p->ShadeTables[t]) ASSERT_EQ(b, 0xAB) << "table " << t;

  // Saving writes the full block and the count word 32, whatever was read.
  const std::vector<std::uint8_t> saved = EncodePaletteFile(*p);
  ASSERT_EQ(saved.size(), SavedPaletteFileBytes);
  EXPECT_EQ(saved[768], 32);
  EXPECT_EQ(saved[769], 0);
  EXPECT_EQ(std::memcmp(saved.data() + 770, file.data() + 770, 73728), 0);
  // The last saved byte belongs to the last table, which the short file did not supply, so a save
  // after such a load writes out whatever that table held before.
  EXPECT_EQ(saved.back(), 0xAB);
}

TEST(PaletteFilesTest, LookupEntriesLandByTheirNumber) {
  // The entries are deliberately out of order: number 5 comes first, and the swap puts 25 at entry
  // 11 and 11 at entry 25. A decoder that stored tables by file position would fail the loop
  // below.
  std::vector<int> order{5, 1, 2, 3, 4};
  for (int n = 6; n <= 25; ++n) order.push_back(n);
  std::swap(order[10], order[24]);
  const std::string file = MakeLookupFile(order, 9);
  auto p = test::MakePalette();
  Result<LookupFileInfo> info = DecodeLookupFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), *p);
  ASSERT_TRUE(info.ok());
  // As with palettes, the count byte is only reported. It says 9 here, yet the tables up to number
  // 25 are expected to be filled.
  EXPECT_EQ(info->tableCount, 9);
  EXPECT_EQ(info->numbers[0], 5);
  // Numbers start at 1 and table indexes at 0, so number n lands in LookupTables[n - 1]. The
  // fixture byte wraps at 256: number 25 at position 255 holds (75 + 255) & 255 = 74.
  for (int n = 1; n <= 25; ++n)
    for (int i : {0, 17, 255})
      ASSERT_EQ(p->LookupTables[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i)],
                test::LookupFixtureByte(n, i));

  // Saving writes the numbers 1..25 in order and the count 25.
  const std::vector<std::uint8_t> saved = EncodeLookupFile(*p);
  ASSERT_EQ(saved.size(), 10266u);
  EXPECT_EQ(saved[0], 25);
  for (std::size_t k = 0; k < 25; ++k) {
    // An entry takes 257 bytes, its number followed by 256 table bytes, and the leading count byte
    // shifts them by one. Entry k therefore has its number at 1 + 257 * k and its table from 2 +
    // 257 * k.
    EXPECT_EQ(saved[1 + 257 * k], k + 1);
    EXPECT_EQ(saved[2 + 257 * k + 40], test::LookupFixtureByte(static_cast<int>(k + 1), 40));
  }
  // Sorting by number makes the result equal to a fixture built in order, which also covers the
  // five palettes after the tables.
  EXPECT_EQ(Bytes(saved), MakeLookupFile(test::InOrder()));
}

TEST(PaletteFilesTest, FileLongerThanTheLayoutIsReadUpToItsEnd) {
  std::string file = MakePaletteFile(ShadeBlockBytes, 32) + std::string(100, '\x55');
  auto p = test::MakePalette();
  Result<PaletteFileInfo> info = DecodePaletteFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), *p);
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->tableBytes, ShadeBlockBytes);
  // The 100 extra bytes are accepted but not kept, so encoding gives back the file cut to its
  // regular size.
  EXPECT_EQ(Bytes(EncodePaletteFile(*p)), file.substr(0, SavedPaletteFileBytes));
}

TEST(PaletteFilesTest, PaletteOfColoursAndCountOnlyKeepsTheTables) {
  // This file holds just the 768 colour bytes and the count word, 770 in all. It is the shortest
  // palette accepted; the broken cases below show that 769 bytes are refused.
  const std::string file = MakePaletteFile(0, 32);
  auto p = test::MakePalette();
  p->ShadeTables[0][0] = 77;
  Result<PaletteFileInfo> info = DecodePaletteFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), *p);
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->tableBytes, 0u);
  EXPECT_EQ(p->ShadeTables[0][0], 77);
  // Byte 3 is the red of colour 1, as a colour takes three bytes. The fixture puts (3 * 7 + 1) %
  // 64 = 22 there.
  EXPECT_EQ(p->BasePalettes[0][1].red, static_cast<std::uint8_t>(file[3]));
}

// One broken file per way a colour file can be refused: nothing changes,
// the flag stays clear, and the message says why.
struct BrokenCase {
  const char* name;
  // Chooses the loader: true runs LoadLookupFile, false LoadPaletteFile.
  bool lookup;
  std::string bytes;
  std::string message;
};

std::vector<BrokenCase> BrokenCases() {
  std::vector<BrokenCase> cases;
  cases.push_back({"EmptyPalette", false, "", PaletteTooShortText});
  cases.push_back({"PaletteWithoutCountWord", false, MakePaletteFile(0, 32).substr(0, 769), PaletteTooShortText});
  cases.push_back({"EmptyLookup", true, "", LookupTooShortText});
  cases.push_back({"LookupWithoutLastByte", true, MakeLookupFile(test::InOrder()).substr(0, LookupFileBytes - 1),
                   LookupTooShortText});
  std::string zero = MakeLookupFile(test::InOrder());
  // Offset 1 + 257 * 2 is the number byte of the third entry. The message counts entries from 1,
  // hence the arguments 3 and 0.
  zero[1 + 257 * 2] = 0;
  cases.push_back({"LookupNumberZero", true, zero, LookupBadNumberText(3, 0)});
  std::string big = MakeLookupFile(test::InOrder());
  big[1 + 257 * 24] = 26;
  cases.push_back({"LookupNumber26", true, big, LookupBadNumberText(25, 26)});
  std::string huge = MakeLookupFile(test::InOrder());
  // The value has to be read as unsigned: a signed char would turn 255 into -1 and change the
  // number in the message.
  huge[1 + 257 * 20] = static_cast<char>(255);
  cases.push_back({"LookupNumber255", true, huge, LookupBadNumberText(21, 255)});
  return cases;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFileTest, IsRefusedAndChangesNothing) {
  const BrokenCase& c = GetParam();
  TempDir dir;
  dir.Write("broken.dat", c.bytes);
  auto p = test::MakePalette();
  // Filling the data with 9 makes a partial load visible. In the bad number cases several good
  // entries precede the bad one, so writing tables while still checking would alter some of them.
  for (auto& pal : p->BasePalettes) pal.fill({9, 9, 9});
  for (auto& t : p->LookupTables) t.fill(9);
  for (auto& t : p->ShadeTables) t.fill(9);
  auto before = std::make_unique<PaletteData>(*p);
  LoadedFlags flags;
  ScriptedHost host;
  // Both names point at the same broken file, so one body serves either loader.
  p->PaletteFileName.Assign(dir / "broken.dat");
  p->LookupFileName.Assign(dir / "broken.dat");
  EXPECT_FALSE(c.lookup ? LoadLookupFile(*p, flags, host) : LoadPaletteFile(*p, flags, host));
  EXPECT_EQ(flags.bits, 0);
  EXPECT_EQ(p->BasePalettes, before->BasePalettes);
  EXPECT_EQ(p->LookupTables, before->LookupTables);
  EXPECT_EQ(p->ShadeTables, before->ShadeTables);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].text, c.message);
  EXPECT_EQ(host.calls[0].title, "File Error While Loading");
  EXPECT_EQ(host.calls[0].icon, MbIcon::Exclamation);
  EXPECT_EQ(host.calls[0].owner, MainWindowId);
}

// The case name becomes the end of the test name. GoogleTest requires these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Each, BrokenFileTest, ::testing::ValuesIn(BrokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

TEST(PaletteFilesTest, MissingFileCannotBeOpened) {
  TempDir dir;
  auto p = test::MakePalette();
  LoadedFlags flags;
  ScriptedHost host;
  p->PaletteFileName.Assign(dir / "none.dat");
  p->LookupFileName.Assign(dir.path());  // a folder is no input file either
  EXPECT_FALSE(LoadPaletteFile(*p, flags, host));
  EXPECT_FALSE(LoadLookupFile(*p, flags, host));
  ASSERT_EQ(host.calls.size(), 2u);
  for (const HostCall& c : host.calls) {
    EXPECT_EQ(c.text, "Cannot open input file.");
    EXPECT_EQ(c.title, "File Error While Loading");
    EXPECT_EQ(c.icon, MbIcon::Exclamation);
  }
  EXPECT_EQ(flags.bits, 0);
}

TEST(PaletteFilesTest, SavingBeforeLoadingWritesNothing) {
  TempDir dir;
  // Old contents are put in place first, so that a save which opened or truncated its target
  // before checking the flag would be caught.
  dir.Write("palette.dat", "old palette");
  dir.Write("lookup.dat", "old lookup");
  auto p = test::MakePalette();
  LoadedFlags flags;
  ScriptedHost host;
  p->PaletteFileName.Assign(dir / "palette.dat");
  p->LookupFileName.Assign(dir / "lookup.dat");
  EXPECT_FALSE(SavePaletteFile(*p, flags, host));
  EXPECT_FALSE(SaveLookupFile(*p, flags, host));
  EXPECT_EQ(dir.Read("palette.dat"), "old palette");
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
  ASSERT_EQ(host.calls.size(), 2u);
  for (const HostCall& c : host.calls) {
    EXPECT_EQ(c.text, "No data to save.");
    EXPECT_EQ(c.title, "No data to save");
    EXPECT_EQ(c.icon, MbIcon::Exclamation);
  }
}

TEST(PaletteFilesTest, SaveThatCannotCreateTheFileKeepsWhatWasThere) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.dat");
  auto p = test::MakePalette();
  LoadedFlags flags;
  // With the flags set by hand the saves get past the "No data to save." check and reach the file
  // system.
  flags.Set(PaletteLoaded);
  flags.Set(LookupLoaded);
  ScriptedHost host;
  // Two different obstacles lead to the same message: the parent folder of the palette path does
  // not exist, and the lookup path is taken by a folder.
  p->PaletteFileName.Assign(dir / "missing/palette.dat");
  p->LookupFileName.Assign(dir / "folder.dat");
  EXPECT_FALSE(SavePaletteFile(*p, flags, host));
  EXPECT_FALSE(SaveLookupFile(*p, flags, host));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.dat"));
  ASSERT_EQ(host.calls.size(), 2u);
  for (const HostCall& c : host.calls) {
    EXPECT_EQ(c.text, "Cannot open output file.");
    EXPECT_EQ(c.title, "File Error While Saving");
    EXPECT_EQ(c.icon, MbIcon::Exclamation);
  }
  int entries = 0;  // no temporary file left behind
  // A foreign entry adds 100, so the sum is 1 only when folder.dat is the sole entry.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    entries += e.path().filename() == "folder.dat" ? 1 : 100;
  EXPECT_EQ(entries, 1);
}

// A write that fails part way (here: past the process's file size limit)
// is reported and leaves the old file as it was.
TEST(PaletteFilesTest, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  dir.Write("palette.dat", "old palette");
  dir.Write("lookup.dat", "old lookup");
  auto p = test::MakePalette();
  LoadedFlags flags;
  flags.Set(PaletteLoaded);
  flags.Set(LookupLoaded);
  ScriptedHost host;
  p->PaletteFileName.Assign(dir / "palette.dat");
  p->LookupFileName.Assign(dir / "lookup.dat");

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it lets the write
  // fail with an error that the save can report.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 4096 bytes is less than either file needs. Only the soft limit is lowered, because an
  // unprivileged process may raise it back up to the unchanged hard limit.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The results are kept and checked after the limit and the signal handler are restored, since
  // both apply to the whole process, including the test's own output.
  const bool paletteSaved = SavePaletteFile(*p, flags, host);
  const bool lookupSaved = SaveLookupFile(*p, flags, host);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(paletteSaved);
  EXPECT_FALSE(lookupSaved);
  EXPECT_EQ(dir.Read("palette.dat"), "old palette");
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{PaletteWriteFailedText, LookupWriteFailedText}));
  for (const HostCall& c : host.calls) EXPECT_EQ(c.title, "File Error While Saving");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2);  // no temporary file left behind
}

TEST(PaletteFilesTest, APairThatCannotBeWrittenWhollyLeavesBothFiles) {
  // The lookup file cannot be replaced (write-protected, which the owner's
  // permission decides, also for root); the palette, written first, must
  // not be replaced on its own.
  TempDir dir;
  dir.Write("palette.dat", "old palette");
  dir.Write("lookup.dat", "old lookup");
  std::filesystem::permissions(dir / "lookup.dat", std::filesystem::perms(0444));
  auto p = test::MakePalette();
  // The paths are passed directly and the outcome comes back as a Result, so neither flags nor a
  // host take part.
  Result<void> r = WritePaletteAndLookupFiles(*p, dir / "palette.dat", dir / "lookup.dat");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, Error::Code::CannotCreate);
  // The error has to name the file that blocked the pair, not the palette that could have been
  // written.
  EXPECT_NE(r.error().message.find(dir / "lookup.dat"), std::string::npos) << r.error().message;
  EXPECT_EQ(dir.Read("palette.dat"), "old palette");
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

  // The same call succeeds once the permission is back, which shows that the write protection
  // alone caused the refusal.
  std::filesystem::permissions(dir / "lookup.dat", std::filesystem::perms(0644));
  ASSERT_TRUE(WritePaletteAndLookupFiles(*p, dir / "palette.dat", dir / "lookup.dat"));
  const std::vector<std::uint8_t> palette = EncodePaletteFile(*p), lookup = EncodeLookupFile(*p);
  EXPECT_EQ(dir.Read("palette.dat"), std::string(palette.begin(), palette.end()));
  EXPECT_EQ(dir.Read("lookup.dat"), std::string(lookup.begin(), lookup.end()));
}

TEST(PaletteFilesTest, SaveReplacesAnExistingFileOfAnyCase) {
  TempDir dir;
  dir.Write("LOOKUP.DAT", "old");
  auto p = test::MakePalette();
  LoadedFlags flags;
  flags.Set(LookupLoaded);
  ScriptedHost host;
  p->LookupFileName.Assign(dir / "lookup.dat");
  ASSERT_TRUE(SaveLookupFile(*p, flags, host));
  // The save finds the existing file despite the different case and writes under its old name, so
  // no second file appears next to it.
  EXPECT_EQ(dir.Read("LOOKUP.DAT").size(), 10266u);
  EXPECT_FALSE(dir.Exists("lookup.dat"));
}

}  // namespace
}  // namespace tamsorix
