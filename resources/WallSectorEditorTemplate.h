#pragma once
// Dialog template 1, "Wall and sector editor": its control ids.
namespace tamsorix {

inline constexpr int WallSectorEditorTemplateId = 1;

// The controls that show the current sector's type: its line and the block
// of every type.
inline constexpr int SectorTypeLineControl = 220;
inline constexpr int SectorTypeLegendControl = 246;

}  // namespace tamsorix
