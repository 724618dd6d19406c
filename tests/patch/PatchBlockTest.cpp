// The checks of "Create Patch", the patch block they fill, and the name rule.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include "patch/PatchBlock.h"

namespace tamsorix {
namespace {

// Copies exactly size bytes, NULs included, so a comparison also covers the padding behind a short
// text.
std::string Field(const PatchBlock& block, std::size_t at, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(block.data()) + at, size);
}

// k counts from 1, as the weapons do on screen. Slots are 10 bytes apart from block byte 63, so
// weapon 3 starts at 63 + 10 * 2 = 83.
std::string Weapon(const PatchBlock& block, int k) {
  return Field(block, BlockWeapon + WeaponFieldSize * (k - 1), WeaponFieldSize);
}
// e counts from 1 too. Titles take 17 bytes each from block byte 12, which puts episode 2 at 29
// and episode 3 at 46.
std::string Episode(const PatchBlock& block, int e) {
  return Field(block, BlockEpisode + EpisodeFieldSize * (e - 1), EpisodeFieldSize);
}
// text must not be longer than size: the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), '\0'); }

TEST(PatchBlock, TemplateValuesGiveTheDefaultBlock) {
  Result<BuiltPatch> built = BuildPatchBlock(TemplatePatchOptions());
  ASSERT_TRUE(built.ok()) << built.error().message;
  const PatchBlock& b = built->block;
  EXPECT_EQ(built->patchFileName, "FILENAME.COM");
  // The length is passed because the literal contains a NUL, at which a plain C string conversion
  // would stop. Nine letters and the NUL make 10.
  EXPECT_EQ(Field(b, 0, 10), std::string("IIIHJNMSQ\0", 10));
  EXPECT_EQ(b[10], 0x7B);
  EXPECT_EQ(b[11], 0x2D);
  // Titles are padded with spaces to 16 characters and closed by a NUL in the 17th byte, while
  // weapon names are padded with NULs.
  EXPECT_EQ(Episode(b, 1), std::string("L.A. MELTDOWN   \0", 17));
  EXPECT_EQ(Episode(b, 2), std::string("LUNAR APOCALYPSE\0", 17));
  EXPECT_EQ(Episode(b, 3), std::string("SHRAPNEL CITY   \0", 17));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Weapon(b, k), Padded("Weapon_" + std::to_string(k), 10)) << k;
  EXPECT_EQ(Field(b, BlockOutputName, DosNameSize), Padded("FILENAME.EXE", 13));
}

// One row of the table below: change edits a fresh set of template options, and the outcome is
// either the exact error text or a built block that check inspects.
struct OptionCase {
  const char* name;
  std::function<void(PatchOptions&)> change;
  const char* error;  // nullptr: accepted
  std::function<void(const BuiltPatch&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of OptionCase. It makes a failure show the case's name.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class PatchOptionCases : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PatchOptionCases, ChecksInOrderAndFillsTheBlock) {
  const OptionCase& c = GetParam();
  PatchOptions options = TemplatePatchOptions();
  c.change(options);
  Result<BuiltPatch> built = BuildPatchBlock(options);
  // A null error means the options must be accepted. Only then is check called, and only if the
  // row has one.
  if (c.error) {
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error().message, c.error);
  } else {
    ASSERT_TRUE(built.ok()) << built.error().message;
    if (c.check) c.check(*built);
  }
}

// The messages of the checks, as the user reads them.
constexpr const char Duplicate[] = "Weapons may nut be allocated the same number as other weapons.";
// The texts are compared whole, so a change of a single letter in a message fails the cases that
// expect it.
constexpr const char OutOfRange[] = "Weapon numbers must be between 1 and 10 inclusive.";
constexpr const char NoPatchName[] = "The patch file needs a name.";
constexpr const char NoExeName[] = "The patched executionable file needs a name.";

// The template numbers the weapons 1 to 10 in order, so one change is enough for a conflict:
// giving weapons[4] the number 2 collides with weapons[1]. Rows with two faults at once fix which
// check comes first: duplicates, then the range, then the patch name, then the executable name.
const OptionCase Cases[] = {
    {"duplicate numbers", [](PatchOptions& o) { o.weapons[4].number = 2; }, Duplicate, nullptr},
    {"duplicates found before the range", [](PatchOptions& o) { o.weapons[0].number = o.weapons[1].number = 11; },
     Duplicate, nullptr},
    {"two empty fields", [](PatchOptions& o) { o.weapons[6].number = o.weapons[7].number = 0; }, Duplicate, nullptr},
    {"number above 10", [](PatchOptions& o) { o.weapons[0].number = 11; }, OutOfRange, nullptr},
    {"empty field", [](PatchOptions& o) { o.weapons[9].number = 0; }, OutOfRange, nullptr},
    {"range before the names",
     [](PatchOptions& o) {
       // Three faults together, of which the number must be the one reported.
       o.weapons[3].number = -1;
       o.patchName = o.exeName = "";
     },
     OutOfRange, nullptr},
    {"patch name before the exe name", [](PatchOptions& o) { o.patchName = o.exeName = ""; }, NoPatchName, nullptr},
    {"patch name starting with underscore", [](PatchOptions& o) { o.patchName = "_X"; }, NoPatchName, nullptr},
    {"exe name missing", [](PatchOptions& o) { o.exeName = "-GAME"; }, NoExeName, nullptr},
    {"exe name DUKE3D", [](PatchOptions& o) { o.exeName = "DUKE3D"; }, ExeNameIsInputText, nullptr},
    {"exe name that normalises to DUKE3D.EXE", [](PatchOptions& o) { o.exeName = "DUKE3D.EXE"; }, ExeNameIsInputText,
     nullptr},
    {"disabled weapon's number is not checked",
     [](PatchOptions& o) {
       // Disabling weapon 3 frees its number for weapon 4, and its own 99 raises no range error.
       o.weapons[2].disabled = true;
       o.weapons[3].number = 3;
       o.weapons[2].number = 99;
     },
     nullptr,
     [](const BuiltPatch& b) {
       // The slot belongs to the weapon and the text to its number: weapon 4 with number 3 puts
       // Weapon_3 into slot 4. A disabled weapon gets the ? pattern instead.
       EXPECT_EQ(Weapon(b.block, 3), Padded("?eapon_??", 10));
       EXPECT_EQ(Weapon(b.block, 4), Padded("Weapon_3", 10));
     }},
    {"weapon 9 disabled alone", [](PatchOptions& o) { o.weapons[8].disabled = true; }, nullptr,
     [](const BuiltPatch& b) {
       // The neighbouring slot is checked as well, to show that the flag of weapon 9 leaves weapon
       // 10 alone. The next case does the reverse.
       EXPECT_EQ(Weapon(b.block, 9), Padded("?eapon_??", 10));
       EXPECT_EQ(Weapon(b.block, 10), Padded("Weapon_10", 10));
     }},
    {"weapon 10 disabled alone", [](PatchOptions& o) { o.weapons[9].disabled = true; }, nullptr,
     [](const BuiltPatch& b) {
       EXPECT_EQ(Weapon(b.block, 10), Padded("?eapon_??", 10));
       EXPECT_EQ(Weapon(b.block, 9), Padded("Weapon_9", 10));
     }},
    {"numbers swapped",
     [](PatchOptions& o) {
       o.weapons[0].number = 10;
       o.weapons[9].number = 1;
     },
     nullptr,
     [](const BuiltPatch& b) {
       EXPECT_EQ(Weapon(b.block, 1), Padded("Weapon_10", 10));
       EXPECT_EQ(Weapon(b.block, 10), Padded("Weapon_1", 10));
     }},
    {"episode names cut to 16, case kept",
     [](PatchOptions& o) {
       // The first title has 20 characters and keeps 16, the last of them the space after Of. The
       // empty one becomes 16 spaces.
       o.episodes = {"Episode Name Of 20!!", "lower", ""};
     },
     nullptr,
     [](const BuiltPatch& b) {
       EXPECT_EQ(Episode(b.block, 1), std::string("Episode Name Of \0", 17));
       EXPECT_EQ(Episode(b.block, 2), std::string("lower           \0", 17));
       EXPECT_EQ(Episode(b.block, 3), std::string(16, ' ') + '\0');
     }},
    {"episode characters outside printable ASCII become ? before the cut",
     [](PatchOptions& o) {
       // One ? stands for one character, not one byte: the two bytes C3 89 give a single ?. In the
       // third title six characters of three bytes each become six ?, which leaves room for ten
       // letters; cutting the raw bytes at 16 would lose them all. Its literal is split because A
       // to F would otherwise be read as further hex digits.
       o.episodes = {"CAF\xC3\x89\tX\x7F", std::string(20, '\0') + "Z",
                     "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                     "ABCDEFGHIJK"};
     },
     nullptr,
     [](const BuiltPatch& b) {
       EXPECT_EQ(Episode(b.block, 1), std::string("CAF??X?         \0", 17));
       EXPECT_EQ(Episode(b.block, 2), std::string(16, '?') + '\0');
       EXPECT_EQ(Episode(b.block, 3), std::string("??????ABCDEFGHIJ\0", 17));
     }},
    {"inventory letters in block order",
     [](PatchOptions& o) {
       // The options are not in block order: index 1 goes to byte 2, while 3 and 8 keep their
       // places. The first three block letters are all I, so only the position of the ? tells them
       // apart.
       o.inventoryDisabled[1] = true;  // "Invenroty Left" -> block byte 2
       o.inventoryDisabled[3] = true;  // Holoduke -> block byte 3
       o.inventoryDisabled[8] = true;  // Quick Kick -> block byte 8
     },
     nullptr, [](const BuiltPatch& b) { EXPECT_EQ(Field(b.block, 0, 10), std::string("II??JNMS?\0", 10)); }},
    {"names normalised",
     [](PatchOptions& o) {
       // MY-FILE ends at the hyphen, and LONGERNAME is cut to eight characters before the
       // extension is added.
       o.patchName = "MY-FILE";
       o.exeName = "LONGERNAME";
     },
     nullptr,
     [](const BuiltPatch& b) {
       EXPECT_EQ(b.patchFileName, "MY.COM");
       EXPECT_EQ(Field(b.block, BlockOutputName, DosNameSize), Padded("LONGERNA.EXE", 13));
     }},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// Each word is therefore joined with a capital first letter: "number above 10" becomes
// NumberAbove10.
INSTANTIATE_TEST_SUITE_P(Options, PatchOptionCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                           std::string name;
                           bool upper = true;
                           for (const char* p = info.param.name; *p; ++p) {
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             if (std::isalnum(static_cast<unsigned char>(*p))) {
                               name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p)))
                                                    : *p);
                               upper = false;
                             } else {
                               upper = true;
                             }
                           }
                           return name;
                         });

TEST(PatchBlock, NamesAreNormalisedByTheDosRule) {
  // The name ends at the first character that is not a capital letter or a digit, and after eight
  // at the latest. Lower case does not count, so "patch" leaves nothing but the extension.
  const std::pair<const char*, const char*> names[] = {
      {"PATCH", "PATCH.COM"},
      {"FILENAME", "FILENAME.COM"},
      {"MY-FILE", "MY.COM"},
      {"LONGERNAME", "LONGERNA.COM"},
      {"9LIVES", "9LIVES.COM"},
      {"_X", ".COM"},
      {"", ".COM"},
      {"patch", ".COM"},
      {"AB.CD", "AB.COM"},
  };
  for (const auto& [typed, expected] : names) EXPECT_EQ(NormaliseDosName(typed, ".COM"), expected) << typed;
}

// The ranges of duke3d.exe v1.3D, in decimal: offset, length, and the block
// byte they take (-1 for the marker).
TEST(PatchBlock, ReplacementRangesOfVersion13D) {
  struct Expected {
    std::uint32_t offset;
    std::uint16_t length;
    int blockOffset;
  };
  // Weapon ranges take 9 of a slot's 10 bytes and title ranges 16 of 17, so the last byte of
  // either slot is never written to the executable.
  const Expected expected[] = {
      {1107588, 32, -1}, {1116964, 9, 63},  {1116976, 9, 73},  {1116988, 9, 83},  {1117000, 9, 93},  {1117012, 9, 103},
      {1117024, 9, 113}, {1117036, 9, 123}, {1117048, 9, 133}, {1117060, 9, 143}, {1117072, 9, 153}, {1117084, 1, 0},
      {1117096, 1, 1},   {1117112, 1, 2},   {1117128, 1, 3},   {1117140, 1, 4},   {1117148, 1, 5},   {1117160, 1, 6},
      {1117348, 1, 7},   {1117360, 1, 8},   {1136488, 16, 12}, {1136521, 16, 29}, {1136554, 16, 46},
  };
  const auto& table = ReplacementTable();
  // This has to stop the test on a mismatch, because the loop indexes expected by the size of
  // table.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].offset, expected[i].offset);
    EXPECT_EQ(table[i].length, expected[i].length);
    // The marker row is recognised by its flag alone; its blockOffset is left unchecked.
    EXPECT_EQ(table[i].marker, expected[i].blockOffset < 0);
    if (expected[i].blockOffset >= 0) {
      EXPECT_EQ(table[i].blockOffset, expected[i].blockOffset);
    }
  }
  EXPECT_EQ(table.back().offset + table.back().length, 1136570u);
  EXPECT_LT(table.back().offset, PatchInputSize);
}

TEST(PatchBlock, ApplyChangesOnlyTheRangesOfAnExecutableOfTheRightSize) {
  PatchOptions options = TemplatePatchOptions();
  options.weapons[4].disabled = true;
  Result<BuiltPatch> built = BuildPatchBlock(options);
  ASSERT_TRUE(built.ok());
  const std::string input(PatchInputSize, '\x77');
  Result<std::string> out = ApplyPatchBlock(built->block, input);
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(out->size(), PatchInputSize);
  std::size_t changed = 0;
  // Each comparison adds 0 or 1, which counts the bytes that differ from the input.
  for (std::size_t i = 0; i < input.size(); ++i) changed += (*out)[i] != input[i];
  std::size_t covered = 0;
  for (const ReplacementRange& r : ReplacementTable()) covered += r.length;
  // The marker, ten weapon names, nine inventory letters and three titles: 32 + 90 + 9 + 48 = 179
  // bytes.
  EXPECT_EQ(covered, 32u + 10 * 9 + 9 + 3 * 16);
  EXPECT_EQ(changed, covered);  // nothing here is 0x77, so every range byte changes
  // 0x110B24 is 1116964, the range of weapon 1, and the names lie 12 bytes apart. Ten bytes are
  // read although nine are written, so the fill byte at the end proves that the range stops in
  // time.
  EXPECT_EQ(out->substr(0x110B24 + 12 * 4, 10), "?eapon_??\x77");
  EXPECT_EQ(out->substr(0x110B24 + 12 * 9, 10), "Weapon_10\x77");
  EXPECT_EQ(out->substr(0x110B24, 10), std::string("Weapon_1\0\x77", 10));

  // An empty input and sizes one byte off on either side must be refused, with the figure 1179131
  // in the message.
  for (std::size_t size : {std::size_t{0}, PatchInputSize - 1, PatchInputSize + 1}) {
    Result<std::string> refused = ApplyPatchBlock(built->block, std::string(size, 'x'));
    ASSERT_FALSE(refused.ok()) << size;
    EXPECT_NE(refused.error().message.find("1179131"), std::string::npos);
  }
}

}  // namespace
}  // namespace tamsorix
