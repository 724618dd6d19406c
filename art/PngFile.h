#pragma once
// Pictures as PNG files, through libpng: written as 8-bit RGBA, read from
// any PNG libpng understands (converted to 8-bit RGBA).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tamsorix {

// width x height pixels of red, green, blue and alpha, row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Writes `image` as an 8-bit RGBA PNG by replacing `path` (see SaveByRename).
Result<void> WritePngFile(std::string_view path, const RgbaImage& image);
// The PNG of `image` written to `f` where it stands; false when libpng
// failed (what reached the file is then no picture).
bool WritePng(std::FILE* f, const RgbaImage& image);

// Reads a PNG. Refused (BadFormat) when the bytes are not a PNG libpng can
// read, (TooLarge) when the picture is wider or higher than `maxSide` or has
// more than `maxPixels` pixels; the message gives libpng's reason or the size.
Result<RgbaImage> DecodePng(const std::uint8_t* data, std::size_t size, int maxSide, std::int64_t maxPixels);
Result<RgbaImage> ReadPngFile(std::string_view path, int maxSide, std::int64_t maxPixels);

}  // namespace tamsorix
