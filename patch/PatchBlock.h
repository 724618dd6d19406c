#pragma once
// The 176-byte patch block: the choices of PatchOptions in the form the
// patch program reads them, and the byte ranges of duke3d.exe v1.3D that
// the program replaces from it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "patch/PatchOptions.h"
#include "platform/Result.h"

namespace tamsorix {

// Where the block lives in the patch file and in the running program (a
// .COM image is loaded at offset 0x100 of its segment).
inline constexpr std::size_t StubHeadSize = 11224;
inline constexpr std::size_t PatchBlockSize = 176;
inline constexpr std::size_t StubTailSize = 2218;
inline constexpr std::size_t PatchFileSize = StubHeadSize + PatchBlockSize + StubTailSize;
inline constexpr std::uint16_t ComLoadAddress = 0x100;
inline constexpr std::uint16_t PatchBlockAddress = ComLoadAddress + StubHeadSize;  // 0x2CD8

// Field offsets inside the block.
inline constexpr std::size_t BlockInventory = 0;           // 9 letters, then a zero
inline constexpr std::size_t BlockOutputNameAddress = 10;  // 16-bit little-endian
inline constexpr std::size_t BlockEpisode = 12;            // 3 × (16 characters + zero)
inline constexpr std::size_t EpisodeFieldSize = 17;
inline constexpr std::size_t EpisodeNameSize = 16;
inline constexpr std::size_t BlockWeapon = 63;  // 10 × 10 bytes
inline constexpr std::size_t WeaponFieldSize = 10;
inline constexpr std::size_t BlockOutputName = 163;  // 13 bytes
inline constexpr std::size_t DosNameSize = 13;
inline constexpr std::uint16_t OutputNameAddress = PatchBlockAddress + BlockOutputName;  // 0x2D7B

static_assert(PatchFileSize == 13618);
static_assert(PatchBlockAddress == 0x2CD8 && OutputNameAddress == 0x2D7B);
static_assert(BlockOutputName + DosNameSize == PatchBlockSize);

using PatchBlock = std::array<std::uint8_t, PatchBlockSize>;

// duke3d.exe v1.3D: the only input the patch program changes.
inline constexpr std::size_t PatchInputSize = 1179131;
inline constexpr const char* PatchInputName = "DUKE3D.EXE";

// The marker written over the game's own text.
inline constexpr std::string_view ModifiedMarker = "  This file has been modified!  ";

// One range of the replacement table: `length` bytes at `offset` of the
// executable are replaced by the bytes at `blockOffset` of the block, or by
// the marker when `marker` is set.
struct ReplacementRange {
  std::uint32_t offset;
  std::uint16_t length;
  bool marker;
  std::uint16_t blockOffset;
};

inline constexpr std::size_t ReplacementCount = 1 + WeaponCount + InventoryCount + EpisodeCount;
const std::array<ReplacementRange, ReplacementCount>& ReplacementTable();

// Messages of the checks, shown under ErrorTitle.
inline constexpr const char* ErrorTitle = "Error";
inline constexpr const char* DuplicateWeaponText = "Weapons may nut be allocated the same number as other weapons.";
inline constexpr const char* WeaponRangeText = "Weapon numbers must be between 1 and 10 inclusive.";
inline constexpr const char* PatchNameMissingText = "The patch file needs a name.";
inline constexpr const char* ExeNameMissingText = "The patched executionable file needs a name.";
inline constexpr const char* ExeNameIsInputText =
    "The patched executionable file cannot be named DUKE3D.EXE: the patch reads that file and would destroy it.";

inline constexpr const char* DisabledWeaponText = "?eapon_??";

// The DOS name a field's text gives: the name ends at the first character
// that is not A-Z or 0-9, or after 8 characters; `extension` (".COM",
// ".EXE") follows. An empty result is just the extension.
std::string NormaliseDosName(std::string_view field, std::string_view extension);

struct BuiltPatch {
  PatchBlock block{};
  std::string patchFileName;  // normalised, e.g. FILENAME.COM
};

// Runs the checks of "Create Patch" in order and fills the block. The error
// message is the one to show under ErrorTitle.
Result<BuiltPatch> BuildPatchBlock(const PatchOptions& options);

// Applies the replacement table to an executable of PatchInputSize bytes,
// as the patch program does.
Result<std::string> ApplyPatchBlock(const PatchBlock& block, std::string_view input);

}  // namespace tamsorix
