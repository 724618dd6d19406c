// The map decoder on arbitrary bytes: it must never read past the input,
// and whatever it accepts must encode back to the bytes it used.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "map/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto map = std::make_unique<tamsorix::MapDocument>();
  if (tamsorix::DecodeMap(data, size, *map)) {
    auto bytes = tamsorix::EncodeMap(*map);
    if (!bytes || bytes->size() > size || std::memcmp(bytes->data(), data, bytes->size()) != 0) std::abort();
  }
  return 0;
}
