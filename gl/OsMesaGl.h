#pragma once
// An off-screen OpenGL context from OSMesa for pixel checks. The entry points
// are looked up through OSMesaGetProcAddress, so this test program must not
// link libGL (whose functions would win over OSMesa's).
#include <GL/osmesa.h>

#include <cstdint>
#include <vector>

#include "gl/OpenGl.h"

namespace tamsorix {

class OsMesaContext {
 public:
  OsMesaContext(int width, int height);
  ~OsMesaContext();
  OsMesaContext(const OsMesaContext&) = delete;
  OsMesaContext& operator=(const OsMesaContext&) = delete;

  bool ok() const { return ok_; }
  const GlEntryPoints& entries() const { return entries_; }
  int width() const { return width_; }
  int height() const { return height_; }

  struct Rgb {
    int r, g, b;
  };
  // The pixel at (x, y), y counted from the top as in a window.
  Rgb Pixel(int x, int y) const;
  // All pixels, four bytes (red, green, blue, alpha) each, rows from the top.
  const std::vector<std::uint8_t>& Rgba() const { return buffer_; }

 private:
  int width_, height_;
  OSMesaContext context_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  GlEntryPoints entries_;
  bool ok_ = false;
};

}  // namespace tamsorix
