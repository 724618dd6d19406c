// Loading and saving a map at full capacity (1024 sectors, 8192 walls, 4096
// sprites) beside plain read/write of the same bytes, in one run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "map/MapFile.h"

using tamsorix::bench::Best;
using namespace tamsorix;

// Four timed loops share two pieces of memory, so their order matters: loading fills the target
// that saving then writes, and the plain read fills the buffer that the plain write sends out.
int main() {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("tamsorix-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  const std::string source = dir + "/full.map", saved = dir + "/saved.map", plain = dir + "/plain.map";

  auto map = std::make_unique<MapDocument>();
  std::mt19937 rng(7);
  // The arrays are filled byte by byte through a raw pointer, so the records hold arbitrary
  // values; the fixed seed gives the same contents on every run.
  auto* raw = reinterpret_cast<unsigned char*>(map->sectors.data());
  for (std::size_t i = 0; i < sizeof map->sectors; ++i) raw[i] = static_cast<unsigned char>(rng());
  raw = reinterpret_cast<unsigned char*>(map->walls.data());
  for (std::size_t i = 0; i < sizeof map->walls; ++i) raw[i] = static_cast<unsigned char>(rng());
  raw = reinterpret_cast<unsigned char*>(map->sprites.data());
  for (std::size_t i = 0; i < sizeof map->sprites; ++i) raw[i] = static_cast<unsigned char>(rng());
  map->header.mapversion = 7;
  map->numsectors = MaxSectors;
  map->numwalls = MaxWalls;
  map->numsprites = MaxSprites;
  if (!WriteMapFile(*map, source)) return 1;
  // Taken from the written file, so the plain read and write move exactly as many bytes as
  // WriteMapFile produced.
  const std::size_t size = std::filesystem::file_size(source);

  std::vector<char> buffer(size);
  auto target = std::make_unique<MapDocument>();
  const int rounds = 7, reps = 40;

  const double load = Best(rounds, reps, [&] {
    if (!ReadMapFile(source, *target)) std::abort();
  });
  const double read = Best(rounds, reps, [&] {
    int fd = ::open(source.c_str(), O_RDONLY);
    // One read call must deliver the whole file; a short count aborts, so a partial read can't
    // pass as a fast one.
    if (fd < 0 || ::read(fd, buffer.data(), size) != static_cast<ssize_t>(size)) std::abort();
    ::close(fd);
  });
  const double save = Best(rounds, reps, [&] {
    if (!WriteMapFile(*target, saved)) std::abort();
  });
  const double write = Best(rounds, reps, [&] {
    // O_TRUNC empties the file first, so each repetition writes it from zero length.
    int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, buffer.data(), size) != static_cast<ssize_t>(size)) std::abort();
    ::close(fd);
  });

  std::printf("map file of %zu bytes (1024 sectors, 8192 walls, 4096 sprites)\n", size);
  std::printf("load  %8.1f us   plain read  %8.1f us   ratio %.2f\n", load * 1e6, read * 1e6, load / read);
  std::printf("save  %8.1f us   plain write %8.1f us   ratio %.2f\n", save * 1e6, write * 1e6, save / write);
  // Summing first weights each side by its time: 30 + 60 us against 20 + 40 us gives 1.50, just
  // within the goal.
  std::printf("load+save ratio %.2f (goal <= 1.5)\n", (load + save) / (read + write));
  std::filesystem::remove_all(dir);
  return 0;
}
