/*
 * Turns the bytes of the two colour files into PaletteData and back, and wraps both directions for
 * use from a menu. A load goes through a size-limited read into a decoder, which checks its input
 * before it changes the palette data; success then sets that file's bit in LoadedFlags. A save
 * tests the same bit, builds the whole file in memory and only then hands the bytes to the
 * platform's save routines. Decoding, encoding, reading and writing report through return values,
 * so the message boxes stay with the menu operations.
 */
#include "palette/PaletteFiles.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// File bytes are copied straight into these arrays, so their layout must equal the file's with no
// padding: 256 x 3 = 768, 320 x 256 = 81,920 and 25 x 256 = 6,400 bytes.
static_assert(sizeof(BasePalette) == PaletteColourBytes);
static_assert(sizeof(PaletteData::ShadeTables) == ShadeBlockBytes);
static_assert(sizeof(PaletteData::LookupTables) == 256 * LookupTableCount);

// Reads at most `limit` bytes of an open file.
Result<std::vector<std::uint8_t>> ReadUpTo(std::FILE* f, std::size_t limit, const char* unreadable) {
  // The buffer starts at the full limit and shrinks to what arrived. Bytes past the limit are not
  // read, so an overlong file is accepted without its tail.
  std::vector<std::uint8_t> bytes(limit);
  std::size_t got = 0;
  while (got < limit) {
    const std::size_t n = std::fread(bytes.data() + got, 1, limit - got, f);
    if (n == 0) break;
    got += n;
  }
  // fread returns 0 at the end of the file and on an error alike. Without this test a read fault
  // would pass for a short file.
  if (std::ferror(f)) return MakeError(Error::Code::Failed, unreadable);
  bytes.resize(got);
  return bytes;
}

// No name, or the name of a folder, is no file that can be created.
Result<void> CheckWritable(std::string_view path) {
  if (path.empty()) return MakeError(Error::Code::CannotCreate, CannotOpenOutputText);
  struct stat st {};
  // A failing stat lets the path through, because a file that does not exist yet is normal for a
  // first save.
  if (::stat(ResolveForWrite(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return MakeError(Error::Code::CannotCreate, CannotOpenOutputText);
  return {};
}

void ShowLoadError(Host& host, const std::string& text) {
  host.MessageBox(MainWindowId, text, LoadErrorTitle, MbButtons::Ok, MbIcon::Exclamation);
}

// The error's code alone picks the text: CannotCreate has a fixed one, every other code gets the
// caller's, which names the kind of file.
void ShowSaveError(Host& host, const Error& error, const char* writeFailedText) {
  host.MessageBox(MainWindowId, error.code == Error::Code::CannotCreate ? CannotOpenOutputText : writeFailedText,
                  SaveErrorTitle, MbButtons::Ok, MbIcon::Exclamation);
}

// What a save that worked still has to say (a backup it could not keep).
void ShowNotice(Host& host, const Result<void>& saved) {
  if (!saved.notice().empty()) host.MessageBox(MainWindowId, saved.notice(), "Feedback", MbButtons::Ok, MbIcon::None);
}

// Either colour file by name: at most `limit` bytes, decoded by `decode`.
template <class Info>
Result<Info> ReadColourFile(std::string_view path, std::size_t limit, const char* unreadable,
                            Result<Info> (*decode)(const std::uint8_t*, std::size_t, PaletteData&),
                            PaletteData& palette) {
  FilePtr f = OpenForRead(path);
  if (!f) return MakeError(Error::Code::CannotOpen, CannotOpenInputText);
  Result<std::vector<std::uint8_t>> bytes = ReadUpTo(f.get(), limit, unreadable);
  if (!bytes) return bytes.error();
  return decode(bytes->data(), bytes->size(), palette);
}

Result<void> WriteColourFile(std::string_view path, const std::vector<std::uint8_t>& bytes,
                             std::string_view shownFrom) {
  if (Result<void> can = CheckWritable(path); !can) return can;
  return SaveBytesKeepingBackup(path, bytes.data(), bytes.size(), shownFrom);
}

// A menu load: its failure shown, or the file's bit set.
template <class Info>
bool Loaded(const Result<Info>& read, LoadedBit bit, LoadedFlags& flags, Host& host) {
  if (!read) {
    ShowLoadError(host, read.error().message);
    return false;
  }
  // A failed load leaves the bit as it was, so data from an earlier load can still be saved.
  flags.Set(bit);
  return true;
}

// A menu save of either colour file under `name`; `loaded` tells whether
// there is anything to save.
bool SaveColourFile(const PaletteData& palette, const FileName& name,
                    Result<void> (*write)(const PaletteData&, std::string_view, std::string_view),
                    const char* writeFailedText, bool loaded, Host& host) {
  // Tables start out as zeros, so saving before a load could replace a good file with empty data.
  if (!loaded) {
    host.MessageBox(MainWindowId, NoDataText, NoDataTitle, MbButtons::Ok, MbIcon::Exclamation);
    return false;
  }
  // Default arguments do not apply through a function pointer, so the folder has to be passed
  // explicitly.
  Result<void> written = write(palette, name.path(), name.folder());
  if (!written) {
    ShowSaveError(host, written.error(), writeFailedText);
    return false;
  }
  ShowNotice(host, written);
  return true;
}

}  // namespace

std::string LookupBadNumberText(int entry, int number) {
  return Format(
      "The lookup file is damaged: its table %d has the number %d, but tables are numbered 1 to 25. Nothing was "
      "loaded.",
      entry, number);
}

Result<PaletteFileInfo> DecodePaletteFile(const std::uint8_t* data, std::size_t size, PaletteData& palette) {
  // Must come before the subtraction below, which is unsigned and would wrap for a shorter file.
  if (size < PaletteHeaderBytes) return MakeError(Error::Code::Truncated, PaletteTooShortText);
  PaletteFileInfo info;
  // Capping the size keeps the table copy inside ShadeTables. A file of 74,498 bytes gives
  // tableBytes = 73,728, which fills tables 0..287; tables 288..319 keep their earlier contents.
  info.fileBytes = size < SavedPaletteFileBytes ? size : SavedPaletteFileBytes;
  // Low byte first: 0x20 0x00 gives 32. The count is only reported, as the copy length comes from
  // the file size.
  info.shadeCount = static_cast<std::uint16_t>(data[768] | (data[769] << 8));
  info.tableBytes = info.fileBytes - PaletteHeaderBytes;
  std::memcpy(palette.BasePalettes[0].data(), data, PaletteColourBytes);
  std::memcpy(palette.ShadeTables.data(), data + PaletteHeaderBytes, info.tableBytes);
  return info;
}

Result<LookupFileInfo> DecodeLookupFile(const std::uint8_t* data, std::size_t size, PaletteData& palette) {
  if (size < LookupFileBytes) return MakeError(Error::Code::Truncated, LookupTooShortText);
  LookupFileInfo info;
  info.tableCount = data[0];
  // Entries land by their number; a number may repeat, so start from the
  // tables as they are and change them only once every number is good.
  auto staged = std::make_unique<std::array<ColourTable, LookupTableCount>>(palette.LookupTables);
  for (std::size_t k = 0; k < LookupTableCount; ++k) {
    // Entry 24 starts at 1 + 257 x 24 = 6,169 and ends just before the palettes at 6,426.
    const std::uint8_t* entry = data + 1 + LookupEntryBytes * k;
    const int number = entry[0];
    info.numbers[k] = entry[0];
    // Keeps the index below within 0..24. When a number repeats, the later entry wins, and a table
    // no entry names keeps its old contents.
    if (number < 1 || number > LookupTableCount)
      return MakeError(Error::Code::BadFormat, LookupBadNumberText(static_cast<int>(k) + 1, number));
    std::memcpy((*staged)[static_cast<std::size_t>(number - 1)].data(), entry + 1, 256);
  }
  // Nothing from here on can fail, so tables and palettes change together.
  palette.LookupTables = *staged;
  // The five palettes are adjacent in the file and in memory, so one copy of 3,840 bytes fills
  // indexes 1..5. Palette 0 belongs to the palette file.
  std::memcpy(palette.BasePalettes[1].data(), data + LookupPalettesOffset, 5 * PaletteColourBytes);
  return info;
}

// The result is always full size: after loading a 74,498-byte file, a save writes 82,690 bytes,
// including the tables that load did not reach.
std::vector<std::uint8_t> EncodePaletteFile(const PaletteData& palette) {
  std::vector<std::uint8_t> out(SavedPaletteFileBytes);
  std::memcpy(out.data(), palette.BasePalettes[0].data(), PaletteColourBytes);
  out[768] = SavedShadeCount & 0xFF;
  out[769] = SavedShadeCount >> 8;
  std::memcpy(out.data() + PaletteHeaderBytes, palette.ShadeTables.data(), ShadeBlockBytes);
  return out;
}

std::vector<std::uint8_t> EncodeLookupFile(const PaletteData& palette) {
  std::vector<std::uint8_t> out(LookupFileBytes);
  out[0] = LookupTableCount;
  for (std::size_t k = 0; k < LookupTableCount; ++k) {
    std::uint8_t* entry = out.data() + 1 + LookupEntryBytes * k;
    // Entries are numbered by position, so a file loaded with shuffled or repeated numbers is
    // saved in order 1..25.
    entry[0] = static_cast<std::uint8_t>(k + 1);
    std::memcpy(entry + 1, palette.LookupTables[k].data(), 256);
  }
  std::memcpy(out.data() + LookupPalettesOffset, palette.BasePalettes[1].data(), 5 * PaletteColourBytes);
  return out;
}

Result<PaletteFileInfo> ReadPaletteFile(std::string_view path, PaletteData& palette) {
  return ReadColourFile(path, SavedPaletteFileBytes, PaletteUnreadableText, DecodePaletteFile, palette);
}

Result<LookupFileInfo> ReadLookupFile(std::string_view path, PaletteData& palette) {
  return ReadColourFile(path, LookupFileBytes, LookupUnreadableText, DecodeLookupFile, palette);
}

Result<void> WritePaletteFile(const PaletteData& palette, std::string_view path, std::string_view shownFrom) {
  return WriteColourFile(path, EncodePaletteFile(palette), shownFrom);
}

Result<void> WriteLookupFile(const PaletteData& palette, std::string_view path, std::string_view shownFrom) {
  return WriteColourFile(path, EncodeLookupFile(palette), shownFrom);
}

Result<void> WritePaletteAndLookupFiles(const PaletteData& palette, std::string_view palettePath,
                                        std::string_view lookupPath) {
  // Both paths are checked before any writing, so a bad lookup path also stops the palette save.
  if (Result<void> can = CheckWritable(palettePath); !can) return can;
  if (Result<void> can = CheckWritable(lookupPath); !can) return can;
  const std::vector<std::uint8_t> paletteBytes = EncodePaletteFile(palette);
  const std::vector<std::uint8_t> lookupBytes = EncodeLookupFile(palette);
  // The writers hold references to the two vectors above, which must therefore outlive the
  // SaveAllByRename call.
  auto bytes = [](const std::vector<std::uint8_t>& b) {
    return [&b](std::FILE* f) { return WriteAll(f, b.data(), b.size()); };
  };
  return SaveAllByRename(
      {{std::string(palettePath), bytes(paletteBytes), true}, {std::string(lookupPath), bytes(lookupBytes), true}});
}

bool LoadPaletteFile(PaletteData& palette, LoadedFlags& flags, Host& host) {
  return Loaded(ReadPaletteFile(palette.PaletteFileName.path(), palette), PaletteLoaded, flags, host);
}

bool LoadLookupFile(PaletteData& palette, LoadedFlags& flags, Host& host) {
  return Loaded(ReadLookupFile(palette.LookupFileName.path(), palette), LookupLoaded, flags, host);
}

bool SavePaletteFile(const PaletteData& palette, const LoadedFlags& flags, Host& host) {
  return SaveColourFile(palette, palette.PaletteFileName, WritePaletteFile, PaletteWriteFailedText,
                        flags.Has(PaletteLoaded), host);
}

// Each save depends on its own file's bit: loading just the palette file does not permit saving
// the lookup file.
bool SaveLookupFile(const PaletteData& palette, const LoadedFlags& flags, Host& host) {
  return SaveColourFile(palette, palette.LookupFileName, WriteLookupFile, LookupWriteFailedText,
                        flags.Has(LookupLoaded), host);
}

}  // namespace tamsorix
