// The tile file reader on arbitrary bytes: it must never read past the
// input; what it accepts must describe tiles that lie one after another
// inside the file, within the numbers 0..6143; and putting a tile's own
// pixels back must give the same bytes.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "art/ArtFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tamsorix;
  // A copy of exactly `size` bytes, so a read past the input is caught.
  std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  Result<ArtFileLayout> layout = DecodeArtFile(bytes.get(), size);
  if (!layout) {
    if (layout.error().message.empty()) std::abort();
    return 0;
  }
  const ArtHeader& h = layout->header;
  if (h.version != 1 || h.first < 0 || h.last >= TileCount || h.last < h.first) std::abort();
  if (layout->tiles.size() != static_cast<std::size_t>(h.Count())) std::abort();
  std::int64_t offset = h.TablesEnd();
  for (const ArtTileRecord& t : layout->tiles) {
    if (t.width < 0 || t.height < 0 || t.pixelOffset != offset) std::abort();
    offset += t.PixelBytes();
    if (offset > static_cast<std::int64_t>(size)) std::abort();
    DecodeAnimation(t.picanm);
  }
  if (layout->pixelsEnd != offset) std::abort();
  // The first tile's own pixels put back change nothing.
  const ArtTileRecord& first = layout->tiles.front();
  std::vector<std::uint8_t> pixels(bytes.get() + first.pixelOffset,
                                   bytes.get() + first.pixelOffset + first.PixelBytes());
  const std::vector<std::uint8_t> again =
      ReplaceArtTile(bytes.get(), size, *layout, h.first, first.width, first.height, pixels);
  if (again.size() != size || std::memcmp(again.data(), bytes.get(), size) != 0) std::abort();
  return 0;
}
