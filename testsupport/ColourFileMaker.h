#pragma once
// Colour data made by code for the tests: a palette 0 that repeats no
// colour, and the bytes of its colour files.
#include <memory>
#include <string>

#include "palette/PaletteData.h"
#include "palette/PaletteFiles.h"

namespace tamsorix::test {

// Colour files whose palette 0 repeats no colour among 0..254 (colour i is
// (i mod 64, i / 64, 9)); shade table s maps i to (i + s) mod 256, lookup
// table t (number t + 1) maps i to 255 - i.
inline std::unique_ptr<PaletteData> DistinctColours() {
  auto p = std::make_unique<PaletteData>();
  for (std::size_t i = 0; i < 256; ++i) {
    p->BasePalettes[0][i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 64), 9};
    for (std::size_t s = 0; s < ShadeTableCount; ++s) p->ShadeTables[s][i] = static_cast<std::uint8_t>((i + s) % 256);
    for (std::size_t t = 0; t < LookupTableCount; ++t) p->LookupTables[t][i] = static_cast<std::uint8_t>(255 - i);
  }
  return p;
}

inline std::string PaletteFileText(const PaletteData& p) {
  const std::vector<std::uint8_t> v = EncodePaletteFile(p);
  return {v.begin(), v.end()};
}
inline std::string LookupFileText(const PaletteData& p) {
  const std::vector<std::uint8_t> v = EncodeLookupFile(p);
  return {v.begin(), v.end()};
}

}  // namespace tamsorix::test
