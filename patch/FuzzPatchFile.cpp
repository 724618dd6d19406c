// Reading the block out of arbitrary bytes, and applying whatever block is
// found to an executable of the right size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tamsorix;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Result<PatchBlock> block = ReadPatchBlock(bytes);
  PatchBlock chosen{};
  if (block) {
    chosen = *block;
  } else {
    for (std::size_t i = 0; i < chosen.size() && i < size; ++i) chosen[i] = data[i];
  }
  static const std::string input(PatchInputSize, '\x5a');
  Result<std::string> applied = ApplyPatchBlock(chosen, size % 2 ? std::string_view(input) : bytes);
  if (applied && applied->size() != PatchInputSize) __builtin_trap();
  return 0;
}
