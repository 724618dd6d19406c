/*
 * Converts between RgbaImage and PNG through libpng's simplified png_image interface. Writing goes
 * from WritePngFile through SaveByRename to WritePng; reading goes from ReadPngFile, which takes
 * in the whole file, to DecodePng. DecodePng works in two steps, first the header and then the
 * pixels, so the size limits are applied before memory for the picture is allocated.
 */
#include "art/PngFile.h"

#include <png.h>

#include <cstring>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {

bool WritePng(std::FILE* f, const RgbaImage& image) {
  png_image png;
  // libpng wants the struct zeroed and its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The row stride of 0 means tightly packed rows, so the pixels must hold width * height * 4
  // bytes; that is not checked here.
  const int ok = png_image_write_to_stdio(&png, f, 0, image.pixels.data(), 0, nullptr);
  png_image_free(&png);
  return ok != 0;
}

Result<void> WritePngFile(std::string_view path, const RgbaImage& image) {
  return SaveByRename(path, [&image](std::FILE* f) { return WritePng(f, image); });
}

Result<RgbaImage> DecodePng(const std::uint8_t* data, std::size_t size, int maxSide, std::int64_t maxPixels) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    std::string reason = png.message;
    png_image_free(&png);
    return MakeError(Error::Code::BadFormat, "it is not a PNG picture that can be read (" + reason + ")");
  }
  const auto width = static_cast<std::int64_t>(png.width), height = static_cast<std::int64_t>(png.height);
  // Both sides are 64-bit here, so a product such as 65536 x 65536 does not wrap to 0 and slip
  // under maxPixels.
  if (width > maxSide || height > maxSide || width * height > maxPixels) {
    png_image_free(&png);
    return MakeError(Error::Code::TooLarge,
                     Format("the picture is %lld x %lld pixels; at most %d a side and %lld in all can be taken",
                            static_cast<long long>(width), static_cast<long long>(height), maxSide,
                            static_cast<long long>(maxPixels)));
  }
  // Beginning the read filled in the file's own format; setting RGBA now makes libpng convert.
  // PNG_IMAGE_SIZE below depends on it: 64 x 48 gives 12288 bytes.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    std::string reason = png.message;
    png_image_free(&png);
    return MakeError(Error::Code::BadFormat, "it is not a PNG picture that can be read (" + reason + ")");
  }
  // No png_image_free is needed here, as png_image_finish_read releases libpng's state itself.
  return image;
}

Result<RgbaImage> ReadPngFile(std::string_view path, int maxSide, std::int64_t maxPixels) {
  // The file's bytes are limited to 1 GiB, apart from the limits on the decoded picture.
  Result<std::string> bytes = ReadWholeFile(path, std::size_t{1} << 30);
  if (!bytes) return bytes.error();
  return DecodePng(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), maxSide, maxPixels);
}

}  // namespace tamsorix
