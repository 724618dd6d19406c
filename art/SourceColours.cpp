/*
 * Finds the palette and lookup files that belong to a tile source and decodes them into the
 * caller's PaletteData. Both readers share ReadColourFile and differ in file name, size limit and
 * decoder; the result carries the name the file was found under and the decoder's summary.
 */
#include "art/SourceColours.h"

#include <algorithm>

#include "palette/PaletteCommands.h"

namespace tamsorix {
namespace {

// Decode is called with the bytes and their count and must return a Result<Info>; it stores the
// colours itself, through the palette its lambda captured.
template <class Info, class Decode>
Result<SourceColourFile<Info>> ReadColourFile(const TileSource& source, const char* name, std::size_t limit,
                                              Decode decode) {
  Result<SourceFile> file = ReadSourceFile(source, name, limit);
  if (!file) return file.error();
  Result<Info> info = decode(reinterpret_cast<const std::uint8_t*>(file->bytes.data()), file->bytes.size());
  // The decoder knows just bytes, so the file's name is put in front of its message; the error
  // code is kept.
  if (!info) return MakeError(info.error().code, file->name + ": " + info.error().message);
  return SourceColourFile<Info>{file->name, *info};
}

}  // namespace

Result<SourceColourFile<PaletteFileInfo>> ReadSourcePalette(const TileSource& source, PaletteData& palette) {
  return ReadColourFile<PaletteFileInfo>(
      source, DefaultPaletteFileName, SavedPaletteFileBytes,
      [&palette](const std::uint8_t* data, std::size_t size) { return DecodePaletteFile(data, size, palette); });
}

Result<SourceColourFile<LookupFileInfo>> ReadSourceLookup(const TileSource& source, PaletteData& palette) {
  return ReadColourFile<LookupFileInfo>(
      source, DefaultLookupFileName, LookupFileBytes,
      [&palette](const std::uint8_t* data, std::size_t size) { return DecodeLookupFile(data, size, palette); });
}

int ShadeRows(const PaletteFileInfo& info) {
  // A shade row takes 256 bytes. A count of 64 with 8192 table bytes gives 32 rows, so callers do
  // not go past the table.
  return static_cast<int>(std::min<std::size_t>(info.shadeCount, info.tableBytes / 256));
}

}  // namespace tamsorix
