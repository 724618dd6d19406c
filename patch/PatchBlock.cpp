/*
 * Turns the dialog's choices into the patch block and applies a finished block to an executable
 * held in memory. BuildPatchBlock checks the choices, then writes fixed-size fields at the offsets
 * of the header. ApplyPatchBlock walks a table made at compile time, where each row after the
 * marker's copies one field over one range of the executable. The two meet only in that layout, so
 * an offset or length changed for one must suit the other.
 */
#include "patch/PatchBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tamsorix {
namespace {

// The game's font has only printable ASCII: every other character (a
// control character, or one character of UTF-8 however many bytes it
// takes) becomes one '?'.
std::string PrintableEpisodeText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    out += '?';
    ++i;
    if (c >= 0xC0)
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

// Inventory key j of the dialog: the letter it keeps and its byte in the block.
struct InventoryKey {
  char letter;
  std::size_t blockByte;
};
// The order is the dialog's, not the block's: choice 1 goes to byte 2 and choice 2 to byte 1.
constexpr std::array<InventoryKey, InventoryCount> InventoryKeys = {{
    {'I', 0},  // Inventory
    {'I', 2},  // Invenroty Left (as the dialog labels it)
    {'I', 1},  // Inventory Right
    {'H', 3},  // Holoduke
    {'J', 4},  // Jetpack
    {'N', 5},  // Night Vision
    {'M', 6},  // Medikit
    {'S', 7},  // Steroids
    {'Q', 8},  // Quick Kick
}};

// The name fields hold at most 12 characters.
constexpr std::size_t NameFieldLength = 12;

constexpr std::array<ReplacementRange, ReplacementCount> MakeTable() {
  std::array<ReplacementRange, ReplacementCount> table{};
  std::size_t n = 0;
  table[n++] = {0x10E684, 32, true, 0};
  // Nine bytes cover the longest name, Weapon_10; for Weapon_1 the ninth is the zero that ends it.
  for (std::uint32_t k = 0; k < WeaponCount; ++k)
    table[n++] = {0x110B24 + 12 * k, 9, false, static_cast<std::uint16_t>(BlockWeapon + WeaponFieldSize * k)};
  constexpr std::uint32_t inventory[InventoryCount] = {0x110B9C, 0x110BA8, 0x110BB8, 0x110BC8, 0x110BD4,
                                                       0x110BDC, 0x110BE8, 0x110CA4, 0x110CB0};
  for (std::uint16_t i = 0; i < InventoryCount; ++i)
    table[n++] = {inventory[i], 1, false, static_cast<std::uint16_t>(BlockInventory + i)};
  constexpr std::uint32_t episodes[EpisodeCount] = {0x115768, 0x115789, 0x1157AA};
  for (std::uint16_t e = 0; e < EpisodeCount; ++e)
    table[n++] = {episodes[e], static_cast<std::uint16_t>(EpisodeNameSize), false,
                  static_cast<std::uint16_t>(BlockEpisode + EpisodeFieldSize * e)};
  return table;
}

constexpr std::array<ReplacementRange, ReplacementCount> Table = MakeTable();

// Writes no terminator and does not limit the length: the text must fit its field, and the zero
// after it comes from the initial fill.
void Put(PatchBlock& block, std::size_t at, std::string_view text) {
  std::memcpy(block.data() + at, text.data(), text.size());
}

}  // namespace

const std::array<ReplacementRange, ReplacementCount>& ReplacementTable() { return Table; }

std::string NormaliseDosName(std::string_view field, std::string_view extension) {
  field = field.substr(0, std::min(field.size(), NameFieldLength));
  std::string name;
  for (char c : field) {
    // With a four-character extension the result is at most 12 characters, which leaves room for
    // the zero in the 13-byte output name field. Lower case is not converted but ends the name, so
    // MYpatch gives MY.COM.
    if (name.size() == 8) break;
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) break;
    name.push_back(c);
  }
  name.append(extension);
  return name;
}

Result<BuiltPatch> BuildPatchBlock(const PatchOptions& options) {
  // Disabled weapons are left out, so their numbers may repeat or lie out of range. Duplicates are
  // tested first: two weapons both set to 11 get the duplicate message.
  std::vector<int> numbers;
  for (const WeaponChoice& w : options.weapons)
    if (!w.disabled) numbers.push_back(w.number);
  for (std::size_t a = 0; a < numbers.size(); ++a)
    for (std::size_t b = a + 1; b < numbers.size(); ++b)
      if (numbers[a] == numbers[b]) return MakeError(Error::Code::Failed, DuplicateWeaponText);
  for (int n : numbers)
    if (n < 1 || n > WeaponCount) return MakeError(Error::Code::Failed, WeaponRangeText);

  BuiltPatch built;
  PatchBlock& block = built.block;
  block.fill(0);

  for (int k = 0; k < WeaponCount; ++k) {
    const WeaponChoice& w = options.weapons[k];
    char text[WeaponFieldSize + 1] = {};
    if (w.disabled)
      std::snprintf(text, sizeof text, "%s", DisabledWeaponText);
    else
      std::snprintf(text, sizeof text, "Weapon_%i", w.number);
    Put(block, BlockWeapon + WeaponFieldSize * k, text);
  }

  for (int j = 0; j < InventoryCount; ++j)
    block[BlockInventory + InventoryKeys[j].blockByte] = options.inventoryDisabled[j] ? '?' : InventoryKeys[j].letter;

  for (int e = 0; e < EpisodeCount; ++e) {
    // Replacing comes before the cut, so a multi-byte character counts as one of the 16 and is
    // never split.
    std::string name = PrintableEpisodeText(options.episodes[e]).substr(0, EpisodeNameSize);
    // The spaces make a short name cover all 16 bytes that the table copies.
    name.resize(EpisodeNameSize, ' ');
    Put(block, BlockEpisode + EpisodeFieldSize * e, name);
  }

  built.patchFileName = NormaliseDosName(options.patchName, ".COM");
  if (built.patchFileName.front() == '.') return MakeError(Error::Code::Failed, PatchNameMissingText);
  const std::string exe = NormaliseDosName(options.exeName, ".EXE");
  if (exe.front() == '.') return MakeError(Error::Code::Failed, ExeNameMissingText);
  // The patch program reads DUKE3D.EXE while it writes this name.
  if (exe == PatchInputName) return MakeError(Error::Code::Failed, ExeNameIsInputText);
  Put(block, BlockOutputName, exe);

  // Low byte first: 0x2D7B is stored as 7B 2D.
  block[BlockOutputNameAddress] = OutputNameAddress & 0xFF;
  block[BlockOutputNameAddress + 1] = OutputNameAddress >> 8;
  return built;
}

Result<std::string> ApplyPatchBlock(const PatchBlock& block, std::string_view input) {
  // The table's offsets are fixed, and this size check keeps each copy inside the output.
  if (input.size() != PatchInputSize)
    return MakeError(Error::Code::BadFormat, "The input is " + std::to_string(input.size()) + " bytes long, not " +
                                                 std::to_string(PatchInputSize) + ": it is not duke3d.exe v1.3D.");
  std::string output(input);
  for (const ReplacementRange& r : Table) {
    // For the weapon row with k = 2, nine bytes from block offset 83 go to 0x110B3C.
    const char* from = r.marker ? ModifiedMarker.data() : reinterpret_cast<const char*>(block.data()) + r.blockOffset;
    std::memcpy(output.data() + r.offset, from, r.length);
  }
  return output;
}

}  // namespace tamsorix
