#pragma once
// Colour files made by code for the tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "palette/PaletteData.h"
#include "palette/PaletteFiles.h"

namespace tamsorix::test {

// A palette file of `tableBytes` table bytes with the count word `count`;
// every byte follows a pattern seeded by `seed`.
inline std::string MakePaletteFile(std::size_t tableBytes, std::uint16_t count, int seed = 1) {
  std::string out(PaletteHeaderBytes + tableBytes, '\0');
  for (std::size_t i = 0; i < 768; ++i) out[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) % 64);
  out[768] = static_cast<char>(count & 0xFF);
  out[769] = static_cast<char>(count >> 8);
  for (std::size_t i = 0; i < tableBytes; ++i)
    out[770 + i] = static_cast<char>((i * 13 + i / 256 + static_cast<std::size_t>(seed)) & 0xFF);
  return out;
}

// A lookup file whose entries carry the numbers `numbers` in file order;
// the table with number n is filled with n + 100 + its position.
inline std::string MakeLookupFile(const std::vector<int>& numbers, std::uint8_t count = 25) {
  std::string out(LookupFileBytes, '\0');
  out[0] = static_cast<char>(count);
  for (std::size_t k = 0; k < 25; ++k) {
    const int n = numbers[k];
    out[1 + 257 * k] = static_cast<char>(n);
    for (std::size_t i = 0; i < 256; ++i)
      out[2 + 257 * k + i] = static_cast<char>((n * 3 + static_cast<int>(i)) & 0xFF);
  }
  for (std::size_t i = 0; i < 5 * 768; ++i) out[LookupPalettesOffset + i] = static_cast<char>((i * 5 + i / 768) % 64);
  return out;
}

inline std::vector<int> InOrder() {
  std::vector<int> v;
  for (int n = 1; n <= 25; ++n) v.push_back(n);
  return v;
}

// The byte the fixture puts at position i of table number n.
inline std::uint8_t LookupFixtureByte(int n, int i) { return static_cast<std::uint8_t>((n * 3 + i) & 0xFF); }

inline std::unique_ptr<PaletteData> MakePalette() { return std::make_unique<PaletteData>(); }

}  // namespace tamsorix::test
