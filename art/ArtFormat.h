#pragma once
// The game's tile file (TILESnnn.ART), little-endian:
//   0   int32  artversion, must be 1
//   4   int32  numtiles (not trusted: the range below decides)
//   8   int32  localtilestart, the first tile number in the file
//   12  int32  localtileend, the last one
//   16  int16 x n  the widths of the n = end - start + 1 tiles
//       int16 x n  their heights
//       int32 x n  their animation words (picanm)
//   then each tile's pixels in tile order: width x height bytes, column by
//   column (x outer, y inner), one palette index a byte; 255 is transparent.
//
// The animation word: bits 0-5 the number of frames after the first,
// 6-7 the kind (0 none, 1 oscillate, 2 forward, 3 backward), 8-15 the x
// offset and 16-23 the y offset (signed bytes), 24-27 the speed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

// Tile numbers run from 0 to TileCount - 1.
inline constexpr int TileCount = 6144;
inline constexpr std::size_t ArtHeaderBytes = 16;
inline constexpr std::size_t ArtTableBytesPerTile = 8;  // width, height, picanm
inline constexpr std::uint8_t TransparentIndex = 255;

enum class TileAnimationKind : std::uint8_t { None = 0, Oscillate = 1, Forward = 2, Backward = 3 };

struct TileAnimation {
  int frames = 0;  // frames after the first (0..63)
  TileAnimationKind kind = TileAnimationKind::None;
  int xoffset = 0, yoffset = 0;  // -128..127
  int speed = 0;                 // 0..15
};

TileAnimation DecodeAnimation(std::uint32_t picanm);
// "none", "oscillate", "forward" or "backward".
const char* AnimationKindName(TileAnimationKind kind);

// The fixed start of a tile file.
struct ArtHeader {
  std::int32_t version = 0;
  std::int32_t numtiles = 0;
  std::int32_t first = 0;  // localtilestart
  std::int32_t last = -1;  // localtileend
  int Count() const { return last - first + 1; }
  // The header and the three tables: where the first tile's pixels start.
  std::int64_t TablesEnd() const { return static_cast<std::int64_t>(ArtHeaderBytes) + std::int64_t{8} * Count(); }
};

// One tile's record and where its pixels lie in the file.
struct ArtTileRecord {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t picanm = 0;
  std::int64_t pixelOffset = 0;  // from the start of the file
  std::int64_t PixelBytes() const { return std::int64_t{width} * height; }
};

struct ArtFileLayout {
  ArtHeader header;
  std::vector<ArtTileRecord> tiles;  // header.Count() records, tile header.first first
  std::int64_t pixelsEnd = 0;        // just past the last tile's pixels
};

// The reasons a tile file is refused, each a phrase that follows the file's
// name in a message ("TILES004.ART: its version is 2, not 1").
//
// Decodes the 16-byte header of a file of `fileLength` bytes: refused when
// `size` is below 16, the version is not 1, the range leaves 0..6143 or ends
// before it starts, or the tables run past the end of the file.
Result<ArtHeader> DecodeArtHeader(const std::uint8_t* data, std::size_t size, std::int64_t fileLength);

// Decodes the tables that follow a good header (`size` must be at least
// 8 x header.Count() bytes): refused when a width or height is negative or
// a tile's pixels run past the end of the file.
Result<ArtFileLayout> DecodeArtTables(const ArtHeader& header, const std::uint8_t* tables, std::size_t size,
                                      std::int64_t fileLength);

// Both, over a whole file in memory.
Result<ArtFileLayout> DecodeArtFile(const std::uint8_t* data, std::size_t size);

// The bytes of a tile file holding `tiles` (numbered from `first`) with
// their pixels in order; `numtiles` as stored.
std::vector<std::uint8_t> EncodeArtFile(std::int32_t first, std::int32_t numtiles,
                                        const std::vector<ArtTileRecord>& tiles,
                                        const std::vector<std::vector<std::uint8_t>>& pixels);

// `file` (a good tile file, laid out as `layout`) with tile `tile` given a
// new size and pixels: every other byte of the file stays as it was, the
// other tiles' pixels and whatever follows the last tile included.
std::vector<std::uint8_t> ReplaceArtTile(const std::uint8_t* file, std::size_t size, const ArtFileLayout& layout,
                                         int tile, std::int16_t width, std::int16_t height,
                                         const std::vector<std::uint8_t>& pixels);

// Whether `name` is a tile file's name, TILESnnn.ART in any case; the
// file number nnn when it is.
bool ParseTileFileName(const std::string& name, int& number);
// "TILES007.ART"
std::string TileFileName(int number);

}  // namespace tamsorix
