/*
 * Decodes, checks and builds tile files held in memory; reading and writing the disk is left to
 * the callers. The header is decoded first, since its tile range gives the size of the tables. The
 * tables are then walked in tile order, adding up pixel sizes, because the file stores no offsets.
 * The resulting ArtFileLayout is what ReplaceArtTile uses to find the bytes it cuts out. A refused
 * file comes back as an error whose text names the reason.
 */
#include "art/ArtFormat.h"

#include <cctype>
#include <cstring>

#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// Putting the bytes together by shifts works on any byte order and alignment. The unsigned casts
// matter for the top byte, which would overflow a signed int when shifted by 24 from 128 up.
std::int32_t Int32At(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// The cast brings the sign back: bytes FF FF make 65535, which becomes -1.
std::int16_t Int16At(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

void PutInt32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutInt16(std::uint8_t* p, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// For %lld in the messages, as std::int64_t is plain long on some platforms.
long long L(std::int64_t v) { return static_cast<long long>(v); }

}  // namespace

// The offsets pass through int8_t to get their sign. For 0x05FE0283 the low byte 0x83 gives 3
// frames and kind 2 (forward), then x is 2, y is -2 and the speed 5. Bits 28 to 31 are left out.
TileAnimation DecodeAnimation(std::uint32_t picanm) {
  TileAnimation a;
  a.frames = static_cast<int>(picanm & 63);
  a.kind = static_cast<TileAnimationKind>((picanm >> 6) & 3);
  a.xoffset = static_cast<std::int8_t>((picanm >> 8) & 0xFF);
  a.yoffset = static_cast<std::int8_t>((picanm >> 16) & 0xFF);
  a.speed = static_cast<int>((picanm >> 24) & 15);
  return a;
}

const char* AnimationKindName(TileAnimationKind kind) {
  switch (kind) {
    case TileAnimationKind::None: return "none";
    case TileAnimationKind::Oscillate: return "oscillate";
    case TileAnimationKind::Forward: return "forward";
    case TileAnimationKind::Backward: return "backward";
  }
  return "none";
}

Result<ArtHeader> DecodeArtHeader(const std::uint8_t* data, std::size_t size, std::int64_t fileLength) {
  // `size` is what the caller has in memory and `fileLength` the whole file, so a caller may read
  // just the header first.
  if (size < ArtHeaderBytes || fileLength < static_cast<std::int64_t>(ArtHeaderBytes))
    return MakeError(Error::Code::Truncated,
                     Format("it is too short for a tile file (%lld bytes; its header alone takes 16)", L(fileLength)));
  ArtHeader h;
  h.version = Int32At(data);
  h.numtiles = Int32At(data + 4);
  h.first = Int32At(data + 8);
  h.last = Int32At(data + 12);
  if (h.version != 1) return MakeError(Error::Code::BadFormat, Format("its version is %d, not 1", h.version));
  if (h.first < 0 || h.first >= TileCount || h.last < 0 || h.last >= TileCount)
    return MakeError(Error::Code::BadFormat,
                     Format("its tiles run from %d to %d, outside 0..%d", h.first, h.last, TileCount - 1));
  if (h.last < h.first)
    return MakeError(Error::Code::BadFormat,
                     Format("its tiles run from %d to %d, which ends before it starts", h.first, h.last));
  // The range checks above hold the count to 1..6144, so TablesEnd is at most 49168 and the
  // tables' allocation stays small whatever the file says.
  if (h.TablesEnd() > fileLength)
    return MakeError(Error::Code::Truncated,
                     Format("its tables of %d tiles run past the end of the file (%lld bytes needed, %lld there)",
                            h.Count(), L(h.TablesEnd()), L(fileLength)));
  return h;
}

// The three tables follow one another and are not interleaved. With n = 3 the widths start at 0,
// the heights at 6 and the animation words at 12, so the second tile reads from 2, 8 and 16.
Result<ArtFileLayout> DecodeArtTables(const ArtHeader& header, const std::uint8_t* tables, std::size_t size,
                                      std::int64_t fileLength) {
  const int n = header.Count();
  if (size < ArtTableBytesPerTile * static_cast<std::size_t>(n))
    return MakeError(Error::Code::Truncated, "its tables could not be read whole");
  ArtFileLayout layout;
  layout.header = header;
  layout.tiles.resize(static_cast<std::size_t>(n));
  std::int64_t offset = header.TablesEnd();
  for (int i = 0; i < n; ++i) {
    ArtTileRecord& t = layout.tiles[static_cast<std::size_t>(i)];
    t.width = Int16At(tables + 2 * i);
    t.height = Int16At(tables + 2 * n + 2 * i);
    const std::uint8_t* anim = tables + 4 * n + 4 * i;
    t.picanm = static_cast<std::uint32_t>(Int32At(anim));
    const int number = header.first + i;
    if (t.width < 0)
      return MakeError(Error::Code::BadFormat, Format("tile %d has a negative width (%d)", number, t.width));
    if (t.height < 0)
      return MakeError(Error::Code::BadFormat, Format("tile %d has a negative height (%d)", number, t.height));
    // Each tile starts where the one before it ended: with two tiles the tables end at 32, so a
    // first tile of 4 x 8 lies at 32 and the second at 64. A tile with a zero side takes no bytes
    // and shares its offset with the next. Negative sides must be refused before this, or the
    // offset would run backwards.
    t.pixelOffset = offset;
    offset += t.PixelBytes();
    if (offset > fileLength)
      return MakeError(Error::Code::Truncated,
                       Format("tile %d (%d x %d) runs past the end of the file (%lld bytes needed, %lld there)", number,
                              t.width, t.height, L(offset), L(fileLength)));
  }
  layout.pixelsEnd = offset;
  return layout;
}

Result<ArtFileLayout> DecodeArtFile(const std::uint8_t* data, std::size_t size) {
  const auto length = static_cast<std::int64_t>(size);
  Result<ArtHeader> header = DecodeArtHeader(data, size, length);
  if (!header) return header.error();
  // The subtraction cannot wrap, as DecodeArtHeader has already refused fewer than 16 bytes.
  return DecodeArtTables(*header, data + ArtHeaderBytes, size - ArtHeaderBytes, length);
}

// Each entry of `pixels` must hold width x height bytes for its tile; the file has no offsets, so
// a wrong length would shift all later tiles for a reader. With no tiles the last number comes out
// below the first, which DecodeArtHeader refuses.
std::vector<std::uint8_t> EncodeArtFile(std::int32_t first, std::int32_t numtiles,
                                        const std::vector<ArtTileRecord>& tiles,
                                        const std::vector<std::vector<std::uint8_t>>& pixels) {
  const std::size_t n = tiles.size();
  std::size_t total = ArtHeaderBytes + ArtTableBytesPerTile * n;
  for (const std::vector<std::uint8_t>& p : pixels) total += p.size();
  std::vector<std::uint8_t> out(total);
  PutInt32(out.data(), 1);
  PutInt32(out.data() + 4, static_cast<std::uint32_t>(numtiles));
  PutInt32(out.data() + 8, static_cast<std::uint32_t>(first));
  PutInt32(out.data() + 12, static_cast<std::uint32_t>(first + static_cast<std::int32_t>(n) - 1));
  std::uint8_t* t = out.data() + ArtHeaderBytes;
  for (std::size_t i = 0; i < n; ++i) {
    PutInt16(t + 2 * i, tiles[i].width);
    PutInt16(t + 2 * n + 2 * i, tiles[i].height);
    PutInt32(t + 4 * n + 4 * i, tiles[i].picanm);
  }
  std::size_t at = ArtHeaderBytes + ArtTableBytesPerTile * n;
  for (const std::vector<std::uint8_t>& p : pixels) {
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!p.empty()) std::memcpy(out.data() + at, p.data(), p.size());
    at += p.size();
  }
  return out;
}

// `tile` must lie in the layout's range and `pixels` must hold width x height bytes. Swapping 32
// bytes of pixels for 64 turns a file of 100 bytes into one of 132. The layout then no longer fits
// the result, since the later tiles have moved, so decode again before another replacement.
std::vector<std::uint8_t> ReplaceArtTile(const std::uint8_t* file, std::size_t size, const ArtFileLayout& layout,
                                         int tile, std::int16_t width, std::int16_t height,
                                         const std::vector<std::uint8_t>& pixels) {
  const ArtTileRecord& old = layout.tiles[static_cast<std::size_t>(tile - layout.header.first)];
  const auto oldStart = static_cast<std::size_t>(old.pixelOffset);
  const auto oldEnd = static_cast<std::size_t>(old.pixelOffset + old.PixelBytes());
  std::vector<std::uint8_t> out;
  out.reserve(size - (oldEnd - oldStart) + pixels.size());
  out.insert(out.end(), file, file + oldStart);
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), file + oldEnd, file + size);
  const auto n = static_cast<std::size_t>(layout.header.Count());
  const auto i = static_cast<std::size_t>(tile - layout.header.first);
  // The tables lie ahead of all pixels, so the splice has not moved them. The animation word is
  // left as it was.
  PutInt16(out.data() + ArtHeaderBytes + 2 * i, width);
  PutInt16(out.data() + ArtHeaderBytes + 2 * n + 2 * i, height);
  return out;
}

bool ParseTileFileName(const std::string& name, int& number) {
  // The exact length (5 letters, 3 digits, 4 for the extension) keeps every index below in range.
  if (name.size() != 12) return false;
  // Only the name's side is raised to upper case, so `text` must already be in capitals.
  auto is = [&name](std::size_t at, const char* text) {
    for (std::size_t k = 0; text[k]; ++k)
      if (std::toupper(static_cast<unsigned char>(name[at + k])) != text[k]) return false;
    return true;
  };
  if (!is(0, "TILES") || !is(8, ".ART")) return false;
  int n = 0;
  for (std::size_t k = 5; k < 8; ++k) {
    if (name[k] < '0' || name[k] > '9') return false;
    n = n * 10 + (name[k] - '0');
  }
  // Set only on success; a refused name leaves the caller's number alone.
  number = n;
  return true;
}

// Pads to three digits but does not cut: 1000 would give 13 characters, which ParseTileFileName
// refuses.
std::string TileFileName(int number) { return Format("TILES%03d.ART", number); }

}  // namespace tamsorix
