// Undo and redo of the worst step on a full map (every record of every
// table changed, as a Replacement over the whole map does) beside copying
// the map's tables once, and the memory 100 such steps take.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "map/MapHistory.h"

namespace tamsorix {
namespace {

void FillFullMap(MapDocument& map, unsigned seed) {
  map.numsectors = MaxSectors;
  map.numwalls = MaxWalls;
  map.numsprites = MaxSprites;
  auto fill = [&seed](void* data, std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
      seed = seed * 1664525u + 1013904223u;
      p[i] = static_cast<unsigned char>(seed >> 24);
    }
  };
  fill(map.sectors.data(), sizeof map.sectors);
  fill(map.walls.data(), sizeof map.walls);
  fill(map.sprites.data(), sizeof map.sprites);
}

// Every record changes, as a replacement of every picture would.
void ChangeEveryRecord(MapDocument& map, int round) {
  for (SectorRecord& s : map.sectors) s.floorpicnum = static_cast<std::int16_t>(s.floorpicnum + 1 + round);
  for (WallRecord& w : map.walls) w.picnum = static_cast<std::int16_t>(w.picnum + 1 + round);
  for (SpriteRecord& s : map.sprites) s.picnum = static_cast<std::uint16_t>(s.picnum + 1 + round);
}

}  // namespace
}  // namespace tamsorix

int main() {
  using namespace tamsorix;
  auto map = std::make_unique<MapDocument>();
  auto copy = std::make_unique<MapDocument>();
  FillFullMap(*map, 1);
  const std::size_t tableBytes = sizeof map->sectors + sizeof map->walls + sizeof map->sprites;

  volatile int sink = 0;  // keeps the copies from being left out
  EditHistory history;
  history.Begin(MapRegions(*map), "Replacement");
  ChangeEveryRecord(*map, 0);
  history.End(MapRegions(*map));

  // Paired rounds, side by side: the median of each and of their ratios.
  auto copyOnce = [&] {
    std::memcpy(copy->sectors.data(), map->sectors.data(), sizeof map->sectors);
    std::memcpy(copy->walls.data(), map->walls.data(), sizeof map->walls);
    std::memcpy(copy->sprites.data(), map->sprites.data(), sizeof map->sprites);
    sink = copy->walls[MaxWalls / 2].picnum;
  };
  auto undoRedo = [&] {
    history.Undo(MapRegions(*map));
    history.Redo(MapRegions(*map));
  };
  std::vector<double> copies, undos, ratios;
  for (int round = 0; round < 41; ++round) {
    const double c = bench::Best(3, 20, copyOnce);
    const double u = bench::Best(3, 20, undoRedo) / 2;
    copies.push_back(c);
    undos.push_back(u);
    ratios.push_back(u / c);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double copyTables = median(copies), undo = median(undos), ratio = median(ratios);

  // 100 worst steps.
  EditHistory full;
  for (int i = 0; i < static_cast<int>(EditHistory::MaxSteps); ++i) {
    full.Begin(MapRegions(*map), "Replacement");
    ChangeEveryRecord(*map, i);
    full.End(MapRegions(*map));
  }
  const double mib = static_cast<double>(full.Bytes()) / (1024.0 * 1024.0);

  std::printf("full map: %d sectors, %d walls, %d sprites (%zu bytes of tables)\n", map->numsectors, map->numwalls,
              map->numsprites, tableBytes);
  std::printf("copy of the tables      %8.1f us\n", copyTables * 1e6);
  std::printf("undo (or redo) of the worst step %8.1f us = %.2f x the copy (median of paired rounds; goal at most 2)\n",
              undo * 1e6, ratio);
  std::printf("100 worst steps kept: %.1f MiB (goal at most 64)\n", mib);
  return sink == 12345 ? 1 : 0;
}
