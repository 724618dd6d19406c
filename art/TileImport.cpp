/*
 * Converts a picture to palette indices and puts it into a loose tile file on disk.
 * LooseFileHolding picks the file from a set already opened, PictureToTilePixels makes the
 * column-ordered pixels, and ReplaceTileInFile reads that file afresh, swaps the tile and saves
 * the result.
 */
#include "art/TileImport.h"

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {

std::vector<std::uint8_t> PictureToTilePixels(const RgbaImage& picture, const TileColourMap& colours) {
  NearestIndex nearest(colours);
  const auto w = static_cast<std::size_t>(picture.width), h = static_cast<std::size_t>(picture.height);
  std::vector<std::uint8_t> pixels(w * h);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* p = picture.pixels.data() + 4 * (y * w + x);
      // Rows become columns: in a picture 3 wide and 2 high, pixel (2, 1) is read from byte 4 * (1
      // * 3 + 2) = 20 and stored at 2 * 2 + 1 = 5. Alpha 128 and above counts as fully opaque.
      pixels[x * h + y] = p[3] < 128 ? TransparentIndex : nearest(p[0], p[1], p[2]);
    }
  return pixels;
}

Result<TileFileInfo> LooseFileHolding(const TileSet& tiles, int tile) {
  std::vector<const TileFileInfo*> loose;
  const TileFileInfo* inGroup = nullptr;
  for (const TileFileInfo& f : tiles.Files()) {
    // Both ends of the range belong to the file, and a tile without pixels still counts as held.
    if (tile < f.first || tile > f.last) continue;
    if (f.inGroup)
      inGroup = &f;
    else
      loose.push_back(&f);
  }
  if (loose.size() > 1)
    return MakeError(Error::Code::Failed,
                     Format("tile %d is held by two loose tile files, %s and %s; it is not clear which to change", tile,
                            loose[0]->name.c_str(), loose[1]->name.c_str()));
  // One loose file is enough, even when a group's entry covers the tile too.
  if (loose.size() == 1) return *loose[0];
  if (inGroup)
    return MakeError(Error::Code::Failed,
                     Format("tile %d is held only by %s; extract that file from the group first (tamsorix-cli grp "
                            "extract) and import into the loose file",
                            tile, inGroup->name.c_str()));
  return MakeError(Error::Code::Failed, Format("no loose tile file holds tile %d", tile));
}

Result<void> ReplaceTileInFile(const std::string& path, int tile, int width, int height,
                               const std::vector<std::uint8_t>& pixels) {
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return MakeError(bytes.error().code, OpenFailureReason(path));
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  Result<ArtFileLayout> layout = DecodeArtFile(data, bytes->size());
  if (!layout) return MakeError(layout.error().code, path + ": " + layout.error().message);
  // The file may have changed since the set was opened, so its range is tested again on the bytes
  // just read.
  if (tile < layout->header.first || tile > layout->header.last)
    return MakeError(Error::Code::Failed, Format("%s no longer holds tile %d", path.c_str(), tile));
  // The sizes are narrowed to 16 bits without a check here, so callers must keep them within
  // MaxTileSide; 32768 would turn negative.
  const std::vector<std::uint8_t> out = ReplaceArtTile(
      data, bytes->size(), *layout, tile, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels);
  return SaveBytesKeepingBackup(path, out.data(), out.size());
}

}  // namespace tamsorix
