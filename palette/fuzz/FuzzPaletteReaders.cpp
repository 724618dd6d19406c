// The two colour file decoders on arbitrary bytes: they must never read
// past the input, a refused file must change nothing, and what they accept
// must save back to the bytes they used.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "palette/PaletteFiles.h"

using namespace tamsorix;

namespace {

void Check(const std::uint8_t* data, std::size_t size) {
  auto palette = std::make_unique<PaletteData>();
  auto before = std::make_unique<PaletteData>();
  if (Result<PaletteFileInfo> info = DecodePaletteFile(data, size, *palette)) {
    const std::vector<std::uint8_t> out = EncodePaletteFile(*palette);
    if (std::memcmp(out.data(), data, 768) != 0) std::abort();
    if (std::memcmp(out.data() + 770, data + 770, info->tableBytes) != 0) std::abort();
  } else if (std::memcmp(palette.get(), before.get(),
                         sizeof(PaletteData::BasePalettes) + sizeof(PaletteData::LookupTables) +
                             sizeof(PaletteData::ShadeTables)) != 0) {
    std::abort();
  }

  auto lookup = std::make_unique<PaletteData>();
  if (Result<LookupFileInfo> info = DecodeLookupFile(data, size, *lookup)) {
    const std::vector<std::uint8_t> out = EncodeLookupFile(*lookup);
    if (std::memcmp(out.data() + LookupPalettesOffset, data + LookupPalettesOffset, 5 * 768) != 0) std::abort();
    // The last entry of each number is the one that stays.
    for (std::size_t k = 0; k < 25; ++k) {
      const std::uint8_t* entry = data + 1 + 257 * k;
      bool last = true;
      for (std::size_t j = k + 1; j < 25; ++j) last = last && data[1 + 257 * j] != entry[0];
      if (last && std::memcmp(out.data() + 1 + 257 * (entry[0] - 1) + 1, entry + 1, 256) != 0) std::abort();
    }
  } else if (std::memcmp(lookup.get(), before.get(),
                         sizeof(PaletteData::BasePalettes) + sizeof(PaletteData::LookupTables) +
                             sizeof(PaletteData::ShadeTables)) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  if (size < 27) return 0;
  // Inputs are short; also try whole-file sizes around the two layouts,
  // with the lookup table numbers taken from bytes 1..25 and the rest of
  // the input repeated.
  const std::size_t sizes[] = {LookupFileBytes - 1, LookupFileBytes, LookupFileBytes + data[0], GamePaletteFileBytes,
                               SavedPaletteFileBytes + data[0]};
  const std::size_t pick = sizes[data[26] % 5];
  std::vector<std::uint8_t> file(pick);
  const std::size_t rest = size - 27;
  for (std::size_t i = 0; i < pick; ++i) file[i] = rest ? data[27 + i % rest] : 0;
  file[0] = data[0];
  for (std::size_t k = 0; k < 25 && 1 + 257 * k < pick; ++k) file[1 + 257 * k] = data[1 + k];
  Check(file.data(), file.size());
  return 0;
}
