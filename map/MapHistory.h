#pragma once
// The map as regions of its undo history: the header, the three counts and
// the three tables, one record a unit (the file name is not part of a step).
// And the steps of the map: what an editor stores while its dialog is open
// is one step, each bulk change one of its own, and a new or loaded map
// begins a new history.
#include <string>
#include <vector>

#include "map/MapDocument.h"
#include "platform/EditHistory.h"

namespace tamsorix {

inline std::vector<HistoryRegion> MapRegions(MapDocument& map) {
  return {
      {&map.header, sizeof map.header, 1},
      {&map.numsectors, sizeof map.numsectors, 1},
      {&map.numwalls, sizeof map.numwalls, 1},
      {&map.numsprites, sizeof map.numsprites, 1},
      {map.sectors.data(), sizeof(SectorRecord), map.sectors.size()},
      {map.walls.data(), sizeof(WallRecord), map.walls.size()},
      {map.sprites.data(), sizeof(SpriteRecord), map.sprites.size()},
  };
}

// The names of the map's steps, as Undo and Redo show them.
inline constexpr const char* WallSectorEditorStep = "Wall and sector editor";
inline constexpr const char* SpriteEditorStep = "Sprite editor";
inline constexpr const char* ReplacementStep = "Replacement";
inline constexpr const char* SeenineStep = "Seenine";
inline constexpr const char* CracksStep = "Cracks";

// A bulk change of the map as a step of its own (between an open editor's).
class MapStep : public ScopedStep {
 public:
  MapStep(MapState& map, std::string name) : MapStep(map.history, map.document, std::move(name)) {}
  MapStep(EditHistory& history, MapDocument& map, std::string name)
      : ScopedStep(history, MapRegions(map), std::move(name)) {}
};

// An editor's opening as one step: begun when its dialog opens, ended when
// it closes.
inline void BeginMapStep(MapState& map, std::string name) {
  map.history.Begin(MapRegions(map.document), std::move(name));
}
inline void EndMapStep(MapState& map) { map.history.End(MapRegions(map.document)); }

// A new or loaded map: a new history, the map unchanged. An editor's step
// that was open goes on, from the new map, under its name.
inline void NewMapHistory(MapState& map) {
  const std::string open = map.history.OpenName();
  map.history.Clear();
  if (!open.empty()) BeginMapStep(map, open);
}

// Whether the map differs from its file, what an open editor stored so far
// counted.
inline bool MapChanged(MapState& map) { return map.history.Changed(MapRegions(map.document)); }

// The map as it is now is what its file holds.
inline void MarkMapSaved(MapState& map) { map.history.MarkSaved(MapRegions(map.document)); }

}  // namespace tamsorix
