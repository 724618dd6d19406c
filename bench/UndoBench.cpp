// Undo and redo of the worst step on a full map (every record of every
// table changed, as a Replacement over the whole map does) beside copying
// the map's tables once, the memory 100 such steps take, and an autosave of
// a full map beside a Save of it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "map/MapFile.h"
#include "map/MapHistory.h"
#include "platform/Autosave.h"
#include "testsupport/ScopedEnvironment.h"
#include "testsupport/TempDir.h"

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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// An autosave (the map's bytes through the writer Save uses, by rename into
// the state folder) beside File, Save (the same bytes by rename over the
// map, its old version kept as a backup), in paired rounds.
void AutosaveBesideSave(const MapDocument& map) {
  test::TempDir folder, state, data;
  test::ScopedEnvironment environment("XDG_STATE_HOME", state.path());
  environment.Set("XDG_DATA_HOME", data.path());
  const std::string path = folder / "e1l1.map";
  if (!WriteMapFile(map, path)) {
    std::printf("the map could not be saved in %s\n", folder.path().c_str());
    return;
  }
  auto save = [&] { (void)WriteMapFile(map, path); };
  auto autosave = [&] {
    Result<std::vector<std::uint8_t>> bytes = EncodeMap(map);
    (void)WriteAutosave(path, bytes->data(), bytes->size());
  };
  std::vector<double> saves, autosaves, ratios;
  for (int round = 0; round < 21; ++round) {
    const double s = bench::Best(3, 5, save);
    const double a = bench::Best(3, 5, autosave);
    saves.push_back(s);
    autosaves.push_back(a);
    ratios.push_back(a / s);
  }
  std::printf("save of the full map      %8.1f us\n", Median(saves) * 1e6);
  std::printf("autosave of the full map  %8.1f us = %.2f x the save (median of paired rounds; goal at most 1.2)\n",
              Median(autosaves) * 1e6, Median(ratios));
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
  const double copyTables = Median(copies), undo = Median(undos), ratio = Median(ratios);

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
  AutosaveBesideSave(*map);
  return sink == 12345 ? 1 : 0;
}
