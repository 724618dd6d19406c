// Loading and saving the two colour files (a full 82,690-byte palette file
// and a 10,266-byte lookup file) beside plain read/write of the same bytes,
// and drawing one palette window frame on the recording Gl, in one run.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "gl/RecordingGl.h"
#include "palette/PaletteFiles.h"
#include "palette/PaletteView.h"
#include "palette/SamplePalette.h"

using tamsorix::bench::Best;
using namespace tamsorix;

namespace {

// The size of `buffer` sets how many bytes must arrive: a missing file or a read that returns
// fewer aborts the run. Opening and closing are inside the timed call, so the figure is for a
// whole file visit.
double PlainRead(const std::string& path, std::vector<char>& buffer) {
  return Best(7, 200, [&] {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size())) std::abort();
    ::close(fd);
  });
}

// The first call makes the file; each later one cuts it to nothing and fills it again, so that
// cost is part of the time too.
double PlainWrite(const std::string& path, const std::vector<char>& buffer) {
  return Best(7, 200, [&] {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size())) std::abort();
    ::close(fd);
  });
}

}  // namespace

int main() {
  // The process id in the name keeps two runs at once out of each other's files.
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("tamsorix-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  auto palette = std::make_unique<PaletteData>();
  MakeSamplePalette(*palette);
  const std::string pal = dir + "/palette.dat", lookup = dir + "/lookup.dat", plain = dir + "/plain.dat";
  if (!WritePaletteFile(*palette, pal) || !WriteLookupFile(*palette, lookup)) return 1;

  // Loads go into a second object, so `palette` still holds the sample when the frame is drawn at
  // the end.
  auto target = std::make_unique<PaletteData>();
  struct Row {
    const char* name;
    const std::string& path;
    bool lookup;
  };
  for (const Row& row : {Row{"palette", pal, false}, Row{"lookup", lookup, true}}) {
    // Sized to the file because PlainRead takes its byte count from it; PlainWrite later writes
    // the bytes PlainRead left here.
    std::vector<char> buffer(std::filesystem::file_size(row.path));
    const double load = Best(7, 200, [&] {
      const bool ok = row.lookup ? ReadLookupFile(row.path, *target).ok() : ReadPaletteFile(row.path, *target).ok();
      if (!ok) std::abort();
    });
    const double read = PlainRead(row.path, buffer);
    const std::string saved = dir + "/saved.dat";
    // Saves what the load above left in `target`, so the load has to be timed first.
    const double save = Best(7, 200, [&] {
      const bool ok = row.lookup ? WriteLookupFile(*target, saved).ok() : WritePaletteFile(*target, saved).ok();
      if (!ok) std::abort();
    });
    const double write = PlainWrite(plain, buffer);
    // Times are in seconds, hence the 1e6; a load of 30 us beside a plain read of 10 us prints
    // 3.00.
    std::printf(
        "%-7s file of %6zu bytes: load %7.1f us / plain read %7.1f us = %.2f; save %7.1f us / plain write %7.1f us = "
        "%.2f\n",
        row.name, buffer.size(), load * 1e6, read * 1e6, load / read, save * 1e6, write * 1e6, save / write);
  }

  RecordingGl gl;
  PaletteViewState view;
  // Reset runs inside the timed call, so its cost counts towards the frame.
  const double frame = Best(7, 200, [&] {
    gl.Reset();
    DrawPaletteWindow(gl, *palette, view, 1.0f, 2.0f);
  });
  std::printf("palette window frame: %zu Gl calls in %.1f us on the recording Gl\n", gl.calls.size(), frame * 1e6);
  std::filesystem::remove_all(dir);
  return 0;
}
