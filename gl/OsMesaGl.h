#pragma once
// An off-screen OpenGL context from OSMesa, for pixel checks and pictures
// drawn from a terminal. libOSMesa is opened when a context is made, not
// when the program starts, so a program that links this pays for Mesa (and
// the compiler it loads) only when it draws. The entry points are looked up
// through OSMesaGetProcAddress, so a program that links this must not link
// libGL (whose functions would win over OSMesa's).
#include <cstdint>
#include <string>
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
  // Why there is no context (when !ok()).
  const std::string& problem() const { return problem_; }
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
  // Waits until every command given so far has been drawn.
  void Finish() const;

 private:
  int width_, height_;
  void* context_ = nullptr;      // an OSMesaContext
  void (*destroy_)() = nullptr;  // OSMesaDestroyContext
  void (*finish_)() = nullptr;
  std::string problem_;
  std::vector<std::uint8_t> buffer_;
  GlEntryPoints entries_;
  bool ok_ = false;
};

}  // namespace tamsorix
