#pragma once
// The two program-wide bytes that decide what may be shown.
#include <cstdint>

namespace tamsorix {

// Which view the window shows.
enum WindowModeValue : std::uint8_t {
  TestWindow = 1,
  MapWindow = 2,
  Map3DWindow = 3,
  PaletteWindow = 4,
  TileWindow = 5
};

// Bits recording which files have been read since start; never cleared.
enum LoadedBit : std::uint8_t { MapLoaded = 2, PaletteLoaded = 4, LookupLoaded = 8 };

struct LoadedFlags {
  std::uint8_t bits = 0;
  bool Has(LoadedBit bit) const { return (bits & bit) != 0; }
  void Set(LoadedBit bit) { bits = static_cast<std::uint8_t>(bits | bit); }
};

}  // namespace tamsorix
