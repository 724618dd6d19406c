#pragma once
// Moving PaletteData to and from the game's two colour files.
//
// Palette file (little-endian):
//   0    768 bytes  palette 0: 256 colours of red, green, blue (0..63)
//   768  2 bytes    number of shade tables (ignored on loading, saved as 32)
//   770  up to 81,920 bytes  the table block, read from the start of
//        ShadeTables as far as the file goes; the game's own file holds
//        73,728 bytes here (tables 0..287), a saved file all 81,920.
// Lookup file:
//   0    1 byte     number of tables (ignored on loading, saved as 25)
//   1 + 257k, k = 0..24: the table number n (1..25), then 256 bytes that
//        land in LookupTables index n - 1
//   6426 5 x 768 bytes  alternative palettes 1..5
//
// A load changes nothing unless the whole file is good: a palette file
// shorter than its colours and count word, a lookup file shorter than its
// 10,266 bytes, or a lookup entry numbered outside 1..25 is refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "palette/PaletteData.h"
#include "platform/Host.h"
#include "platform/ProgramFlags.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr std::size_t PaletteColourBytes = 768;
inline constexpr std::size_t PaletteHeaderBytes = PaletteColourBytes + 2;
inline constexpr std::size_t ShadeBlockBytes = 256 * ShadeTableCount;                       // 81,920
inline constexpr std::size_t SavedPaletteFileBytes = PaletteHeaderBytes + ShadeBlockBytes;  // 82,690
inline constexpr std::size_t GamePaletteFileBytes = PaletteHeaderBytes + 73728;             // 74,498
inline constexpr std::uint16_t SavedShadeCount = 32;
inline constexpr std::size_t LookupEntryBytes = 257;
inline constexpr std::size_t LookupPalettesOffset = 1 + LookupEntryBytes * LookupTableCount;   // 6,426
inline constexpr std::size_t LookupFileBytes = LookupPalettesOffset + 5 * PaletteColourBytes;  // 10,266

// Messages of the colour file operations.
inline constexpr const char* CannotOpenInputText = "Cannot open input file.";
inline constexpr const char* LoadErrorTitle = "File Error While Loading";
inline constexpr const char* NoDataText = "No data to save.";
inline constexpr const char* NoDataTitle = "No data to save";
inline constexpr const char* CannotOpenOutputText = "Cannot open output file.";
inline constexpr const char* SaveErrorTitle = "File Error While Saving";
inline constexpr const char* CannotSavePaletteText = "Cannot save palette!";
inline constexpr const char* SaveCancelledTitle = "Error While Saving";
inline constexpr const char* PaletteTooShortText =
    "The palette file is too short: it must hold at least its 256 colours and the table count (770 bytes). Nothing was "
    "loaded.";
inline constexpr const char* LookupTooShortText =
    "The lookup file is too short: it must hold 25 tables and 5 palettes (10,266 bytes). Nothing was loaded.";
inline constexpr const char* PaletteUnreadableText = "The palette file could not be read. Nothing was loaded.";
inline constexpr const char* LookupUnreadableText = "The lookup file could not be read. Nothing was loaded.";
inline constexpr const char* PaletteWriteFailedText =
    "The palette file could not be written completely; the previous file was kept.";
inline constexpr const char* LookupWriteFailedText =
    "The lookup file could not be written completely; the previous file was kept.";

// The message for a lookup entry (1-based position) with a number outside 1..25.
std::string LookupBadNumberText(int entry, int number);

// What a palette file held besides the data.
struct PaletteFileInfo {
  std::size_t fileBytes = 0;     // bytes used (at most SavedPaletteFileBytes)
  std::uint16_t shadeCount = 0;  // the count word as stored
  std::size_t tableBytes = 0;    // bytes of the table block read into ShadeTables
};

struct LookupFileInfo {
  std::uint8_t tableCount = 0;                           // the count byte as stored
  std::array<std::uint8_t, LookupTableCount> numbers{};  // the table numbers in file order
};

// Decoding and encoding of whole files (no messages).
Result<PaletteFileInfo> DecodePaletteFile(const std::uint8_t* data, std::size_t size, PaletteData& palette);
Result<LookupFileInfo> DecodeLookupFile(const std::uint8_t* data, std::size_t size, PaletteData& palette);
std::vector<std::uint8_t> EncodePaletteFile(const PaletteData& palette);
std::vector<std::uint8_t> EncodeLookupFile(const PaletteData& palette);

// By name (case-insensitive fallback). Error code CannotOpen when the file
// cannot be opened; CannotCreate / WriteFailed for saves, whose messages
// name the file from `shownFrom` (see PendingSave).
Result<PaletteFileInfo> ReadPaletteFile(std::string_view path, PaletteData& palette);
Result<LookupFileInfo> ReadLookupFile(std::string_view path, PaletteData& palette);
Result<void> WritePaletteFile(const PaletteData& palette, std::string_view path, std::string_view shownFrom = {});
Result<void> WriteLookupFile(const PaletteData& palette, std::string_view path, std::string_view shownFrom = {});
// Both files as one change: both are written completely before either is
// renamed into place, so a failure leaves both as they were.
Result<void> WritePaletteAndLookupFiles(const PaletteData& palette, std::string_view palettePath,
                                        std::string_view lookupPath);

// The operations of the Palette menu on PaletteFileName / LookupFileName,
// each the file it named when it was given (see FileName).
// Each reports its own failure to the user; the result says whether the
// file was read or written.
bool LoadPaletteFile(PaletteData& palette, LoadedFlags& flags, Host& host);
bool LoadLookupFile(PaletteData& palette, LoadedFlags& flags, Host& host);
bool SavePaletteFile(const PaletteData& palette, const LoadedFlags& flags, Host& host);
bool SaveLookupFile(const PaletteData& palette, const LoadedFlags& flags, Host& host);

}  // namespace tamsorix
