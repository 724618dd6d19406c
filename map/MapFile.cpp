/*
 * Converts between the bytes of a map file and the map in memory, with the whole file held in a
 * buffer in both directions. Loading opens the named file, reads it into the buffer, decodes that
 * into the document and only then sets the loaded flag and starts a new history. Saving encodes
 * first and hands the finished bytes to the backup-keeping writer, then turns the outcome into a
 * report for the user. A failed decode or encode therefore leaves the document or the file as it
 * was.
 */
#include "map/MapFile.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "map/MapHistory.h"
#include "map/MapIndex.h"
#include "platform/Files.h"

namespace tamsorix {
namespace {

// The bytes are combined low first whatever the host's order, and the result is never negative: FF
// FF gives 65535.
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put16(std::vector<std::uint8_t>& out, std::int32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

// Copies the records exactly as they lie in memory, so their fields, sizes and byte order must
// match the file layout. The caller has to keep count within the table.
template <class Record>
void PutTable(std::vector<std::uint8_t>& out, const Record* records, int count) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(records);
  out.insert(out.end(), bytes, bytes + static_cast<std::size_t>(count) * sizeof(Record));
}

}  // namespace

Result<void> DecodeMap(const std::uint8_t* data, std::size_t size, MapDocument& map) {
  // Walk the layout first; copy only once the whole map is known to be there.
  std::size_t at = MapHeaderBytes;
  if (size < at) return MakeError(Error::Code::Truncated, MapTruncatedText);
  const std::uint32_t sectors = Read16(data + 20);
  // Tested before the size is used, so an excessive count is reported as too large even when the
  // data is also short.
  if (sectors > MaxSectors) return MakeError(Error::Code::TooLarge, MapTooLargeText);
  const std::size_t sectorAt = at;
  at += sectors * sizeof(SectorRecord);
  // The extra 2 covers the next count, which is read right after. With 2 sectors, numwalls is at
  // 22 + 80 = 102, so at least 104 bytes are needed.
  if (size < at + 2) return MakeError(Error::Code::Truncated, MapTruncatedText);
  const std::uint32_t walls = Read16(data + at);
  if (walls > MaxWalls) return MakeError(Error::Code::TooLarge, MapTooLargeText);
  at += 2;
  const std::size_t wallAt = at;
  at += walls * sizeof(WallRecord);
  if (size < at + 2) return MakeError(Error::Code::Truncated, MapTruncatedText);
  const std::uint32_t sprites = Read16(data + at);
  if (sprites > MaxSprites) return MakeError(Error::Code::TooLarge, MapTooLargeText);
  at += 2;
  const std::size_t spriteAt = at;
  at += sprites * sizeof(SpriteRecord);
  if (size < at) return MakeError(Error::Code::Truncated, MapTruncatedText);

  std::int32_t v[4];
  std::memcpy(v, data, sizeof v);
  map.header.mapversion = v[0];
  map.header.posx = v[1];
  map.header.posy = v[2];
  map.header.posz = v[3];
  map.header.ang = Read16(data + 16);
  map.header.cursectnum = Read16(data + 18);
  map.numsectors = static_cast<std::int32_t>(sectors);
  map.numwalls = static_cast<std::int32_t>(walls);
  map.numsprites = static_cast<std::int32_t>(sprites);
  // The counts were held to the table capacities above, so these copies fit; records past the new
  // counts keep their old contents.
  std::memcpy(map.sectors.data(), data + sectorAt, sectors * sizeof(SectorRecord));
  std::memcpy(map.walls.data(), data + wallAt, walls * sizeof(WallRecord));
  std::memcpy(map.sprites.data(), data + spriteAt, sprites * sizeof(SpriteRecord));
  return {};
}

Result<std::vector<std::uint8_t>> EncodeMap(const MapDocument& map) {
  // The counts are signed 32-bit values, and a negative one would turn into a huge length in the
  // copies below.
  if (map.numsectors < 0 || map.numsectors > MaxSectors || map.numwalls < 0 || map.numwalls > MaxWalls ||
      map.numsprites < 0 || map.numsprites > MaxSprites)
    return MakeError(Error::Code::TooLarge, MapTooLargeText);
  std::vector<std::uint8_t> out;
  out.reserve(26 + map.numsectors * sizeof(SectorRecord) + map.numwalls * sizeof(WallRecord) +
              map.numsprites * sizeof(SpriteRecord));
  Put32(out, map.header.mapversion);
  Put32(out, map.header.posx);
  Put32(out, map.header.posy);
  Put32(out, map.header.posz);
  Put16(out, map.header.ang);
  Put16(out, map.header.cursectnum);
  Put16(out, map.numsectors);
  PutTable(out, map.sectors.data(), map.numsectors);
  Put16(out, map.numwalls);
  PutTable(out, map.walls.data(), map.numwalls);
  Put16(out, map.numsprites);
  PutTable(out, map.sprites.data(), map.numsprites);
  return out;
}

namespace {

Result<void> ReadMapStream(std::FILE* f, MapDocument& map) {
  // A staging copy of no more than a map can hold: trailing bytes are
  // ignored, and the document changes only when the whole map is there.
  std::size_t want = MaxMapFileBytes;
  struct stat st {};
  // Only a regular file has a size to rely on; for anything else the buffer stays at the largest
  // possible map.
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) < want)
    want = static_cast<std::size_t>(st.st_size);
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(want + 1);
  // The number of bytes actually read goes to DecodeMap, so a file that ends early is reported as
  // truncated, while the check below keeps read errors apart from that.
  const std::size_t n = std::fread(bytes.get(), 1, want, f);
  if (std::ferror(f)) return MakeError(Error::Code::Failed, MapUnreadableText);
  return DecodeMap(bytes.get(), n, map);
}

}  // namespace

Result<void> ReadMapFile(std::string_view path, MapDocument& map) {
  FilePtr f = OpenForRead(path);
  if (!f) return MakeError(Error::Code::CannotOpen, MapCannotOpenText);
  return ReadMapStream(f.get(), map);
}

Result<void> WriteMapFile(const MapDocument& map, std::string_view path, std::string_view shownFrom) {
  Result<std::vector<std::uint8_t>> bytes = EncodeMap(map);
  // Returning here means that a map with bad counts never reaches the writer.
  if (!bytes) return bytes.error();
  return SaveBytesKeepingBackup(path, bytes->data(), bytes->size(), shownFrom);
}

MapLoadResult LoadMapFile(MapState& state, LoadedFlags& flags) {
  MapDocument& map = state.document;
  FilePtr file = OpenForRead(map.MapFileName.path());
  if (!file) {
    if (!state.MapRetryPending) return {false, {MapCannotOpenText, MapLoadErrorTitle, true}};
    // Cleared before the name is changed, so the retry is spent even if the suffix does not fit.
    // Both empty results below mean not loaded and nothing to tell; a later failed open gets the
    // warning above. A first open that succeeds leaves the retry available.
    state.MapRetryPending = false;
    if (!map.MapFileName.Append(".map")) return {};
    file = OpenForRead(map.MapFileName.path());
    if (!file) return {};
  }
  Result<void> read = ReadMapStream(file.get(), map);
  file.reset();
  // The old map, its history and the loaded flag are untouched at this point, but MapFileName
  // already holds the new name.
  if (!read) return {false, {read.error().message, MapLoadErrorTitle, true}};
  flags.Set(MapLoaded);
  NewMapHistory(state);
  return {true, {}};
}

MapSaveResult SaveMapFile(const MapDocument& map) {
  MapSaveResult saved{WriteMapFile(map, map.MapFileName.path(), map.MapFileName.folder()), {}};
  if (!saved.written) {
    // Every other code, including counts outside their tables, gets the general warning that the
    // previous file was kept.
    if (saved.written.error().code == Error::Code::CannotCreate)
      saved.report = {MapCannotCreateText, MapSaveErrorTitle, false};
    else
      saved.report = {MapWriteFailedText, MapSaveErrorTitle, true};
  } else if (!saved.written.notice().empty()) {
    saved.report = {saved.written.notice(), MapNoticeTitle, false};
  }
  return saved;
}

}  // namespace tamsorix
