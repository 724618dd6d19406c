#pragma once
// Tile files made by code for the tests and benchmarks, written byte by
// byte as the format lays them out (independently of the tool's writer).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamsorix::test {

struct MadeTile {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t picanm = 0;
  std::string pixels;  // width x height bytes column by column; a pattern when empty
};

inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Palette indices that differ from one pixel to the next (never 255 unless
// `transparentEvery` puts one there every that many pixels).
inline std::string TilePattern(int width, int height, std::uint32_t seed, int transparentEvery = 0) {
  std::string out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
  std::uint32_t x = seed * 2654435761u + 7;
  for (std::size_t i = 0; i < out.size(); ++i) {
    x = x * 1664525u + 1013904223u;
    out[i] = static_cast<char>((x >> 24) % 255);
    if (transparentEvery > 0 && i % static_cast<std::size_t>(transparentEvery) == 0) out[i] = static_cast<char>(255);
  }
  return out;
}

struct MadeTileFile {
  std::int32_t version = 1;
  std::int32_t first = 0;
  std::optional<std::int32_t> last;      // first + tiles - 1 when not given
  std::optional<std::int32_t> numtiles;  // the count when not given
  std::vector<MadeTile> tiles;
  std::uint32_t seed = 1;
};

inline std::string MakeTileFileBytes(const MadeTileFile& f) {
  const auto n = static_cast<std::int32_t>(f.tiles.size());
  std::string out;
  PutLe(out, static_cast<std::uint32_t>(f.version), 4);
  PutLe(out, static_cast<std::uint32_t>(f.numtiles.value_or(n)), 4);
  PutLe(out, static_cast<std::uint32_t>(f.first), 4);
  PutLe(out, static_cast<std::uint32_t>(f.last.value_or(f.first + n - 1)), 4);
  for (const MadeTile& t : f.tiles) PutLe(out, static_cast<std::uint16_t>(t.width), 2);
  for (const MadeTile& t : f.tiles) PutLe(out, static_cast<std::uint16_t>(t.height), 2);
  for (const MadeTile& t : f.tiles) PutLe(out, t.picanm, 4);
  std::uint32_t seed = f.seed;
  for (const MadeTile& t : f.tiles) {
    if (!t.pixels.empty())
      out += t.pixels;
    else if (t.width > 0 && t.height > 0)
      out += TilePattern(t.width, t.height, seed);
    ++seed;
  }
  return out;
}

// The pixels MakeTileFileBytes gives tile `index` of `f`.
inline std::string MadePixels(const MadeTileFile& f, std::size_t index) {
  const MadeTile& t = f.tiles[index];
  if (!t.pixels.empty()) return t.pixels;
  if (t.width <= 0 || t.height <= 0) return {};
  return TilePattern(t.width, t.height, f.seed + static_cast<std::uint32_t>(index));
}

// A picanm word from its parts.
inline std::uint32_t Picanm(int frames, int kind, int xoffset, int yoffset, int speed) {
  return static_cast<std::uint32_t>(frames & 63) | static_cast<std::uint32_t>(kind & 3) << 6 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(xoffset)) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(yoffset)) << 16 |
         static_cast<std::uint32_t>(speed & 15) << 24;
}

}  // namespace tamsorix::test
